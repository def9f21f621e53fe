// The search: iterative deepening with aspiration windows over a negamax alpha-beta node search
// whose moves come from the point lists that move making keeps.
//
// Scores are from the side to move's point of view inside a node. A win is 10000 - 4 * (stones
// on SearchBoard), a loss its negative; anything beyond +-5000 is decided. A node at the last ply
// of the 64-ply tables is a leaf, whatever the depth limit says.
#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/engine.h"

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

// One search run: the node search of both colours and the move trial. It lives for one call of
// SearchRoot and keeps what the engine has no member for: whether the deadline cut the run short.
class Searcher {
 public:
  explicit Searcher(Engine& engine) : e_(engine), deadline_(engine.SearchDeadline) {}

  // One full-window pass of the node search for the side to move with the given bounds; both
  // NearBudgets are saved before and restored after.
  int32_t Iterate(int32_t low, int32_t high) {
    e_.FollowPV = true;
    const auto budgets = e_.NearBudget;
    const int32_t s =
        (e_.Ply & 1) == 0 ? SearchNode<kBlackSide>(low, high) : SearchNode<kWhiteSide>(low, high);
    e_.NearBudget = budgets;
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

  bool Aborted() const { return e_.StopRequested != 0 || deadlineHit_; }

  template <int S>
  std::array<uint8_t, kArraySize>& OwnMarks() {
    return S == kBlackSide ? e_.BlackMarks : e_.WhiteMarks;
  }
  template <int S>
  PointList& ListOf(int kind) {
    return e_.Lists[S * kListKinds + kind];
  }
  template <int S>
  uint8_t Place(Square q) {
    return S == kBlackSide ? e_.PlayBlack(q) : e_.PlayWhite(q);
  }
  template <int S>
  void TakeBack() {
    if (S == kBlackSide) {
      e_.UndoBlack();
    } else {
      e_.UndoWhite();
    }
  }
  template <int S>
  bool IsCleanOpenFour(Square q) const {
    return S == kBlackSide ? e_.IsCleanOpenFourBlack(q) : e_.IsCleanOpenFourWhite(q);
  }
  template <int S>
  int32_t ScoreForMover() const {
    return S == kBlackSide ? e_.Score : -e_.Score;
  }

  // Every 1024 nodes: dispatches one window message every 8192 nodes and looks at the deadline.
  // The deadline only counts once a root move is in hand, so a deadline never leaves the root
  // without an answer.
  void Poll() {
    if (e_.NodeCount % kPumpInterval == 0 && e_.PumpOneMessage) e_.PumpOneMessage();
    if (deadline_ && (lastCompleted != 0 || e_.PrincipalVariation[0][0] != 0) && DeadlinePassed()) {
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

  Engine& e_;
  const std::optional<std::chrono::steady_clock::time_point> deadline_;
  bool deadlineHit_ = false;
};

template <int S>
bool Searcher::ScoreMadeMove(Frame& frame, Square q, uint8_t flags) {
  constexpr int O = 1 - S;
  const int32_t ply = e_.SearchPly;
  if (ply == 0) {
    // The driver's bias, and the previous best move's edge through its whole subtree.
    e_.Score += e_.RootBias[q];
    if (e_.FollowPV) e_.Score += S == kBlackSide ? kFollowBonus : -kFollowBonus;
  }
  const int32_t n = e_.Ply;
  int32_t s;
  if (flags < kOpenFour) {
    const int32_t budget = e_.NearBudget[O];
    e_.SearchPly = ply + 1;
    s = -SearchNode<O>(-frame.beta, -frame.alpha);
    e_.SearchPly = ply;
    e_.NearBudget[O] = budget;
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
  auto& row = e_.PrincipalVariation[ply];
  row[0] = q;
  if (flags < kOpenFour) {
    const auto& next = e_.PrincipalVariation[ply + 1];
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
  auto& killers = e_.Killers[ply];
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
int32_t Searcher::SearchNode(int32_t alpha, int32_t beta) {
  constexpr int O = 1 - S;
  if (Aborted()) return 0;
  ++e_.NodeCount;
  if (e_.NodeCount % kPollInterval == 0) Poll();

  const int32_t ply = e_.SearchPly;
  auto& row = e_.PrincipalVariation[ply];
  if (ply > e_.DepthLimit || ply >= kLastPly) {
    row[0] = 0;
    return ScoreForMover<S>();
  }
  if (ply >= e_.QuietLimit) e_.NearBudget[S] = -1;
  const int32_t n = e_.Ply;
  const int32_t winNow = kWin - 4 * n;
  if (alpha > kDecided && winNow <= alpha) {
    row[0] = 0;
    return winNow;
  }

  const auto& killers = e_.Killers[ply];
  Frame frame{alpha, beta, kNoScore, killers[0], killers[1], 0, 0};
  const CellBoard& board = e_.SearchBoard;

  // The previous iteration's best line first. A line that no longer fits the board (left over
  // from a subtree it did not come from) is not followed.
  bool followed = false;
  if (e_.FollowPV) {
    e_.FollowPV = false;
    const Square pv = e_.PrincipalVariation[0][ply];
    if (pv != 0 && IsBoardSquare(pv) && board[pv] == kEmpty) {
      e_.FollowPV = e_.PrincipalVariation[0][ply + 1] != 0;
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
  if (n >= 1 && (e_.PlyFlags[n - 1] & kOpenThree)) {
    mode = 1;
  } else {
    const PointList& otherOpenFours = ListOf<O>(kOpenFourList);
    for (int k = n - 2; k >= 1 && mode == 0 && (e_.PlyFlags[k] & (kFour | kOpenFour)); k -= 2) {
      if ((e_.PlyFlags[k - 1] & kOpenThree) == 0) continue;
      const int32_t from = e_.SavedListEnd[kOpenFourList][k - 1];
      const int32_t to = e_.SavedListEnd[kOpenFourList][k + 1];
      for (int32_t i = from; i < to; ++i) {
        const Square t = otherOpenFours.Entries[i];
        if (board[t] == kEmpty && IsCleanOpenFour<O>(t)) {
          mode = 1;
          break;
        }
      }
    }
    if (mode == 0 && e_.NearBudget[S] < 0) {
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

  const auto& own = OwnMarks<S>();
  const auto& other = OwnMarks<O>();

  // Own open-four points.
  {
    const PointList& list = ListOf<S>(kOpenFourList);
    for (int32_t i = list.Count - 1; i >= 0; --i) {
      const Square t = list.Entries[i];
      if (board[t] == kEmpty && TryMove<S>(frame, t)) return frame.result;
    }
  }
  // The two killers of this ply.
  for (const Square t : {frame.killer1, frame.killer2}) {
    if ((own[t] & kMaskFive) || t == frame.pvMove) continue;
    if (mode == 0 || (other[t] & kMaskFour)) {
      if (TryMove<S>(frame, t)) return frame.result;
    } else if (PlaceThreat<S>(frame, t)) {
      return frame.result;
    }
  }
  // The opponent's open-four points.
  {
    const PointList& list = ListOf<O>(kOpenFourList);
    for (int32_t i = list.Count - 1; i >= 0; --i) {
      const Square t = list.Entries[i];
      if (own[t] & kMaskFive) continue;
      if (TryListMove<S>(frame, t)) return frame.result;
    }
  }
  // Own four points.
  {
    const PointList& list = ListOf<S>(kFourList);
    for (int32_t i = list.Count - 1; i >= 0; --i) {
      const Square t = list.Entries[i];
      if ((own[t] & kMaskFive) || (other[t] & kMaskFive)) continue;
      const bool ended = (mode == 0 || (other[t] & kMaskFour)) ? TryListMove<S>(frame, t)
                                                               : TryThreatMove<S>(frame, t);
      if (ended) return frame.result;
    }
  }
  // The opponent's four points.
  {
    const PointList& list = ListOf<O>(kFourList);
    for (int32_t i = list.Count - 1; i >= 0; --i) {
      const Square t = list.Entries[i];
      if ((own[t] & kMaskFour) || (other[t] & kMaskFive)) continue;
      if (TryListMove<S>(frame, t)) return frame.result;
    }
  }
  if (mode == 1) return frame.best;
  // Own three points.
  {
    const PointList& list = ListOf<S>(kThreeList);
    for (int32_t i = list.Count - 1; i >= 0; --i) {
      const Square t = list.Entries[i];
      if ((own[t] & kMaskFour) || (other[t] & kMaskFour)) continue;
      const bool ended = mode == 0 ? TryListMove<S>(frame, t) : TryThreatMove<S>(frame, t);
      if (ended) return frame.result;
    }
  }
  if (e_.NearBudget[S] < 0) return frame.best;
  --e_.NearBudget[S];
  // The opponent's three points.
  {
    const PointList& list = ListOf<O>(kThreeList);
    for (int32_t i = list.Count - 1; i >= 0; --i) {
      const Square t = list.Entries[i];
      if ((own[t] & kMaskThree) || (other[t] & kMaskFour)) continue;
      if (TryListMove<S>(frame, t)) return frame.result;
    }
  }
  // Own near points.
  {
    const PointList& list = ListOf<S>(kNearList);
    for (int32_t i = list.Count - 1; i >= 0; --i) {
      const Square t = list.Entries[i];
      if ((own[t] & kMaskThree) || (other[t] & kMaskThree)) continue;
      if (TryListMove<S>(frame, t)) return frame.result;
    }
  }
  // The opponent's near points.
  {
    const PointList& list = ListOf<O>(kNearList);
    for (int32_t i = list.Count - 1; i >= 0; --i) {
      const Square t = list.Entries[i];
      if ((own[t] & kMaskNear) || (other[t] & kMaskThree)) continue;
      if (TryListMove<S>(frame, t)) return frame.result;
    }
  }
  return frame.best;
}

}  // namespace

void Engine::CompactPointList(PointList& list) {
  // A stable filter: the same result as removing the occupied entries one by one from the back.
  int32_t kept = 0;
  for (int32_t i = 0; i < list.Count; ++i) {
    const Square s = list.Entries[i];
    if (SearchBoard[s] == kEmpty) list.Entries[kept++] = s;
  }
  list.Count = kept;
}

Square Engine::SearchRoot() {
  StopRequested = 0;
  for (int side = 0; side < 2; ++side) {
    // The open-four lists stay as they are: the threat test finds past stones' entries in them
    // by their saved list ends.
    for (int kind : {kNearList, kThreeList, kFourList, kFiveList}) {
      CompactPointList(Lists[side * kListKinds + kind]);
    }
  }
  for (auto& slots : Killers) slots.fill(0);
  NodeCount = 0;
  SearchPly = 0;
  DepthLimit = 3;
  PrincipalVariation[0][0] = 0;
  SearchScore = 0;

  Searcher searcher(*this);
  for (;;) {
    int32_t s = searcher.Iterate(SearchWindow.Low, SearchWindow.High);
    if (StopRequested) return -1;
    if (!searcher.DeadlineHit()) {
      if (s <= SearchWindow.Low) {
        s = searcher.Iterate(-kWidest, s + 1);
      } else if (s >= SearchWindow.High) {
        s = searcher.Iterate(s - 1, kWidest);
      }
      if (StopRequested) return -1;
    }
    if (searcher.DeadlineHit()) {
      // Cut short inside an iteration: the last completed one answers, or else the best root
      // move the first one had found.
      return searcher.lastCompleted != 0 ? searcher.lastCompleted : PrincipalVariation[0][0];
    }
    searcher.lastCompleted = PrincipalVariation[0][0];
    SearchScore = s;
    ++DepthLimit;
    if (DepthLimit - QuietLimit > 4) ++QuietLimit;
    if (DepthLimit > TargetDepth || NodeCount > NodeBudget || s > kDecided || s < -kDecided ||
        searcher.DeadlinePassed()) {
      return PrincipalVariation[0][0];
    }
    SearchWindow = {s - kAspiration, s + kAspiration};
  }
}

}  // namespace olvar
