// The master search: the brain's timed play and the Master grade. A principal-variation search with
// iterative deepening and aspiration windows, a transposition table, killers and history,
// reductions of quiet late moves (deeper where a cutoff is expected) and a narrow width off the
// main line (beyond it a few of the mover's threats), a ply less for a node without a table move, a
// singular extension of the table's move, forced replies (the block of a five, near the root the
// answers to an open three) searched without using up depth, and a quiescence of fours and of the
// answers to open threes. At the root the solvers of engine/threat_search.h look for the mover's
// win by fours, then by threes and fours, and after the search check the chosen move against the
// opponent's win by threats. Moves are the points within two steps of a stone, ordered by what a
// stone there would be worth to either side in the value tables; the evaluation weighs what a stone
// of either side would make at every empty point (engine/point_shapes.h), the mover's points above
// the opponent's.
//
// Independent of the grades' search (engine/search.h): it shares only the position and tables.
#ifndef OLVAR_ENGINE_MASTER_SEARCH_H
#define OLVAR_ENGINE_MASTER_SEARCH_H

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/keyed_position.h"
#include "engine/master_tuning.h"
#include "engine/position.h"
#include "engine/threat_search.h"
#include "engine/transposition_table.h"

namespace olvar {

// How long a master search may run.
struct MasterLimits {
  using Clock = std::chrono::steady_clock;
  // When the move was asked for; times count from here.
  Clock::time_point Start = Clock::now();
  // The search answers by this time at the latest (an iteration in flight is cut short).
  std::optional<Clock::time_point> Deadline;
  // No new iteration starts once this much of the time to the deadline has gone (0..1): the next
  // one would most likely not finish.
  double NewIterationShare = 0.8;
  int MaxDepth = 40;
  // No new iteration starts past this many nodes.
  int64_t NodeBudget = INT64_MAX;
};

// The Master grade's fixed time per move, in milliseconds.
constexpr int64_t kMasterMoveMs = 2000;

class MasterSearch {
 public:
  // A search with a transposition table of `megabytes` MB.
  explicit MasterSearch(size_t megabytes = 64);
  MasterSearch(const MasterSearch&) = delete;
  MasterSearch& operator=(const MasterSearch&) = delete;

  // Resizes (and empties) the transposition table.
  void SetMemory(size_t megabytes) { table_.Resize(megabytes); }
  // Forgets what earlier searches learnt (a new game).
  void NewGame();
  // Searches positions under `rule` with `tuning`'s values from the next Run on (the rule's
  // DefaultTuning until set).
  void SetTuning(Rule rule, const MasterTuning& tuning) {
    tunings_[static_cast<int>(rule)] = tuning;
  }

  // The best move for the side to move of `game` (its SearchBoard), within `limits`: a board
  // Square, 0 when there is no legal point, -1 when a stop request ended the search (an earlier
  // request is cleared first). Under Renju Black's moves are judged by the exact rule. `game`
  // must have its tables and is not changed.
  Square Run(const Position& game, const MasterLimits& limits);

  void RequestStop() { stop_.store(true, std::memory_order_relaxed); }
  void ClearStopRequest() { stop_.store(false, std::memory_order_relaxed); }
  bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }
  // Called every 8192 nodes to dispatch a pending window message; may request a stop.
  void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }

  int64_t NodeCount() const { return nodes_; }
  // The last completed iteration's depth and score (for the side to move).
  int CompletedDepth() const { return completedDepth_; }
  int32_t LastScore() const { return lastScore_; }

 private:
  struct MoveList {
    std::array<Square, kBoardPoints> Moves;
    std::array<int32_t, kBoardPoints> Keys;
    int Count = 0;
    // Drops the moves from `first` on for which keep(move, key) is false; the rest keep their
    // order.
    template <typename Keep>
    void KeepFrom(int first, Keep keep) {
      int count = first;
      for (int i = first; i < Count; ++i) {
        if (!keep(Moves[i], Keys[i])) continue;
        Moves[count] = Moves[i];
        Keys[count] = Keys[i];
        ++count;
      }
      Count = count;
    }
  };

  // Run without the stop's answer.
  Square SearchMove(const Position& game, const MasterLimits& limits);
  // `moverLacksVcf`: the parent found no win by fours for this node's mover, even had it passed;
  // the mover's own search for one is then skipped (under Gomoku a stone of the other side never
  // gives him one).
  // `excluded`: a move left out, for the test of whether the table's move is singular; such a
  // node neither reads the table's value nor stores its own, and answers with its best score
  // (alpha when it has no move).
  int32_t Node(int depth, int32_t alpha, int32_t beta, int ply, bool pvNode,
               bool moverLacksVcf = false, Square excluded = 0);
  // The value of a position past the search's depth: fives and fours are settled, the answers
  // to an open three searched, and otherwise the mover stands on the evaluation unless he wins
  // by fours.
  int32_t Quiesce(int32_t alpha, int32_t beta, int ply, int qdepth);
  // Quiesce for a position already counted and found undecided, with no five to block
  // (`moverLacksVcf` as for Node).
  int32_t QuietLeaf(int32_t alpha, int32_t beta, int ply, int qdepth, bool moverLacksVcf);
  // The forced value of the node when the rules of fives and open fours decide it, or under
  // Gomoku a point of two threats against an opponent who cannot make a four: sets `value` and
  // returns true; otherwise returns false and puts the opponent's one five point (or 0) in
  // `block`.
  bool DecidedNode(int ply, int32_t& value, Square& block);
  // The node's moves but `skip`, with their ordering keys, unsorted: when `threatened` (the
  // opponent has an open three) only the answers to it.
  void GenerateMoves(MoveList& list, bool threatened, Square ttMove, int ply, Square skip = 0);
  // The ordering key of the empty point t for the side to move: what a stone there is worth to
  // both sides, its history, and bonuses for the table's move and the killers of `ply`.
  int32_t OrderingKey(Square t, Square ttMove, int ply) const;
  // Adds the empty point t (not `skip`, not yet listed) to `list` with its ordering key.
  void AddMove(MoveList& list, Square t, Square ttMove, int ply, Square skip);
  // The moves against the opponent's win by fours proven on `zone`: its points and every four
  // point of either side.
  void GenerateDefences(MoveList& list, const ThreatZone& zone, Square ttMove, int ply,
                        Square skip);
  // Brings the best-keyed move of entries i.. to entry i.
  static void PickNext(MoveList& list, int i);
  // True when `colour` has an empty point that makes an open four now.
  bool HasOpenFourPoint(int colour, Square* point);
  // The solver's answer whether the side to move wins by at most `fours` fours within `budget`
  // nodes (filling `zone` when asked), its nodes counted. Under Gomoku a side with no point
  // that makes a four is answered from the point shapes at once, as one node.
  bool MoverWinsByFours(int fours, int64_t budget, ThreatZone* zone);
  int32_t Evaluate() const;
  // What the root knows of the opponent's win by threats: none (given the move he has none),
  // or he has one and the root moves that still lose to it were dropped, all or some checked.
  enum class RootThreat { kNone, kAllChecked, kPartlyChecked };
  // Drops the root moves after which the opponent wins by threats, when he has such a win given
  // the move: in the roots' order, while a share of the time lasts; unchecked moves stay. When
  // every move loses all stay.
  RootThreat KeepDefences(MoveList& roots, const MasterLimits& limits);
  // `chosen`, unless the opponent then wins by threats: the first root move after which he does
  // not, among the first few in `roots`' order, as long as time allows; `chosen` when none is.
  Square Defended(MoveList& roots, Square chosen, const MasterLimits& limits);
  // True when `share` (0..1) of the time from the start to the deadline has gone.
  bool SpentShare(const MasterLimits& limits, double share) const;
  void Poll();
  bool Aborted() const { return aborted_; }

  std::array<MasterTuning, 2> tunings_ = {DefaultTuning(Rule::kGomoku),
                                          DefaultTuning(Rule::kRenju)};
  const MasterTuning* tuning_ = &tunings_[0];  // the running search's rule's
  KeyedPosition kp_;
  TranspositionTable table_;
  ThreatSearch threats_;
  std::array<std::array<Square, 2>, 128> killers_{};
  std::array<std::array<int32_t, kArraySize>, 2> history_{};
  // Whether the node at each ply is expected to fail high: set by its parent before the call (a
  // zero-window search of a late move is, the first move of such a node is not, and so on).
  std::array<bool, 128> cutExpected_{};
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  int64_t nodes_ = 0;
  int64_t solverNodes_ = 0;  // the solvers' nodes, for their polls
  int64_t nodeBudget_ = INT64_MAX;
  int completedDepth_ = 0;
  int rootDepth_ = 0;
  int32_t lastScore_ = 0;
  bool aborted_ = false;
  std::atomic<bool> stop_{false};
  std::function<void()> pump_;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_MASTER_SEARCH_H
