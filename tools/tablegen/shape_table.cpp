// The ShapeTable of a rule: what the mover's stone on the centre makes in one line.
#include <cstdlib>

#include "engine/shape_class.h"
#include "tools/tablegen/line_fields.h"
#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {
namespace {

constexpr uint8_t kUnclassified = 0xFF;  // no ShapeClass has this value

// Classifies lines by the rule of the game with a memo over all cut indexes. Every child has
// one own stone more than its parent and the blocked line one empty cell fewer, so the
// recursion ends (at most ten levels deep).
class ShapeClassifier {
 public:
  explicit ShapeClassifier(LineRule rule) : rule_(rule), memo_(kLineIndexCount, kUnclassified) {}

  // The ShapeClass of a line whose centre holds the mover's stone.
  uint8_t Classify(uint32_t index) {
    index = CutBeyondOffBoard(index);
    uint8_t& known = memo_[index];
    if (known == kUnclassified) known = ClassifyCut(index);
    return known;
  }

 private:
  // Length of the run of own stones through the centre.
  static int RunThroughCentre(uint32_t index) {
    int run = 1;
    for (int k = 1; k <= 5 && CellAt(index, k) == kOwnCell; ++k) ++run;
    for (int k = -1; k >= -5 && CellAt(index, k) == kOwnCell; --k) ++run;
    return run;
  }

  uint8_t ClassifyCut(uint32_t index) {
    const int run = RunThroughCentre(index);
    if (rule_ == LineRule::Free && run >= 5) return kFiveClass;
    if (rule_ == LineRule::RenjuBlack && run == 5) return kFiveClass;
    if (rule_ == LineRule::RenjuBlack && run >= 6) return kOverlineClass;

    uint8_t child[10];
    int five_cells = 0;
    int first_five = 0, last_five = 0;
    for (int i = 0; i < 10; ++i) {
      const int k = kCellOffsets[i];
      child[i] = 0;
      if (CellAt(index, k) != kEmptyCell) continue;
      child[i] = Classify(WithCell(index, k, kOwnCell));
      if (child[i] == kFiveClass) {
        if (five_cells == 0) first_five = k;
        last_five = k;
        ++five_cells;
      }
    }

    if (five_cells >= 2) {
      if (rule_ == LineRule::Free) return kOpenFourClass;
      // Under the Renju-Black rule only the straight four counts as open; any other pair of
      // five cells is two fours in one line.
      return five_cells == 2 && last_five - first_five == 5 ? kOpenFourClass : kOverlineClass;
    }
    if (five_cells == 1) {
      return uint8_t(kFourClass + Classify(WithCell(index, first_five, kOpponentCell)));
    }

    int opens = 0, open_threes = 0, threes = 0, fours = 0;
    for (uint8_t k : child) {
      if (k == kOpenFourClass) ++opens;
      if (k == 0x50) ++open_threes;
      if (k >= 0x30 && k <= 0x5F) ++threes;
      if (k >= kFourClass && k < kOpenFourClass) ++fours;
    }
    if (opens >= 2) return 0x50;
    if (opens == 1) return uint8_t(0x30 + open_threes);
    if (fours >= 1) return fours >= 4 ? 0x18 : uint8_t(0x10 + threes);
    return uint8_t(threes);
  }

  LineRule rule_;
  std::vector<uint8_t> memo_;
};

}  // namespace

Table GenerateShapeTable(LineRule rule) {
  ShapeClassifier classifier(rule);
  Table table(kLineIndexCount);
  for (uint32_t index = 0; index < kLineIndexCount; ++index) {
    table[index] = classifier.Classify(index);
  }
  return table;
}

}  // namespace olvar::tablegen
