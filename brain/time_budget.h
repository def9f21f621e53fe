// The time limits a Gomocup manager announces with INFO, and the share of them one move may use.
#ifndef OLVAR_BRAIN_TIME_BUDGET_H
#define OLVAR_BRAIN_TIME_BUDGET_H

#include <cstdint>
#include <optional>

namespace olvar::brain {

// The longest limit kept, about eleven and a half days: anything longer means no practical limit,
// and a deadline this far ahead still fits the arithmetic of the clock.
constexpr int64_t kNoPracticalLimitMs = 1'000'000'000;

// Limits in milliseconds as the manager sent them, each between 0 and kNoPracticalLimitMs once
// the protocol has read it; 0 for timeout_turn means "as fast as possible", 0 for timeout_match
// means no match limit. MaxMemory is in bytes, 0 for no limit.
struct TimeSettings {
  int64_t TurnMs = 30000;
  int64_t MatchMs = 0;
  std::optional<int64_t> LeftMs;
  int64_t MaxMemory = 0;
};

// Milliseconds the brain may spend searching one move: the turn limit or, under a match limit, a
// twentieth of the time left, whichever is smaller, less a safety margin (a twentieth of it and
// 20 ms) for the reply to reach the manager. Always at least 1 and at most kNoPracticalLimitMs,
// whatever the settings hold.
int64_t SearchTimeMs(const TimeSettings& times);

// True when the turn limit, not the share of the match's time left, sets SearchTimeMs: time a
// move leaves unused is then lost, not saved for later moves. False for "as fast as possible".
bool TurnLimitBinds(const TimeSettings& times);

// Milliseconds for a move meant to take `fixedMs` (the Master grade's fixed time per move): that
// time when the manager's limits leave room for it, otherwise SearchTimeMs, so that a fixed-time
// move is never late either.
int64_t FixedMoveMs(const TimeSettings& times, int64_t fixedMs);

}  // namespace olvar::brain

#endif  // OLVAR_BRAIN_TIME_BUDGET_H
