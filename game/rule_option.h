// The game's rule option, RuleSet: 0 Renju, 1 Gomoku (the numbers the window's option cycles
// through), converted to the engine's Rule in this one place.
#ifndef OLVAR_GAME_RULE_OPTION_H
#define OLVAR_GAME_RULE_OPTION_H

#include <cstdint>

#include "engine/rule.h"

namespace olvar {

constexpr int32_t kRenjuOption = 0;
constexpr int32_t kGomokuOption = 1;

// The rule of RuleSet value `ruleSet`: Renju for 0, Gomoku for any other value.
constexpr Rule RuleOfOption(int32_t ruleSet) {
  return ruleSet == kRenjuOption ? Rule::kRenju : Rule::kGomoku;
}

}  // namespace olvar

#endif  // OLVAR_GAME_RULE_OPTION_H
