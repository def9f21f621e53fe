// The composed value tables DICT1..DICT3, and the properties every one of the five tables has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/tablegen/line_text.h"
#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {
namespace {

// A generated table with its resource name, for messages.
struct NamedTable {
  // Used for the failure messages and as the suffix of the test names.
  const char* name;
  // A function and not the table itself, so listing a table as a test parameter does not generate
  // it; that happens at the first call.
  const Table& (*table)();
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const NamedTable& t, std::ostream* os) {
  *os << t.name;
}

// The function-local static generates the table once, on the first call, and every later test
// shares it. The other DictN functions work the same way.
const Table& Dict4() {
  static const Table table = GenerateShapeTable(LineRule::RenjuBlack);
  return table;
}
const Table& Dict5() {
  static const Table table = GenerateShapeTable(LineRule::Free);
  return table;
}

// Reads the two-bit code of the cell k steps from the move, for k from -5 to -1 and 1 to 5. Cell
// -5 is in bits 18-19, -1 in bits 10-11, 1 in bits 8-9 and 5 in bits 0-1. The move's own cell is
// not stored, so k must not be 0, which would read cell -1.
int Cell(uint32_t index, int k) {
  return (index >> (k < 0 ? 8 - 2 * k : 10 - 2 * k)) & 3;
}
// Clears the old code before setting the new one; code must be 0 to 3 or it would spill into the
// neighbouring cell.
uint32_t SetCell(uint32_t index, int k, int code) {
  const int shift = k < 0 ? 8 - 2 * k : 10 - 2 * k;
  return (index & ~(3u << shift)) | (uint32_t(code) << shift);
}

// The first rule applies to the side that moves, the x stones in the rows below, and the second to
// the o stones. In those rows DICT1 therefore departs from DICT3 only on lines with x, and DICT2
// only on lines with o.
const Table& Dict1() {
  static const Table table = GenerateValueTable(LineRule::RenjuBlack, LineRule::Free);
  return table;
}
const Table& Dict2() {
  static const Table table = GenerateValueTable(LineRule::Free, LineRule::RenjuBlack);
  return table;
}
const Table& Dict3() {
  static const Table table = GenerateValueTable(LineRule::Free, LineRule::Free);
  return table;
}

// A line and its entries in DICT1..DICT5.
struct ReferenceRow {
  // Eleven cells with the move * in the middle, in the form that ParseLineText reads.
  const char* line;
  int dict1, dict2, dict3, dict4, dict5;
};

void PrintTo(const ReferenceRow& row, std::ostream* os) {
  *os << '"' << row.line << '"';
}

class ReferenceRows : public ::testing::TestWithParam<ReferenceRow> {};

TEST_P(ReferenceRows, HoldInAllFiveTables) {
  const ReferenceRow& row = GetParam();
  const std::optional<uint32_t> index = ParseLineText(row.line);
  // Stops here if the text does not parse, since the lines below dereference the index.
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(int(Dict1()[*index]), row.dict1);
  EXPECT_EQ(int(Dict2()[*index]), row.dict2);
  EXPECT_EQ(int(Dict3()[*index]), row.dict3);
  EXPECT_EQ(int(Dict4()[*index]), row.dict4);
  EXPECT_EQ(int(Dict5()[*index]), row.dict5);
}

// The first three numbers are values and the last two are shape bytes. The line with x x * x x x
// would make six in a row: DICT1 gives 0 where DICT2 and DICT3 give 210, and the shape byte is
// 0xE0 under the Renju rule but 0xC0 under the free one.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReferenceRows,
    ::testing::Values(ReferenceRow{". . . . . * . . . . .", 52, 52, 52, 0x00, 0x00},
                      ReferenceRow{". . . . . * # . . . .", 40, 40, 40, 0x00, 0x00},
                      ReferenceRow{". . . . . * . . # . .", 48, 48, 48, 0x00, 0x00},
                      ReferenceRow{". . . . . * x . . . .", 90, 90, 90, 0x04, 0x04},
                      ReferenceRow{". . . . . * . x . . .", 77, 86, 86, 0x03, 0x03},
                      ReferenceRow{". . . . . * . . x . .", 69, 74, 74, 0x02, 0x02},
                      ReferenceRow{". . . . . * . . . x .", 51, 53, 53, 0x00, 0x00},
                      ReferenceRow{". . . . . * x x . . .", 100, 100, 100, 0x50, 0x50},
                      ReferenceRow{". . . . . * x . x . .", 80, 103, 103, 0x30, 0x32},
                      ReferenceRow{". . . . . * x x x . .", 208, 208, 208, 0xA0, 0xA0},
                      ReferenceRow{". . . . x * x x . . .", 243, 222, 222, 0xA0, 0xA0},
                      ReferenceRow{". . . . . * x x x # .", 90, 90, 90, 0x80, 0x80},
                      ReferenceRow{". . . . . * x x . x .", 105, 75, 75, 0x90, 0x90},
                      ReferenceRow{". . . . . * x . x x .", 58, 49, 49, 0x80, 0x80},
                      ReferenceRow{". . . . . * x x x x .", 72, 72, 72, 0xC0, 0xC0},
                      ReferenceRow{". . . . x * x x x . .", 210, 210, 210, 0xC0, 0xC0},
                      ReferenceRow{". . . x x * x x x . .", 0, 210, 210, 0xE0, 0xC0},
                      ReferenceRow{". . x . x * x . x . .", 0, 213, 213, 0xE0, 0xA0},
                      ReferenceRow{". . . x . * . x . . .", 72, 132, 132, 0x10, 0x14},
                      ReferenceRow{". . . . # * x x x # .", 40, 40, 40, 0x00, 0x00},
                      ReferenceRow{". . . . . * o . . . .", 50, 50, 50, 0x00, 0x00},
                      ReferenceRow{". . . . . * . o . . .", 54, 54, 54, 0x00, 0x00},
                      ReferenceRow{". . . . . * o o . . .", 91, 91, 91, 0x00, 0x00},
                      ReferenceRow{". . . . . * o o o . .", 110, 110, 110, 0x00, 0x00},
                      ReferenceRow{". . . . . * o o o # .", 90, 90, 90, 0x00, 0x00},
                      ReferenceRow{". . . . . * o o o o .", 228, 228, 228, 0x00, 0x00},
                      ReferenceRow{". . . . o * o o o . .", 140, 140, 140, 0x00, 0x00},
                      ReferenceRow{". . . o o * o o o . .", 131, 40, 131, 0x00, 0x00},
                      ReferenceRow{". . . . . * x x x x x", 0, 40, 40, 0xE0, 0xC0},
                      ReferenceRow{". . . . . * x x x x #", 255, 255, 255, 0xC0, 0xC0},
                      ReferenceRow{". . . . x * x x x . #", 255, 255, 255, 0xC0, 0xC0},
                      ReferenceRow{". . . . x * x x x . x", 255, 72, 72, 0xC0, 0xC0},
                      ReferenceRow{". . x . x * x x x . .", 207, 210, 210, 0xC0, 0xC0},
                      ReferenceRow{". . . . . * x x x . x", 0, 178, 178, 0x80, 0xA0},
                      ReferenceRow{". . . . x * . x x x .", 0, 49, 49, 0x00, 0x80},
                      ReferenceRow{". . . . . * . . x x x", 0, 46, 46, 0x00, 0x10}));

// Both rules free: no move falls more than five points below neutral.
TEST(ValueRange, BothRulesFreeStaysFrom35) {
  // Both ends are compared for equality, so the test also fails if the extremes 35 and 255 are no
  // longer reached.
  const Table& table = Dict3();
  EXPECT_EQ(*std::min_element(table.begin(), table.end()), 35);
  EXPECT_EQ(*std::max_element(table.begin(), table.end()), 255);
}

// Only a Renju-Black mover can spoil its own line down to nothing.
TEST(ValueRange, ZeroOnlyWhereARenjuRuleTakesPart) {
  // The two tables differ only in the first rule given to GenerateValueTable, so the zeros in
  // DICT1 come from that rule.
  EXPECT_GT(std::count(Dict1().begin(), Dict1().end(), 0), 0);
  EXPECT_EQ(std::count(Dict3().begin(), Dict3().end(), 0), 0);
}

// Each property below runs once for every table, as a separate test.
class EveryTable : public ::testing::TestWithParam<NamedTable> {};

// Reading the line the other way round changes no entry.
TEST_P(EveryTable, IsUnchangedByMirroringTheLine) {
  const Table& table = GetParam().table();
  int differences = 0;
  for (uint32_t index = 0; index < table.size(); ++index) {
    uint32_t mirrored = 0;
    for (int k = 1; k <= 5; ++k) {
      // Swaps the cells k and -k for each distance. An index of 2, which has code 2 in cell 5
      // only, becomes 0x80000, with the same code in cell -5.
      mirrored = SetCell(SetCell(mirrored, k, Cell(index, -k)), -k, Cell(index, k));
    }
    // The counter moves only when the entries differ, so the first five are reported and the rest
    // just counted. A pair that differs is met from both sides and counts twice.
    if (table[index] != table[mirrored] && differences++ < 5) {
      ADD_FAILURE() << std::hex << "index 0x" << index << " and its mirror 0x" << mirrored;
    }
  }
  EXPECT_EQ(differences, 0);
}

// Whatever lies beyond an off-board cell changes no entry: every entry equals the entry of the
// line with all those cells off the board.
TEST_P(EveryTable, IgnoresCellsBeyondTheEdge) {
  const Table& table = GetParam().table();
  int differences = 0;
  for (uint32_t index = 0; index < table.size(); ++index) {
    uint32_t cut = index;
    for (int side : {-1, 1}) {
      // Walks outward to the first cell with code 1, the off-board code. If there is none,
      // distance ends at 6 and the next loop changes nothing.
      int distance = 1;
      while (distance <= 5 && Cell(index, side * distance) != 1) ++distance;
      // Starts one cell past the edge that was found. Codes 0 1 2 0 2 in cells 1 to 5 become 0 1 1
      // 1 1, which turns index 0x62 into 0x55.
      for (++distance; distance <= 5; ++distance) cut = SetCell(cut, side * distance, 1);
    }
    if (table[index] != table[cut] && differences++ < 5) {
      ADD_FAILURE() << std::hex << "index 0x" << index << " and its cut line 0x" << cut;
    }
  }
  EXPECT_EQ(differences, 0);
}

// The last argument names each test after its table. GoogleTest requires these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, EveryTable,
                         ::testing::Values(NamedTable{"DICT1", Dict1}, NamedTable{"DICT2", Dict2},
                                           NamedTable{"DICT3", Dict3}, NamedTable{"DICT4", Dict4},
                                           NamedTable{"DICT5", Dict5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace olvar::tablegen
