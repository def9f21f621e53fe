// The rule a position is played under. The game's option, the brain's protocol and the files each
// have their own numbers for it; each converts in one named place (game/rule_option.h,
// brain/protocol.cpp).
#ifndef OLVAR_ENGINE_RULE_H
#define OLVAR_ENGINE_RULE_H

#include <cstdint>

namespace olvar {

// Gomoku: five or more in a row wins for both sides. Renju: Black may not make a double three, a
// double four or an overline, and only exactly five wins for Black.
enum class Rule : int32_t {
  kGomoku = 0,
  kRenju = 1,
};

// "Renju" or "Gomoku", for messages and benchmarks.
constexpr const char* RuleName(Rule rule) {
  return rule == Rule::kRenju ? "Renju" : "Gomoku";
}

}  // namespace olvar

#endif  // OLVAR_ENGINE_RULE_H
