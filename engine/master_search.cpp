#include "engine/master_search.h"

#include <algorithm>
#include <utility>

#include "engine/shape_class.h"

namespace olvar {
namespace {

constexpr int32_t kInfinity = 30000;
constexpr int kMaxPly = 120;
constexpr int kQuiesceFours = 8;           // the length of a quiescence's win by fours
constexpr int kQuiesceThreats = 1;         // answers to open threes it may search
constexpr int kRootVcfFours = 24;          // the root solver's depth in own fours
constexpr int64_t kRootVcfNodes = 300000;  // and its node budget
constexpr int kRootVctThreats = 16;        // the root's own wins by threes and fours
constexpr int kNodeVcfFours = 10;          // a node's own and opposing wins by fours: their length
constexpr int kDefenceChecks = 8;          // root moves tried against the opponent's threats
constexpr int kDefenceThreats = 10;
// The chosen move's last check against the opponent's threats ends at this share of the time.
constexpr double kDefendedShare = 0.8;
// Under a deadline each root solver gets at most this many nodes per millisecond of the move's
// time, so that a short move leaves time for the search (the solvers also stop at the deadline
// itself).
constexpr int64_t kSolverNodesPerMs = 600;
constexpr int64_t kPollNodes = 2048;
constexpr int64_t kPumpNodes = 8192;
// An ordering key from this on shows a four of the mover.
constexpr int32_t kFourKey = 6000;
// Beyond the width a quiet move also counts as a threat when its stone gives this many lines of
// three, open or closed (lines that one more stone makes a four): such a stone often threatens a
// win by fours.
constexpr int kThreeLinesThreat = 2;

// A win for the side to move with its last stone at `ply` plies from the root.
constexpr int32_t WinAt(int ply) {
  return kMateScore - ply;
}

// The ordering bonus of a line whose stone would make ShapeClass q: the threat it would hold.
constexpr int32_t ShapeBonus(uint8_t q) {
  if (q >= kFiveClass) return 100000;
  if (q >= kOpenFourClass) return 20000;
  if (q >= kFourClass) return 3000;
  if (IsThreeClass(q)) return 2000;
  return 0;
}

constexpr std::array<int32_t, 256> kShapeBonuses = ByShapeClass<int32_t>(ShapeBonus);

// The worth of one line entry: the Score change of the stone (its value less 40) and the bonus
// of its shape.
inline int32_t EntryWorth(uint32_t entry) {
  return static_cast<int32_t>(entry & 0xFF) - 40 + kShapeBonuses[static_cast<uint8_t>(entry >> 8)];
}

// The ordering key of the empty point t for the side `own`: twice what its stone would be worth
// to the mover plus what the opponent's stone there would be worth to him.
int32_t PointKey(const PointShapes& shapes, int own, Square t) {
  int32_t black = 0;
  int32_t white = 0;
  for (int dir = 0; dir < 4; ++dir) {
    black += EntryWorth(shapes.Entry(kBlackSide, t, dir));
    white += EntryWorth(shapes.Entry(kWhiteSide, t, dir));
  }
  return own == kBlackSide ? 2 * black + white : 2 * white + black;
}

// A solver's node budget under `limits`.
int64_t Scaled(int64_t budget, const MasterLimits& limits) {
  if (!limits.Deadline) return budget;
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(*limits.Deadline - limits.Start)
          .count();
  return std::clamp<int64_t>(ms * kSolverNodesPerMs, 100, budget);
}

}  // namespace

void MasterSearch::PickNext(MoveList& list, int i) {
  int best = i;
  for (int j = i + 1; j < list.Count; ++j) {
    if (list.Keys[j] > list.Keys[best]) best = j;
  }
  std::swap(list.Moves[i], list.Moves[best]);
  std::swap(list.Keys[i], list.Keys[best]);
}

MasterSearch::MasterSearch(size_t megabytes) : table_(megabytes) {
  // The solvers count their own nodes: they look at the clock and the window as often as the
  // search does, and stop with it.
  threats_.SetPoll([this] {
    solverNodes_ += ThreatSearch::kPollNodes;
    if (solverNodes_ % kPumpNodes == 0 && pump_) pump_();
    if (StopRequested() || (deadline_ && std::chrono::steady_clock::now() >= *deadline_))
      aborted_ = true;
    return aborted_;
  });
}

void MasterSearch::NewGame() {
  table_.Clear();
  threats_.ClearCache();
  for (auto& side : history_) side.fill(0);
}

int32_t MasterSearch::Evaluate() const {
  // What a stone of either side would make at every empty point; the mover's points count more,
  // since he is the first to take one.
  const int own = kp_.SideToMove();
  const PointShapes& shapes = kp_.Shapes();
  const int32_t tempo = tuning_->TempoTenths;
  const int32_t value = shapes.Total(own) * tempo / 10 - shapes.Total(1 - own);
  return std::clamp(value, -10000, 10000);
}

void MasterSearch::Poll() {
  if (nodes_ % kPumpNodes == 0 && pump_) pump_();
  if (StopRequested() || (deadline_ && std::chrono::steady_clock::now() >= *deadline_)) {
    aborted_ = true;
  }
}

bool MasterSearch::HasOpenFourPoint(int colour, Square* point) {
  const PointList& list = kp_.Pos().List(colour, kOpenFourList);
  for (int32_t i = list.Count - 1; i >= 0; --i) {
    const Square t = list.Entries[i];
    if (!kp_.IsEmpty(t) || !kp_.MakesOpenFour(colour, t)) continue;
    if (point != nullptr) *point = t;
    return true;
  }
  return false;
}

bool MasterSearch::MoverWinsByFours(int fours, int64_t budget, ThreatZone* zone) {
  // Under Renju the shapes judge Black's points by the tables, which may call a point a foul
  // that the exact rule allows: there the solver decides.
  if (!kp_.Renju()) {
    const PointShapes& shapes = kp_.Shapes();
    const int own = kp_.SideToMove();
    if (shapes.Count(own, PointThreat::kFour) + shapes.Count(own, PointThreat::kFourThree) +
            shapes.Count(own, PointThreat::kOpenFour) + shapes.Count(own, PointThreat::kFive) ==
        0) {
      if (zone != nullptr) zone->Count = 0;
      ++nodes_;
      return false;
    }
  }
  const bool won = threats_.FindVcf(kp_, fours, budget, nullptr, zone);
  nodes_ += threats_.Nodes();
  return won;
}

bool MasterSearch::DecidedNode(int ply, int32_t& value, Square& block) {
  const int own = kp_.SideToMove();
  const int other = 1 - own;
  block = 0;
  Square fives[2];
  if (LiveFivePoints(kp_, own, fives) > 0) {
    value = WinAt(ply + 1);
    return true;
  }
  const int otherFives = LiveFivePoints(kp_, other, fives);
  if (otherFives == 2) {
    value = -WinAt(ply + 2);
    return true;
  }
  if (otherFives == 1) {
    block = fives[0];
    return false;
  }
  if (HasOpenFourPoint(own, nullptr)) {
    value = WinAt(ply + 3);
    return true;
  }
  // A point of two threes, or of a four and a three, wins when the opponent cannot make a four:
  // nothing of his then forces the mover, and no one stone stops two lines that cross on a
  // stone. Not under Renju, whose tables only estimate which points Black may take.
  if (kp_.Renju()) return false;
  const PointShapes& shapes = kp_.Shapes();
  const int ownDoubles =
      shapes.Count(own, PointThreat::kDoubleThree) + shapes.Count(own, PointThreat::kFourThree);
  const int otherFours = shapes.Count(other, PointThreat::kFour) +
                         shapes.Count(other, PointThreat::kFourThree) +
                         shapes.Count(other, PointThreat::kOpenFour);
  if (ownDoubles > 0 && otherFours == 0) {
    value = WinAt(ply + 5);
    return true;
  }
  return false;
}

void MasterSearch::AddMove(MoveList& list, Square t, Square ttMove, int ply, Square skip) {
  if (t == skip || !kp_.IsEmpty(t)) return;
  for (int i = 0; i < list.Count; ++i) {
    if (list.Moves[i] == t) return;
  }
  list.Moves[list.Count] = t;
  list.Keys[list.Count] = OrderingKey(t, ttMove, ply);
  ++list.Count;
}

int32_t MasterSearch::OrderingKey(Square t, Square ttMove, int ply) const {
  const int own = kp_.SideToMove();
  int32_t key = PointKey(kp_.Shapes(), own, t) + history_[own][t];
  if (t == ttMove) key += 1 << 24;
  if (t == killers_[ply][0]) key += 20000;
  if (t == killers_[ply][1]) key += 19000;
  return key;
}

void MasterSearch::GenerateMoves(MoveList& list, bool threatened, Square ttMove, int ply,
                                 Square skip) {
  const int own = kp_.SideToMove();
  const int other = 1 - own;
  const Position& pos = kp_.Pos();
  list.Count = 0;
  // Against an open three only the answers count: our fours, and the points that stop its four.
  if (threatened) {
    for (int c : {own, other}) {
      for (int kind : {kOpenFourList, kFourList}) {
        const PointList& l = pos.List(c, kind);
        for (int32_t i = l.Count - 1; i >= 0; --i) AddMove(list, l.Entries[i], ttMove, ply, skip);
      }
    }
  } else {
    for (int row = 0; row < kBoardSize; ++row) {
      for (Square t = SquareAt(row, 0); t < SquareAt(row, 0) + kBoardSize; ++t) {
        if (kp_.Near(t) == 0 || !kp_.IsEmpty(t)) continue;
        if (t == skip) continue;
        // Every point is new here: no check for a repeat, and its neighbours break ties.
        list.Moves[list.Count] = t;
        list.Keys[list.Count] = OrderingKey(t, ttMove, ply) + kp_.Near(t);
        ++list.Count;
      }
    }
  }
  // Sorting is left to the node: it picks the best remaining move as it goes (PickNext).
}

void MasterSearch::GenerateDefences(MoveList& list, const ThreatZone& zone, Square ttMove, int ply,
                                    Square skip) {
  const int own = kp_.SideToMove();
  const Position& pos = kp_.Pos();
  list.Count = 0;
  for (int i = 0; i < zone.Count; ++i) AddMove(list, zone.Points[i], ttMove, ply, skip);
  for (int c : {1 - own, own}) {
    for (int kind : {kOpenFourList, kFourList}) {
      const PointList& l = pos.List(c, kind);
      for (int32_t i = l.Count - 1; i >= 0; --i) AddMove(list, l.Entries[i], ttMove, ply, skip);
    }
  }
}

int32_t MasterSearch::Quiesce(int32_t alpha, int32_t beta, int ply, int qdepth) {
  ++nodes_;
  if (nodes_ % kPollNodes == 0) Poll();
  if (Aborted()) return 0;
  int32_t value;
  Square block;
  if (DecidedNode(ply, value, block)) return value;
  const int own = kp_.SideToMove();
  if (ply >= kMaxPly - 4) return Evaluate();
  if (block != 0) {
    const uint8_t flags = kp_.Place(own, block);
    if (!KeyedPosition::Allowed(flags)) {
      kp_.Remove(own);
      return -WinAt(ply + 2);
    }
    const int32_t s = -Quiesce(-beta, -alpha, ply + 1, qdepth);
    kp_.Remove(own);
    return s;
  }
  return QuietLeaf(alpha, beta, ply, qdepth, false);
}

int32_t MasterSearch::QuietLeaf(int32_t alpha, int32_t beta, int ply, int qdepth,
                                bool moverLacksVcf) {
  const int own = kp_.SideToMove();
  // Against an open three standing pat means nothing: the answers to it are searched.
  if (qdepth < kQuiesceThreats && HasOpenFourPoint(1 - own, nullptr)) {
    MoveList list;
    GenerateMoves(list, true, 0, std::min(ply, kMaxPly - 1));
    int32_t best = -kInfinity;
    for (int i = 0; i < list.Count; ++i) {
      PickNext(list, i);
      const uint8_t flags = kp_.Place(own, list.Moves[i]);
      if (!KeyedPosition::Allowed(flags)) {
        kp_.Remove(own);
        continue;
      }
      const int32_t s = -Quiesce(-beta, -alpha, ply + 1, qdepth + 1);
      kp_.Remove(own);
      if (Aborted()) return 0;
      if (s > best) {
        best = s;
        if (s > alpha) alpha = s;
        if (s >= beta) break;
      }
    }
    if (best > -kInfinity) return best;
  }
  // Otherwise the mover stands pat, unless he wins by fours: the solver, with its cache, looks
  // for that in place of a search of every four, whose tree grows too fast.
  if (!moverLacksVcf) {
    // A leaf already at beta fails high whether he wins or not.
    if (tuning_->StandFirst) {
      const int32_t eval = Evaluate();
      if (eval >= beta) return eval;
    }
    if (MoverWinsByFours(kQuiesceFours, tuning_->QuiesceVcfNodes, nullptr))
      return WinAt(ply + 1 + 2 * kQuiesceFours);
  }
  return Evaluate();
}

int32_t MasterSearch::Node(int depth, int32_t alpha, int32_t beta, int ply, bool pvNode,
                           bool moverLacksVcf, Square excluded) {
  ++nodes_;
  if (nodes_ % kPollNodes == 0) Poll();
  if (Aborted()) return 0;
  int32_t value;
  Square block;
  if (DecidedNode(ply, value, block)) return value;
  if (ply >= kMaxPly - 4) return Evaluate();
  // Mate distance: nothing here can beat a win already in hand nearer the root.
  alpha = std::max(alpha, -WinAt(ply + 1));
  beta = std::min(beta, WinAt(ply + 2));
  if (alpha >= beta) return alpha;
  if (depth <= 0 && block == 0) return QuietLeaf(alpha, beta, ply, 0, moverLacksVcf);

  const int own = kp_.SideToMove();
  const uint64_t key = kp_.Key();
  Square ttMove = 0;
  int32_t ttScore = 0;
  int ttDepth = -1;
  Bound ttKind = Bound::kUpper;
  if (const TableEntry* e = excluded != 0 ? nullptr : table_.Probe(key)) {
    ttMove = e->Move;
    ttScore = TranspositionTable::ScoreFromTable(e->Score, ply);
    ttDepth = e->Depth;
    ttKind = e->Kind;
    if (!pvNode && e->Depth >= depth) {
      if ((e->Kind == Bound::kExact) || (e->Kind == Bound::kLower && ttScore >= beta) ||
          (e->Kind == Bound::kUpper && ttScore <= alpha)) {
        return ttScore;
      }
    }
  }

  // Without a table move the order below is a guess: such a node goes a ply shallower.
  if (tuning_->UnorderedDepth > 0 && depth >= tuning_->UnorderedDepth && ttMove == 0 &&
      block == 0 && excluded == 0) {
    --depth;
  }
  const bool threatened = block == 0 && HasOpenFourPoint(1 - own, nullptr);
  // Fours decide more than depth can: the mover's win by fours ends the node, and against the
  // opponent's only the points of his win and the fours of either side are tried.
  ThreatZone defence;
  bool defending = false;
  // Whether the opponent is known to have no win by fours after any move here. Not under Renju:
  // there a White stone may lift a foul of Black's, and a Black stone may make a foul of the
  // point where Black must block, either of which can give the opponent a win.
  bool childLacksVcf = false;
  if (block == 0 && depth >= 1) {
    if (!moverLacksVcf) {
      if (MoverWinsByFours(kNodeVcfFours, tuning_->NodeVcfNodes, nullptr))
        return WinAt(ply + 1 + 2 * kNodeVcfFours);
    }
    if (!threatened && kp_.Pos().Ply() < kBoardPoints - 2 * kNodeVcfFours - 2) {
      kp_.Pass();
      defending = MoverWinsByFours(kNodeVcfFours, tuning_->NodeVcfNodes, &defence);
      kp_.Unpass();
      childLacksVcf = !defending && !kp_.Renju();
    }
  }

  // Off the main line, near the horizon, a node whose evaluation stands far above beta is cut
  // at once: neither side has a win by fours here (as far as the node's solvers saw), nor the
  // opponent an open three, so the mover's lead is unlikely to vanish in a few plies.
  if (!pvNode && block == 0 && !threatened && !defending && excluded == 0 &&
      depth <= tuning_->StaticDepth && beta < kMateBound && alpha > -kMateBound) {
    const int32_t eval = Evaluate();
    if (eval - tuning_->StaticMargin * depth >= beta) return eval;
  }

  // A stone never hurts its owner, so a side that stays above beta even after passing its move
  // will do so with a move: the node is cut at a reduced depth (not after another pass, not
  // against threats).
  if (!pvNode && block == 0 && !threatened && !defending && excluded == 0 &&
      depth >= tuning_->NullMoveDepth && kp_.Pos().Ply() < kBoardPoints - 2 * kNodeVcfFours - 4 &&
      kp_.Pos().PlyMove(kp_.Pos().Ply() - 1) != 0 && Evaluate() >= beta) {
    kp_.Pass();
    cutExpected_[ply + 1] = !cutExpected_[ply];
    const int32_t s =
        -Node(depth - 1 - tuning_->NullMoveReduction, -beta, -beta + 1, ply + 1, false);
    kp_.Unpass();
    if (Aborted()) return 0;
    if (s >= beta && s < kMateBound) return s;
  }

  // The table's move is singular when every other move, searched to half the depth, falls short
  // of its stored score by a margin: it is then searched a ply deeper, since the node's value
  // hangs on it alone. Not past twice the iteration's depth, so that extensions cannot run on.
  bool singular = false;
  if (tuning_->SingularDepth > 0 && excluded == 0 && block == 0 &&
      depth >= tuning_->SingularDepth && ttMove != 0 && kp_.IsEmpty(ttMove) &&
      ttDepth >= depth - 3 && ttKind != Bound::kUpper && ttScore < kMateBound &&
      ttScore > -kMateBound && ply < 2 * rootDepth_) {
    const int32_t singularBeta = ttScore - tuning_->SingularMargin * depth;
    const int32_t s =
        Node((depth - 1) / 2, singularBeta - 1, singularBeta, ply, false, moverLacksVcf, ttMove);
    if (Aborted()) return 0;
    singular = s < singularBeta;
  }

  const int32_t alphaAtStart = alpha;
  int32_t best = -kInfinity;
  Square bestMove = 0;
  int tried = 0;
  // A forced block, and near enough the root the answers to an open three, use up no depth: the
  // attacker's threats alone count. Deeper down they cost a ply: answered for free there, every
  // open three made the tree several times larger for the same depth. How near is the rule's
  // share of the iteration's depth (FreeAnswersTenths: half of it under Gomoku, twice under Renju).
  const int freeAnswersPlies = rootDepth_ * tuning_->FreeAnswersTenths / 10;
  // Under Gomoku the answers to a threatened win by fours count alike, an open three being one
  // such threat; under Renju they still cost a ply: there they made the tree twice as large, and
  // were not measured in play.
  const bool answersFree = threatened || (defending && !kp_.Renju());
  const bool forced = block != 0 || (answersFree && ply < freeAnswersPlies);
  // Off the main line, once a move that does not lose is in hand and the width is used up, only
  // the mover's threats are searched: a key of a four (or of a killer), a point of an open three
  // by the point shapes, and a point of two or more lines of three, since an attack of quiet
  // threes is what a narrow search misses; of them at most ThreatMost, the best-keyed first, as
  // crowded boards hold many. A node whose every tried move loses searches on, lest it claim a
  // loss that an untried move would stop. Once narrowed, a node stays so: `tried` and `best` only
  // grow.
  const auto widthUsed = [&] {
    return !pvNode && block == 0 && best > -kMateBound &&
           tried >= std::min(tuning_->WidthBase + depth, tuning_->WidthMost);
  };
  const auto threat = [&](Square t, int32_t key) {
    if (key >= kFourKey) return true;
    const PointShapes& shapes = kp_.Shapes();
    const PointThreat made = shapes.Threat(own, t);
    if (made == PointThreat::kThree || made == PointThreat::kDoubleThree) return true;
    int threes = 0;
    for (int dir = 0; dir < 4; ++dir) {
      threes += IsOpenOrClosedThreeClass(static_cast<uint8_t>(shapes.Entry(own, t, dir) >> 8));
    }
    return threes >= kThreeLinesThreat;
  };
  // Tries t; true when the node is done (a cutoff, or the search was cut short).
  const auto tryMove = [&](Square t) {
    // The next node looks up the table first: its bucket loads while the stone is placed.
    table_.Prefetch(kp_.KeyAfter(own, t));
    const uint8_t flags = kp_.Place(own, t);
    if (!KeyedPosition::Allowed(flags)) {
      kp_.Remove(own);
      return false;
    }
    int newDepth = forced ? depth : depth - 1;
    if (singular && t == ttMove && newDepth < depth) ++newDepth;
    int32_t s;
    if (flags & kFive) {
      s = WinAt(ply + 1);
    } else if (tried == 0) {
      cutExpected_[ply + 1] = !pvNode && !cutExpected_[ply];
      s = -Node(newDepth, -beta, -alpha, ply + 1, pvNode, childLacksVcf);
    } else {
      // Quiet moves after the first two go one ply shallower, two from the fifth, three from the
      // tenth at depth 5 and more, and under Gomoku one more at a node expected to fail high;
      // one that still beats alpha is searched again in full.
      int reduction = 0;
      const bool quiet = (flags & (kFourFlags | kOpenThree)) == 0 && t != killers_[ply][0] &&
                         t != killers_[ply][1];
      if (quiet && depth >= 2 && tried >= tuning_->ReduceFrom) {
        reduction = 1 + (tried >= tuning_->ReduceTwoFrom) +
                    (depth >= tuning_->ReduceThreeDepth && tried >= tuning_->ReduceThreeFrom);
        if (cutExpected_[ply]) reduction += tuning_->CutReduction;
        reduction = std::min(reduction, newDepth - 1);
      }
      // A late move is expected to fail low here, so its node to fail high; searched again in
      // full, it takes the expectation a first move would.
      cutExpected_[ply + 1] = true;
      s = -Node(newDepth - reduction, -alpha - 1, -alpha, ply + 1, false, childLacksVcf);
      if (s > alpha && reduction > 0) {
        cutExpected_[ply + 1] = !cutExpected_[ply];
        s = -Node(newDepth, -alpha - 1, -alpha, ply + 1, false, childLacksVcf);
      }
      if (s > alpha && s < beta) {
        cutExpected_[ply + 1] = false;
        s = -Node(newDepth, -beta, -alpha, ply + 1, pvNode, childLacksVcf);
      }
    }
    kp_.Remove(own);
    if (Aborted()) return true;
    ++tried;
    if (s > best) {
      best = s;
      bestMove = t;
      if (s > alpha) {
        alpha = s;
        if (s >= beta) {
          if (killers_[ply][0] != t) {
            killers_[ply][1] = killers_[ply][0];
            killers_[ply][0] = t;
          }
          history_[own][t] = std::min(history_[own][t] + depth * depth, 2000);
          return true;
        }
      }
    }
    return false;
  };

  bool done = false;
  if (block != 0) {
    done = tryMove(block);
  } else {
    // The table's move first: a cutoff spares the move generation.
    const bool ttFirst = ttMove != 0 && kp_.IsEmpty(ttMove);
    if (ttFirst) done = tryMove(ttMove);
    if (!done) {
      MoveList list;
      const Square skip = excluded != 0 ? excluded : ttFirst ? ttMove : 0;
      if (defending) {
        GenerateDefences(list, defence, ttMove, ply, skip);
      } else {
        GenerateMoves(list, threatened, ttMove, ply, skip);
      }
      bool narrowed = false;
      int threatsTried = 0;
      const bool futile = !pvNode && depth <= tuning_->FutilityDepth && !threatened && !defending &&
                          Evaluate() + tuning_->FutilityMargin * depth <= alpha;
      for (int i = 0; i < list.Count && !done; ++i) {
        if (!narrowed && widthUsed()) {
          narrowed = true;
          list.KeepFrom(i, threat);
          if (i == list.Count) break;
        }
        PickNext(list, i);
        const Square t = list.Moves[i];
        if (futile && tried > 0 && best > -kMateBound && t != killers_[ply][0] &&
            t != killers_[ply][1] && kp_.Shapes().Threat(own, t) == PointThreat::kNone) {
          continue;
        }
        if (narrowed && tuning_->ThreatMost > 0 && ++threatsTried > tuning_->ThreatMost) break;
        done = tryMove(t);
      }
    }
  }
  if (Aborted()) return 0;
  if (excluded != 0) return tried == 0 ? alpha : best;
  if (tried == 0) return block != 0 ? -WinAt(ply + 2) : 0;
  const Bound kind = best >= beta          ? Bound::kLower
                     : best > alphaAtStart ? Bound::kExact
                                           : Bound::kUpper;
  table_.Store(key, best, bestMove, std::max(depth, 0), kind, ply);
  return best;
}

Square MasterSearch::Run(const Position& game, const MasterLimits& limits) {
  ClearStopRequest();
  const Square move = SearchMove(game, limits);
  return StopRequested() ? -1 : move;
}

Square MasterSearch::SearchMove(const Position& game, const MasterLimits& limits) {
  tuning_ = &tunings_[static_cast<int>(game.EngineRule())];
  kp_.SetPairWorths(&tuning_->GomokuPairs);
  threats_.SetFocus(tuning_->ThreatFocus);
  threats_.SetDeadFourPruning(tuning_->DeadFours != 0);
  kp_.Load(game);
  nodes_ = 0;
  aborted_ = false;
  deadline_ = limits.Deadline;
  nodeBudget_ = limits.NodeBudget;
  completedDepth_ = 0;
  lastScore_ = 0;
  table_.NewSearch();
  for (auto& k : killers_) k = {0, 0};
  for (auto& side : history_) {
    for (int32_t& h : side) h /= 4;
  }

  const int own = kp_.SideToMove();
  const bool judgeBlack = own == kBlackSide && kp_.Renju();
  const auto mayPlay = [&](Square t) { return !judgeBlack || kp_.BlackMayTake(t); };

  // Decided at once: our five, the block of theirs, our open four, our win by fours.
  Square fives[2];
  if (LiveFivePoints(kp_, own, fives) > 0) return fives[0];
  Square point = 0;
  const int otherFives = LiveFivePoints(kp_, 1 - own, fives);
  if (otherFives == 0 && HasOpenFourPoint(own, &point)) return point;
  if (otherFives == 0) {
    Square win = 0;
    // The root's own win by fours tries every four: its budget is large, and its move is played.
    threats_.SetDeadFourPruning(false);
    const bool vcf = threats_.FindVcf(kp_, kRootVcfFours, Scaled(kRootVcfNodes, limits), &win);
    threats_.SetDeadFourPruning(tuning_->DeadFours != 0);
    if (vcf && mayPlay(win)) return win;
    nodes_ += threats_.Nodes();
    if (!HasOpenFourPoint(1 - own, nullptr) &&
        threats_.FindVct(kp_, kRootVctThreats, Scaled(tuning_->RootVctNodes, limits), &win) &&
        mayPlay(win)) {
      return win;
    }
    nodes_ += threats_.Nodes();
  }

  MoveList roots;
  if (otherFives > 0) {
    roots.Moves[0] = fives[0];
    roots.Count = 1;
  } else {
    GenerateMoves(roots, HasOpenFourPoint(1 - own, nullptr), 0, 0);
    for (int i = 0; i < roots.Count; ++i) PickNext(roots, i);
  }
  if (kp_.Pos().MoveCount() == 0 && kp_.Pos().Ply() == 0) return kCentre;
  // Keep the legal points only; the first stone of an empty board is the centre.
  int count = 0;
  for (int i = 0; i < roots.Count; ++i) {
    if (mayPlay(roots.Moves[i])) roots.Moves[count++] = roots.Moves[i];
  }
  roots.Count = count;
  if (roots.Count == 0) {
    for (int row = 0; row < kBoardSize && roots.Count == 0; ++row) {
      for (int column = 0; column < kBoardSize; ++column) {
        const Square t = SquareAt(row, column);
        if (kp_.IsEmpty(t) && mayPlay(t)) {
          roots.Moves[roots.Count++] = t;
          break;
        }
      }
    }
    if (roots.Count == 0) return 0;
  }
  const RootThreat threat = KeepDefences(roots, limits);
  Square bestMove = roots.Moves[0];
  if (roots.Count == 1) return bestMove;

  int32_t score = 0;
  std::array<int32_t, kBoardPoints> rootScores{};
  for (int depth = 1; depth <= limits.MaxDepth; ++depth) {
    rootDepth_ = depth;
    int32_t window = depth >= 4 ? tuning_->Aspiration : kInfinity;
    int32_t low = std::max(score - window, -kInfinity);
    int32_t high = std::min(score + window, kInfinity);
    Square iterationBest = 0;
    int32_t iterationScore = -kInfinity;
    for (;;) {
      int32_t alpha = low;
      int32_t best = -kInfinity;
      Square bestHere = 0;
      for (int i = 0; i < roots.Count && !Aborted(); ++i) {
        const Square t = roots.Moves[i];
        const uint8_t flags = kp_.Place(own, t);
        int32_t s;
        if (flags & kFive) {
          s = WinAt(1);
        } else if (i == 0) {
          cutExpected_[1] = false;
          s = -Node(depth - 1, -high, -alpha, 1, true);
        } else {
          cutExpected_[1] = true;
          s = -Node(depth - 1, -alpha - 1, -alpha, 1, false);
          if (s > alpha && s < high) {
            cutExpected_[1] = false;
            s = -Node(depth - 1, -high, -alpha, 1, true);
          }
        }
        kp_.Remove(own);
        if (Aborted()) break;
        rootScores[i] = s;
        if (s > best) {
          best = s;
          bestHere = t;
          if (s > alpha) alpha = s;
        }
        if (s >= high) break;
      }
      if (Aborted()) {
        // A move that beat the finished iteration's best in this unfinished one is kept.
        if (bestHere != 0 && best > low && best > -kMateBound) bestMove = bestHere;
        break;
      }
      if (best <= low && low > -kInfinity) {
        low = -kInfinity;
        continue;
      }
      if (best >= high && high < kInfinity) {
        high = kInfinity;
        continue;
      }
      iterationBest = bestHere;
      iterationScore = best;
      break;
    }
    if (Aborted() || iterationBest == 0) break;
    bestMove = iterationBest;
    score = iterationScore;
    completedDepth_ = depth;
    lastScore_ = score;
    // The best first, the rest by this iteration's scores.
    std::array<std::pair<int32_t, Square>, kBoardPoints> order;
    for (int i = 0; i < roots.Count; ++i) {
      order[i] = {roots.Moves[i] == bestMove ? kInfinity + 1 : rootScores[i], roots.Moves[i]};
    }
    std::stable_sort(order.begin(), order.begin() + roots.Count,
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < roots.Count; ++i) roots.Moves[i] = order[i].second;
    if (score > kMateBound || score < -kMateBound) break;
    if (nodes_ >= nodeBudget_) break;
    if (SpentShare(limits, limits.NewIterationShare)) break;
  }
  return threat == RootThreat::kPartlyChecked ? Defended(roots, bestMove, limits) : bestMove;
}

Square MasterSearch::Defended(MoveList& roots, Square chosen, const MasterLimits& limits) {
  // The chosen move first, then the others in the order the last iteration left them.
  const int own = kp_.SideToMove();
  int checked = 0;
  for (int i = -1; i < roots.Count && checked < kDefenceChecks; ++i) {
    const Square t = i < 0 ? chosen : roots.Moves[i];
    if (i >= 0 && t == chosen) continue;
    if (StopRequested() || SpentShare(limits, kDefendedShare)) break;
    ++checked;
    const uint8_t flags = kp_.Place(own, t);
    bool lost = false;
    if (KeyedPosition::Allowed(flags) && (flags & kFive) == 0) {
      Square answer = 0;
      lost = threats_.FindVct(kp_, kDefenceThreats, Scaled(tuning_->DefenceNodes, limits), &answer);
      nodes_ += threats_.Nodes();
    }
    kp_.Remove(own);
    if (!lost) return t;
  }
  return chosen;
}

MasterSearch::RootThreat MasterSearch::KeepDefences(MoveList& roots, const MasterLimits& limits) {
  const int own = kp_.SideToMove();
  if (kp_.Pos().Ply() >= kBoardPoints - 2 * kRootVctThreats - 2) return RootThreat::kNone;
  ThreatZone zone;
  kp_.Pass();
  const bool threatened =
      threats_.FindVct(kp_, kRootVctThreats, Scaled(tuning_->PassVctNodes, limits), nullptr, &zone);
  nodes_ += threats_.Nodes();
  kp_.Unpass();
  if (!threatened) return RootThreat::kNone;
  // A stone in the zone of his win, or a threat of our own, most likely stops it: those are
  // checked first, then the rest (a stone beside his threats may stop one before it is made),
  // each group in the roots' order, while time lasts; the moves after which he still wins go.
  const auto mayDefend = [&](Square t) {
    for (int i = 0; i < zone.Count; ++i) {
      if (zone.Points[i] == t) return true;
    }
    const uint8_t marks = kp_.Pos().Marks(own)[t];
    return (marks & (kInThree | kInFour)) != 0;
  };
  std::stable_partition(roots.Moves.begin(), roots.Moves.begin() + roots.Count, mayDefend);
  int count = roots.Count;
  // Rounds with a growing budget: a move that survives a small one may still lose to a longer
  // win, so the survivors are checked again while more than one is left and time lasts.
  bool whole = true;
  int64_t budget = Scaled(tuning_->DefenceNodes, limits);
  for (int round = 0; round < tuning_->DefenceRounds && count > 1 && whole; ++round, budget *= 4) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      const Square t = roots.Moves[i];
      if (StopRequested() || SpentShare(limits, tuning_->DefenceShare / 100.0)) {
        whole = false;
        roots.Moves[kept++] = t;  // unchecked: stays
        continue;
      }
      const uint8_t flags = kp_.Place(own, t);
      bool lost = false;
      if (KeyedPosition::Allowed(flags) && (flags & kFive) == 0) {
        lost = threats_.FindVct(kp_, kRootVctThreats, budget, nullptr);
        nodes_ += threats_.Nodes();
      }
      kp_.Remove(own);
      if (!lost) roots.Moves[kept++] = t;
    }
    // Every move loses: those of the last round stay, for the search to find the longest
    // resistance.
    if (kept == 0) break;
    count = kept;
  }
  roots.Count = count;
  return whole ? RootThreat::kAllChecked : RootThreat::kPartlyChecked;
}

bool MasterSearch::SpentShare(const MasterLimits& limits, double share) const {
  if (!deadline_) return false;
  const auto now = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(now - limits.Start).count() >=
         share * std::chrono::duration<double>(*deadline_ - limits.Start).count();
}

}  // namespace olvar
