// The search: iterative deepening with aspiration windows over a negamax alpha-beta node search
// whose moves come from the point lists that move making keeps.
//
// Scores are from the side to move's point of view inside a node. A win is 10000 - 4 * (stones
// on SearchBoard), a loss its negative; anything beyond +-5000 is decided. A node at the last ply
// of the 64-ply tables is a leaf, whatever the depth limit says.
//
// A node tries its principal-variation move, takes its own five point, blocks the opponent's five
// point, and then walks the stages of kMoveStages: one table says whose list is read, which marks
// keep a point out and how its move is tried.
#include "engine/search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <optional>

#include "engine/renju_judge.h"

namespace olvar {
namespace {

constexpr int32_t kWin = 10000;
constexpr int32_t kDecided = 5000;
constexpr int32_t kNoScore = -30000;
constexpr int32_t kWidest = 30000;
constexpr int32_t kAspiration = 50;
constexpr int32_t kFollowBonus = 8;
constexpr int64_t kPumpInterval = 8192;  // nodes between two window messages
constexpr int64_t kPollInterval = 1024;  // nodes between two looks at the clock
constexpr int32_t kLastPly = kMaxSearchPly - 1;

// Mark masks of the candidate filters.
constexpr uint8_t kMaskFive = kOccupied | kInFive | kInOpenFour;  // 0x38
constexpr uint8_t kMaskFour = kMaskFive | kInFour;                // 0x3c
constexpr uint8_t kMaskThree = kMaskFour | kInThree;              // 0x3e
constexpr uint8_t kMaskNear = kMaskThree | kInNear;               // 0x3f
constexpr uint8_t kThreatFlags = kOpenThree | kFour | kOpenFour | kFive;
constexpr uint8_t kFoulFlags = kDoubleThree | kDoubleFour | kOverline;

// What one stage of a node's move order does.
enum class StageKind : uint8_t {
  kOwnList,          // the side to move's list, newest entry first
  kOtherList,        // the opponent's list, newest entry first
  kKillers,          // the two killers of the ply
  kEndIfThreatened,  // a threatened node tries nothing further
  kSpendNearBudget,  // without near budget nothing further; otherwise one unit is spent
};

// How a stage's move is tried (see NodeSearch::TryStageMove).
enum class Trial : uint8_t {
  kAny,               // placed and scored
  kList,              // as kAny, but the node's killers are skipped (tried already)
  kKiller,            // scored when the node is not threatened or the point blocks an
                      // opponent's four; otherwise kept only when it makes a threat
  kListOrThreat,      // kList likewise: threat moves only in a threatened node, unless the
                      // point blocks an opponent's four
  kListOrThreatMove,  // kList in a full-width node, threat moves only otherwise
};

// One stage: its kind, list and the mark masks that keep a point out (own and opponent's).
struct MoveStage {
  StageKind Kind;
  ListKind List;
  uint8_t OwnMask;
  uint8_t OtherMask;
  Trial How;
};

// The order in which a node tries its moves once its principal-variation move, five points and
// forced block are dealt with. Every point is tried at most once: the masks keep out points that
// an earlier stage covers.
constexpr MoveStage kMoveStages[] = {
    {StageKind::kOwnList, kOpenFourList, kOccupied, 0, Trial::kAny},
    {StageKind::kKillers, kNearList, kMaskFive, 0, Trial::kKiller},
    {StageKind::kOtherList, kOpenFourList, kMaskFive, 0, Trial::kList},
    {StageKind::kOwnList, kFourList, kMaskFive, kMaskFive, Trial::kListOrThreat},
    {StageKind::kOtherList, kFourList, kMaskFour, kMaskFive, Trial::kList},
    {StageKind::kEndIfThreatened, kNearList, 0, 0, Trial::kAny},
    {StageKind::kOwnList, kThreeList, kMaskFour, kMaskFour, Trial::kListOrThreatMove},
    {StageKind::kSpendNearBudget, kNearList, 0, 0, Trial::kAny},
    {StageKind::kOtherList, kThreeList, kMaskThree, kMaskFour, Trial::kList},
    {StageKind::kOwnList, kNearList, kMaskThree, kMaskThree, Trial::kList},
    {StageKind::kOtherList, kNearList, kMaskNear, kMaskThree, Trial::kList},
};

}  // namespace

// One search run: the node search of both colours and the move trial on the search's own copy of
// the position. It lives for one call of Search::Run and keeps what the search has no member for:
// the deadline and whether it cut the run short.
class NodeSearch {
 public:
  NodeSearch(Search& search, const SearchLimits& limits)
      : s_(search),
        pos_(search.position_),
        deadline_(limits.Deadline),
        exactRootFouls_(limits.ExactRootFouls && search.position_.EngineRule() == Rule::kRenju) {}

  // One full-window pass of the node search for the side to move with the given bounds; both
  // NearBudgets are saved before and restored after.
  int32_t Iterate(int32_t low, int32_t high) {
    s_.followPV_ = true;
    const auto budgets = pos_.NearBudget();
    const int32_t s = (pos_.Ply() & 1) == 0 ? SearchNode<kBlackSide>(low, high)
                                            : SearchNode<kWhiteSide>(low, high);
    pos_.SetNearBudget(budgets);
    return s;
  }

  // True once the caller's deadline cut the run short.
  bool DeadlineHit() const { return deadlineHit_; }
  // True when the deadline is set and has passed.
  bool DeadlinePassed() const {
    return deadline_ && std::chrono::steady_clock::now() >= *deadline_;
  }
  // The best move of the last completed iteration, 0 before the first one completes.
  Square lastCompleted = 0;

 private:
  // The state of one node that the move trial reads and changes.
  struct Frame {
    int32_t alpha;
    int32_t beta;
    int32_t best;
    Square killer1;
    Square killer2;
    Square pvMove;
    int32_t result;  // the node's value once a trial ended it
  };

  bool Aborted() const { return s_.StopRequested() || deadlineHit_; }

  template <int S>
  const MarkArray& OwnMarks() const {
    return pos_.Marks(S);
  }
  template <int S>
  const PointList& ListOf(int kind) const {
    return pos_.List(S, kind);
  }
  template <int S>
  uint8_t Place(Square q) {
    return S == kBlackSide ? pos_.PlayBlack(q) : pos_.PlayWhite(q);
  }
  template <int S>
  void TakeBack() {
    if (S == kBlackSide) {
      pos_.UndoBlack();
    } else {
      pos_.UndoWhite();
    }
  }
  template <int S>
  bool IsCleanOpenFour(Square q) const {
    return S == kBlackSide ? pos_.IsCleanOpenFourBlack(q) : pos_.IsCleanOpenFourWhite(q);
  }
  template <int S>
  int32_t ScoreForMover() const {
    return S == kBlackSide ? pos_.Score() : -pos_.Score();
  }

  // Every 1024 nodes: dispatches one window message every 8192 nodes and looks at the deadline.
  // The deadline only counts once a root move is in hand, so a deadline never leaves the root
  // without an answer.
  void Poll() {
    if (s_.nodeCount_ % kPumpInterval == 0 && s_.pump_) s_.pump_();
    if (deadline_ && (lastCompleted != 0 || s_.pv_[0][0] != 0) && DeadlinePassed()) {
      deadlineHit_ = true;
    }
  }

  // The node search for side S with bounds alpha and beta; the value for S.
  template <int S>
  int32_t SearchNode(int32_t alpha, int32_t beta);

  // Places q and scores it, unless q is the node's principal-variation move. True when the
  // node has ended (a cutoff, or the run was cut short); its value is then in frame.result.
  template <int S>
  bool TryMove(Frame& frame, Square q) {
    if (q == frame.pvMove) return false;
    return ScoreMadeMove<S>(frame, q, Place<S>(q));
  }
  // TryMove, except for the node's killers (tried already).
  template <int S>
  bool TryListMove(Frame& frame, Square q) {
    if (q == frame.killer1 || q == frame.killer2) return false;
    return TryMove<S>(frame, q);
  }
  // Like TryListMove, but a move that makes no threat is taken back unscored.
  template <int S>
  bool TryThreatMove(Frame& frame, Square q) {
    if (q == frame.killer1 || q == frame.killer2 || q == frame.pvMove) return false;
    return PlaceThreat<S>(frame, q);
  }
  // Places q; keeps and scores it only when it makes a three, four or five.
  template <int S>
  bool PlaceThreat(Frame& frame, Square q) {
    const uint8_t flags = Place<S>(q);
    if ((flags & kThreatFlags) == 0) {
      TakeBack<S>();
      return false;
    }
    return ScoreMadeMove<S>(frame, q, flags);
  }

  template <int S>
  bool ScoreMadeMove(Frame& frame, Square q, uint8_t flags);

  // Tries q as the stage trial How asks, in a node of `mode` (1 threatened, 0 full width, -1
  // quiet) where `otherMark` is the opponent's mark byte of q. True when the node has ended.
  template <int S, Trial How>
  bool TryStageMove(Frame& frame, Square q, int mode, uint8_t otherMark) {
    if constexpr (How == Trial::kAny) {
      return TryMove<S>(frame, q);
    } else if constexpr (How == Trial::kList) {
      return TryListMove<S>(frame, q);
    } else if constexpr (How == Trial::kKiller) {
      return mode == 0 || (otherMark & kMaskFour) ? TryMove<S>(frame, q) : PlaceThreat<S>(frame, q);
    } else if constexpr (How == Trial::kListOrThreat) {
      return mode == 0 || (otherMark & kMaskFour) ? TryListMove<S>(frame, q)
                                                  : TryThreatMove<S>(frame, q);
    } else {
      return mode == 0 ? TryListMove<S>(frame, q) : TryThreatMove<S>(frame, q);
    }
  }

  // The stages of kMoveStages from stage I on, unrolled at compile time: the node's value once a
  // stage ends it or the last stage is done.
  template <int S, size_t I>
  int32_t WalkStages(Frame& frame, int mode);

  Search& s_;
  // The flags of Black's root stone just placed on q as the exact Renju rule has them: a foul
  // of the tables that the judge finds legal keeps only its threats, and exactly five wins.
  uint8_t JudgedAtRoot(Square q, uint8_t flags) const {
    std::array<uint8_t, kArraySize> before;
    std::copy_n(pos_.SearchBoard().Cells(), kArraySize, before.begin());
    before[q] = kEmpty;
    const RenjuVerdict verdict = JudgeBlackStone(before.data(), q);
    if (verdict == RenjuVerdict::kFive) return kFive;
    if (verdict == RenjuVerdict::kLegal) return static_cast<uint8_t>(flags & ~kFoulFlags);
    return flags;
  }

  Position& pos_;
  const std::optional<std::chrono::steady_clock::time_point> deadline_;
  const bool exactRootFouls_;
  bool deadlineHit_ = false;
};

template <int S>
bool NodeSearch::ScoreMadeMove(Frame& frame, Square q, uint8_t flags) {
  constexpr int O = 1 - S;
  const int32_t ply = s_.searchPly_;
  if (ply == 0) {
    // The driver's bias, and the previous best move's edge through its whole subtree.
    pos_.AddToScore(s_.rootBias_[q]);
    if (s_.followPV_) pos_.AddToScore(S == kBlackSide ? kFollowBonus : -kFollowBonus);
    if (S == kBlackSide && exactRootFouls_ && (flags & kFoulFlags) != 0)
      flags = JudgedAtRoot(q, flags);
  }
  const int32_t n = pos_.Ply();
  int32_t s;
  if (flags < kOpenFour) {
    const int32_t budget = pos_.NearBudget()[O];
    s_.searchPly_ = ply + 1;
    s = -SearchNode<O>(-frame.beta, -frame.alpha);
    s_.searchPly_ = ply;
    pos_.SetNearBudget(O, budget);
  } else if (flags < kDoubleThree) {
    s = kWin - 4 * n;  // an open four or five wins without search
  } else {
    s = -(kWin - 4 * n);  // a foul loses, even with a five
  }
  TakeBack<S>();
  if (Aborted()) {
    // The value below is meaningless: end the node without recording anything.
    frame.result = frame.best;
    return true;
  }
  if (s <= frame.best) return false;
  frame.best = s;
  auto& row = s_.pv_[ply];
  row[0] = q;
  if (flags < kOpenFour) {
    const auto& next = s_.pv_[ply + 1];
    int j = 1;
    for (; j < kMaxSearchPly; ++j) {
      row[j] = next[j - 1];
      if (row[j] == 0) break;
    }
    if (j == kMaxSearchPly) row[kMaxSearchPly - 1] = 0;
  } else {
    row[1] = 0;
  }
  if (s <= frame.alpha) return false;
  if (s < frame.beta) {
    frame.alpha = s;
    return false;
  }
  auto& killers = s_.killers_[ply];
  if (q == killers[0]) {
    // already the first killer
  } else if (q == killers[1]) {
    std::swap(killers[0], killers[1]);
  } else {
    killers[1] = q;
  }
  frame.result = s;
  return true;
}

template <int S>
int32_t NodeSearch::SearchNode(int32_t alpha, int32_t beta) {
  constexpr int O = 1 - S;
  if (Aborted()) return 0;
  ++s_.nodeCount_;
  if (s_.nodeCount_ % kPollInterval == 0) Poll();

  const int32_t ply = s_.searchPly_;
  auto& row = s_.pv_[ply];
  if (ply > pos_.DepthLimit() || ply >= kLastPly) {
    row[0] = 0;
    return ScoreForMover<S>();
  }
  if (ply >= pos_.QuietLimit()) pos_.SetNearBudget(S, -1);
  const int32_t n = pos_.Ply();
  const int32_t winNow = kWin - 4 * n;
  if (alpha > kDecided && winNow <= alpha) {
    row[0] = 0;
    return winNow;
  }

  const auto& killers = s_.killers_[ply];
  Frame frame{alpha, beta, kNoScore, killers[0], killers[1], 0, 0};
  const CellBoard& board = pos_.SearchBoard();

  // The previous iteration's best line first. A line that no longer fits the board (left over
  // from a subtree it did not come from) is not followed.
  bool followed = false;
  if (s_.followPV_) {
    s_.followPV_ = false;
    const Square pv = s_.pv_[0][ply];
    if (pv != 0 && IsBoardSquare(pv) && board[pv] == kEmpty) {
      s_.followPV_ = s_.pv_[0][ply + 1] != 0;
      if (TryMove<S>(frame, pv)) return frame.result;
      frame.pvMove = pv;
      followed = true;
    }
  }
  if (!followed) row[0] = 0;

  // Own five point: the newest entry, or the one before it when the newest is taken.
  const PointList& ownFives = ListOf<S>(kFiveList);
  if (ownFives.Count > 0) {
    Square t = ownFives.Entries[ownFives.Count - 1];
    if (board[t] != kEmpty && ownFives.Count > 1) t = ownFives.Entries[ownFives.Count - 2];
    if (board[t] == kEmpty) {
      row[0] = t;
      row[1] = 0;
      return winNow;
    }
  }

  // The opponent's newest five point must be blocked; nothing else is searched.
  const PointList& otherFives = ListOf<O>(kFiveList);
  if (otherFives.Count > 0) {
    const Square t = otherFives.Entries[otherFives.Count - 1];
    if (board[t] == kEmpty) {
      if (TryMove<S>(frame, t)) return frame.result;
      return frame.best;
    }
  }

  // Threatened (1) after the opponent's open three, or when one of our own running fours answers
  // an open three whose clean open four is still there; otherwise full width (0) or quiet (-1).
  int mode = 0;
  if (n >= 1 && (pos_.PlyFlags(n - 1) & kOpenThree)) {
    mode = 1;
  } else {
    const PointList& otherOpenFours = ListOf<O>(kOpenFourList);
    for (int k = n - 2; k >= 1 && mode == 0 && (pos_.PlyFlags(k) & (kFour | kOpenFour)); k -= 2) {
      if ((pos_.PlyFlags(k - 1) & kOpenThree) == 0) continue;
      const int32_t from = pos_.SavedListEnd(kOpenFourList, k - 1);
      const int32_t to = pos_.SavedListEnd(kOpenFourList, k + 1);
      for (int32_t i = from; i < to; ++i) {
        const Square t = otherOpenFours.Entries[i];
        if (board[t] == kEmpty && IsCleanOpenFour<O>(t)) {
          mode = 1;
          break;
        }
      }
    }
    if (mode == 0 && pos_.NearBudget()[S] < 0) {
      mode = -1;
      const int32_t standPat = ScoreForMover<S>();
      if (standPat > frame.best) {
        frame.best = standPat;
        if (standPat > frame.alpha) {
          frame.alpha = standPat;
          if (standPat >= frame.beta) return standPat;
        }
      }
    }
  }

  return WalkStages<S, 0>(frame, mode);
}

template <int S, size_t I>
int32_t NodeSearch::WalkStages(Frame& frame, int mode) {
  constexpr int O = 1 - S;
  if constexpr (I == std::size(kMoveStages)) {
    return frame.best;
  } else {
    constexpr MoveStage stage = kMoveStages[I];
    const auto& own = OwnMarks<S>();
    const auto& other = OwnMarks<O>();
    if constexpr (stage.Kind == StageKind::kEndIfThreatened) {
      if (mode == 1) return frame.best;
    } else if constexpr (stage.Kind == StageKind::kSpendNearBudget) {
      if (pos_.NearBudget()[S] < 0) return frame.best;
      pos_.SetNearBudget(S, pos_.NearBudget()[S] - 1);
    } else if constexpr (stage.Kind == StageKind::kKillers) {
      for (const Square t : {frame.killer1, frame.killer2}) {
        if ((own[t] & stage.OwnMask) || t == frame.pvMove) continue;
        if (TryStageMove<S, stage.How>(frame, t, mode, other[t])) return frame.result;
      }
    } else {
      const PointList& list =
          stage.Kind == StageKind::kOwnList ? ListOf<S>(stage.List) : ListOf<O>(stage.List);
      for (int32_t i = list.Count - 1; i >= 0; --i) {
        const Square t = list.Entries[i];
        if ((own[t] & stage.OwnMask) || (other[t] & stage.OtherMask)) continue;
        if (TryStageMove<S, stage.How>(frame, t, mode, other[t])) return frame.result;
      }
    }
    return WalkStages<S, I + 1>(frame, mode);
  }
}

Search::Search() {
  for (auto& row : pv_) row.fill(0);
  for (auto& slots : killers_) slots.fill(0);
}

Square Search::Run(const Position& position, const SearchLimits& limits) {
  ClearStopRequest();
  position_ = position;
  position_.CompactPointLists();
  position_.SetNearBudget(limits.NearBudget);
  position_.SetQuietLimit(limits.QuietLimit);
  position_.SetDepthLimit(3);
  rootBias_ = limits.RootBias;
  for (auto& slots : killers_) slots.fill(0);
  nodeCount_ = 0;
  searchPly_ = 0;
  pv_[0][0] = 0;
  searchScore_ = 0;

  NodeSearch search(*this, limits);
  SearchBounds window = limits.Window;
  for (;;) {
    int32_t s = search.Iterate(window.Low, window.High);
    if (StopRequested()) return -1;
    if (!search.DeadlineHit()) {
      if (s <= window.Low) {
        s = search.Iterate(-kWidest, s + 1);
      } else if (s >= window.High) {
        s = search.Iterate(s - 1, kWidest);
      }
      if (StopRequested()) return -1;
    }
    if (search.DeadlineHit()) {
      // Cut short inside an iteration: the last completed one answers, or else the best root
      // move the first one had found.
      return search.lastCompleted != 0 ? search.lastCompleted : pv_[0][0];
    }
    search.lastCompleted = pv_[0][0];
    searchScore_ = s;
    const int32_t depthLimit = position_.DepthLimit() + 1;
    position_.SetDepthLimit(depthLimit);
    if (depthLimit - position_.QuietLimit() > 4)
      position_.SetQuietLimit(position_.QuietLimit() + 1);
    if (depthLimit > limits.TargetDepth || nodeCount_ > limits.NodeBudget || s > kDecided ||
        s < -kDecided || search.DeadlinePassed()) {
      return pv_[0][0];
    }
    window = {s - kAspiration, s + kAspiration};
  }
}

}  // namespace olvar
