// The limits of one search, handed to it as a value: the think driver fills them from the grade,
// the bench and the tests build their own.
#ifndef OLVAR_ENGINE_SEARCH_LIMITS_H
#define OLVAR_ENGINE_SEARCH_LIMITS_H

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/types.h"

namespace olvar {

// Low and high bound of a search window.
struct SearchBounds {
  int32_t Low = -5000;
  int32_t High = 5000;
};

// A bias per Square added to the score of a root move, from Black's point of view.
using RootBiasTable = std::array<int8_t, kArraySize>;

struct SearchLimits {
  // Iterations go on while the depth limit has not passed this.
  int32_t TargetDepth = 0;
  // No further iteration starts once more nodes than this have been searched.
  int64_t NodeBudget = 0;
  // The first iteration's window.
  SearchBounds Window;
  // The ply from which a side without threats stands pat, at the root.
  int32_t QuietLimit = 2;
  // The near-point budgets of Black and White at the root.
  std::array<int32_t, 2> NearBudget = {2, 2};
  // Added to each root move's score; all zero for an unbiased search.
  RootBiasTable RootBias{};
  // Once this has passed, the root answers with the best move of the last completed iteration.
  std::optional<std::chrono::steady_clock::time_point> Deadline;
  // Under Renju, Black's root moves are judged by the exact rule (engine/renju_judge.h) instead
  // of the tables' flags: a false double three is searched as the move it is, and exactly five
  // wins. Off for the grades, whose search keeps the tables.
  bool ExactRootFouls = false;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_SEARCH_LIMITS_H
