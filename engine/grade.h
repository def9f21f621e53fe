// The grades of play: each is a depth factor and a randomness for the think driver. The one table
// below serves the game, the window, the brain, the benches and the tests.
#ifndef OLVAR_ENGINE_GRADE_H
#define OLVAR_ENGINE_GRADE_H

#include <array>
#include <optional>
#include <string_view>

namespace olvar {

// The think driver's two parameters: the depth factor sets the target depth (factor + 6) and the
// node budget (factor^2 * 50,000 + 20,000); the randomness (0..8) spreads the root bias.
struct Grade {
  const char* Name;
  int DepthFactor;
  int Randomness;
};

// Monkpig .. Domini, weakest first; the index is the grade's number in the selector.
constexpr std::array<Grade, 6> kGrades = {{
    {"Monkpig", 1, 1},
    {"Monk", 1, 3},
    {"Monkey", 2, 6},
    {"Monktang", 3, 3},
    {"Monkru", 4, 1},
    {"Domini", 9, 2},
}};

// Timed play: the strongest grade's randomness with a deeper target and a larger node budget
// (target depth 21, 11,270,000 nodes), so that the clock, not the grade's limits, ends the search.
constexpr Grade kFullStrength = {"Full strength", 15, 2};

// The grade of index `index`, or the weakest one for an index out of range.
constexpr const Grade& GradeAt(int index) {
  return index >= 0 && index < int(kGrades.size()) ? kGrades[index] : kGrades[0];
}

// The seventh grade, beyond the table: the master search for a fixed time per move
// (engine/master_search.h).
constexpr const char* kMasterGradeName = "Master";

// True when the two names are the same but for letter case.
constexpr bool SameGradeName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  bool same = a.size() == b.size();
  for (size_t i = 0; same && i < a.size(); ++i) same = lower(a[i]) == lower(b[i]);
  return same;
}

// The grade called `name` (letter case ignored), or nothing.
constexpr std::optional<Grade> GradeNamed(std::string_view name) {
  for (const Grade& grade : kGrades) {
    if (SameGradeName(name, grade.Name)) return grade;
  }
  return std::nullopt;
}

}  // namespace olvar

#endif  // OLVAR_ENGINE_GRADE_H
