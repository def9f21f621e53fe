// The think driver: the computer's move for the side to move of a game position. The first
// moves follow fixed random rules, the opening book answers under Renju, and otherwise the search
// runs with the limits and the root bias of the grade.
#ifndef OLVAR_ENGINE_THINK_H
#define OLVAR_ENGINE_THINK_H

#include <chrono>
#include <optional>

#include "engine/grade.h"
#include "engine/position.h"
#include "engine/random_source.h"
#include "engine/search.h"
#include "engine/search_limits.h"

namespace olvar {

// The limits the think driver gives the search for `grade` with the side to move of `game`
// (its last stone decides the target depth), before the root bias.
SearchLimits GradeLimits(const Position& game, const Grade& grade);

// The move for the side to move of `game` at `grade`: a board Square, -1 when a stop request
// ended the search, 0 when there is no candidate. -1 and 0 are "no move": callers never play
// them. `game` is not changed; the search runs on its own copy. With a deadline the search
// answers with its best move so far once the deadline has passed; with exactRootFouls Black's
// root moves are judged by the exact Renju rule (SearchLimits::ExactRootFouls).
Square Think(const Position& game, const Grade& grade, Search& search, RandomSource& random,
             std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt,
             bool exactRootFouls = false);

}  // namespace olvar

#endif  // OLVAR_ENGINE_THINK_H
