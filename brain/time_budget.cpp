#include "brain/time_budget.h"

#include <algorithm>

namespace olvar::brain {

namespace {
// What "as fast as possible" is allowed to take.
constexpr int64_t kFastTurnMs = 100;
// The time left is shared as if this many more moves were still to come.
constexpr int64_t kMovesAhead = 20;
// Fixed part of the margin: process start-up of the reply, scheduling on a busy machine.
constexpr int64_t kFixedMarginMs = 20;

// The share of the match's time left that one move may take; none without a match limit, where
// the time left means nothing.
std::optional<int64_t> MatchShareMs(const TimeSettings& times) {
  if (!times.LeftMs || times.MatchMs <= 0) return std::nullopt;
  return std::max<int64_t>(*times.LeftMs, 0) / kMovesAhead;
}
}  // namespace

int64_t SearchTimeMs(const TimeSettings& times) {
  int64_t budget = times.TurnMs > 0 ? times.TurnMs : kFastTurnMs;
  if (const auto share = MatchShareMs(times)) budget = std::min(budget, *share);
  // The search looks at the clock only now and then and may run a little past its deadline.
  const int64_t margin = kFixedMarginMs + budget / 20;
  return std::clamp<int64_t>(budget - margin, 1, kNoPracticalLimitMs);
}

bool TurnLimitBinds(const TimeSettings& times) {
  if (times.TurnMs <= 0) return false;
  const auto share = MatchShareMs(times);
  return !share || times.TurnMs <= *share;
}

int64_t FixedMoveMs(const TimeSettings& times, int64_t fixedMs) {
  return std::min(fixedMs, SearchTimeMs(times));
}

}  // namespace olvar::brain
