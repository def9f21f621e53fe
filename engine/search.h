// The search of the six grades: iterative deepening with aspiration windows over a negamax
// alpha-beta node search whose moves come from the point lists that move making keeps.
//
// A Search searches its own copy of the position it is handed, so the caller's position is never
// changed. Its killers and principal variation carry over from one search to the next, as its
// results do until the next one starts.
#ifndef OLVAR_ENGINE_SEARCH_H
#define OLVAR_ENGINE_SEARCH_H

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/position.h"
#include "engine/search_limits.h"

namespace olvar {

constexpr int kMaxSearchPly = 64;

class Search {
 public:
  Search();
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  // Best move for the side to move of `position` within `limits`: a Square; -1 when a stop
  // request ended the search; 0 when there is no candidate. Clears any earlier stop request
  // first. `position` must have its tables.
  Square Run(const Position& position, const SearchLimits& limits);

  // Asks a running search to end (callable from the pump callback, or another thread).
  void RequestStop() { stopRequested_.store(true, std::memory_order_relaxed); }
  // Withdraws a stop request.
  void ClearStopRequest() { stopRequested_.store(false, std::memory_order_relaxed); }
  bool StopRequested() const { return stopRequested_.load(std::memory_order_relaxed); }
  // Called every 8192 nodes to dispatch at most one pending window message; may request a stop.
  void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }

  // Sets the node count to 0 (before a think that may answer without searching).
  void ClearCounters() { nodeCount_ = 0; }
  // Nodes of the last search.
  int64_t NodeCount() const { return nodeCount_; }
  // Score of the last search's last completed iteration, for the side to move.
  int32_t SearchScore() const { return searchScore_; }
  // The depth limit the last search ended with (one past its last completed iteration).
  int32_t FinalDepthLimit() const { return position_.DepthLimit(); }
  // The principal variation found at ply 0 (0-terminated).
  const std::array<Square, kMaxSearchPly>& PrincipalVariation() const { return pv_[0]; }

 private:
  friend class NodeSearch;

  Position position_;
  RootBiasTable rootBias_{};
  std::array<std::array<Square, kMaxSearchPly>, kMaxSearchPly> pv_;
  std::array<std::array<Square, 2>, kMaxSearchPly> killers_;
  int64_t nodeCount_ = 0;
  int32_t searchPly_ = 0;
  int32_t searchScore_ = 0;
  bool followPV_ = false;
  std::atomic<bool> stopRequested_{false};
  std::function<void()> pump_;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_SEARCH_H
