// The line classifier behind DICT4 (Renju-Black rule) and DICT5 (free rule).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "engine/line_index.h"
#include "tools/tablegen/line_text.h"
#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {
namespace {

const Table& ShapeTableOf(LineRule rule) {
  static const Table free_table = GenerateShapeTable(LineRule::Free);
  static const Table renju_table = GenerateShapeTable(LineRule::RenjuBlack);
  return rule == LineRule::Free ? free_table : renju_table;
}

uint32_t Line(const std::string& text) {
  const std::optional<uint32_t> index = ParseLineText(text);
  EXPECT_TRUE(index.has_value()) << "bad line text: " << text;
  return index.value_or(0);
}

struct ClassCase {
  const char* line;
  uint8_t shape_class;
};

void PrintTo(const ClassCase& c, std::ostream* os) {
  *os << '"' << c.line << '"';
}

class FreeRuleClass : public ::testing::TestWithParam<ClassCase> {};
class RenjuBlackRuleClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(FreeRuleClass, MatchesTheRule) {
  EXPECT_EQ(int(ShapeTableOf(LineRule::Free)[Line(GetParam().line)]), GetParam().shape_class);
}

TEST_P(RenjuBlackRuleClass, MatchesTheRule) {
  EXPECT_EQ(int(ShapeTableOf(LineRule::RenjuBlack)[Line(GetParam().line)]), GetParam().shape_class);
}

// One line case a row.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, FreeRuleClass,
    ::testing::Values(
        ClassCase{". . . . . * . . . . .", 0x00},  // nothing at all
        ClassCase{". . . . . * x . . . .", 0x04},  // twos by the number of three cells
        ClassCase{". . . . . * . x . . .", 0x03},
        ClassCase{". . . . . * . . x . .", 0x02},
        ClassCase{". . . . . * . . . x .", 0x00},
        ClassCase{". . . . . * . . x x .", 0x10},  // blocked threes
        ClassCase{". . . . . * . x . x .", 0x12},
        ClassCase{". . . x . * . x . . .", 0x14},
        ClassCase{". . x . . * x . . x .", 0x18},
        ClassCase{". . . . . * . x x . .", 0x30},  // threes
        ClassCase{". . . . . * x . x . .", 0x32},
        ClassCase{". . . . . * x x . . .", 0x50},
        ClassCase{". . . . . * . x x x .", 0x80},  // fours
        ClassCase{". . . . . * x x . x .", 0x90},
        ClassCase{". . . . x * x x x . x", 0xC0},
        ClassCase{". . x x x * . . . . .", 0xA0},  // four stones, both ends open
        ClassCase{". x . x x * . x . . .", 0xA0},  // two fours in one line are open
        ClassCase{". . . . . * x x x . x", 0xA0},
        ClassCase{"x x x x x * . . . . .", 0xC0},  // six in a row is a five
        ClassCase{". . . x x * x x x . .", 0xC0},
        ClassCase{". . . . # * x x x # .", 0x00},  // no room for five
        ClassCase{". . . . . * x x x # .", 0x80},
        ClassCase{"x x x x # * . . . . .", 0x00},  // stones beyond the edge do not count
        ClassCase{". . . . . * . o x x x", 0x00},
        ClassCase{". . . . . * . . x x x", 0x10}));

INSTANTIATE_TEST_SUITE_P(
    Lines, RenjuBlackRuleClass,
    ::testing::Values(
        ClassCase{". . . . . * . . . . .", 0x00},
        ClassCase{". . . . . * x . . . .", 0x04},
        ClassCase{". . . . . * . x . . .", 0x03},
        ClassCase{". . . . . * . . x . .", 0x02},
        ClassCase{". . . x . * . x . . .", 0x10},  // its open fours would be overlines
        ClassCase{". . . . . * x . . x .", 0x12},
        ClassCase{". . . x . * x . x . .", 0x18},
        ClassCase{". . . . . * x . x . .", 0x30},
        ClassCase{". . . . . * x x . . .", 0x50},
        ClassCase{". . . . . * x x x . x", 0x80},  // one five cell; the other makes six
        ClassCase{". . . . . * x x . x .", 0x90},
        ClassCase{". . x x x * . . . . .", 0xA0},  // the straight four
        ClassCase{". . . . . * x x x x .", 0xC0},
        ClassCase{"x x x x x * . . . . .", 0xE0},  // six in a row
        ClassCase{". . . . . * x x x x x", 0xE0},
        ClassCase{". x . x x * . x . . .", 0xE0},  // two fours in one line
        ClassCase{". . x . x * x . x . .", 0xE0},
        ClassCase{". . . . x * . x x x .", 0x00},  // can only grow into six
        ClassCase{". . . . . * . . x x x", 0x00},
        ClassCase{"x # x x x * . . . . .", 0x80}));  // the edge stops the overline
// clang-format on

// The number of entries of each class in the whole table, as a check of the generator.
TEST(ShapeTableCounts, FreeRule) {
  const std::map<int, int> expected = {{0x00, 895232}, {0x02, 6400}, {0x03, 1120}, {0x04, 208},
                                       {0x10, 59584},  {0x12, 2464}, {0x14, 16},   {0x18, 176},
                                       {0x30, 8928},   {0x32, 384},  {0x50, 1248}, {0x80, 49280},
                                       {0x90, 2144},   {0xA0, 5008}, {0xC0, 16384}};
  std::map<int, int> counted;
  for (uint8_t c : ShapeTableOf(LineRule::Free)) ++counted[c];
  EXPECT_EQ(counted, expected);
}

TEST(ShapeTableCounts, RenjuBlackRule) {
  const std::map<int, int> expected = {{0x00, 923202}, {0x02, 5058},  {0x03, 720},  {0x04, 81},
                                       {0x10, 53010},  {0x12, 180},   {0x18, 198},  {0x30, 6048},
                                       {0x50, 432},    {0x80, 39240}, {0x90, 1206}, {0xA0, 2304},
                                       {0xC0, 11520},  {0xE0, 5377}};
  std::map<int, int> counted;
  for (uint8_t c : ShapeTableOf(LineRule::RenjuBlack)) ++counted[c];
  EXPECT_EQ(counted, expected);
}

// The same physical line seen by White, after the colour normalisation, is Black's line.
TEST(ColourNormalisation, WhiteSeesItsLineAsBlackDoes) {
  // Cells -5..+5 of one physical line, the centre (index 5) being the new stone's Square.
  const std::array<uint8_t, 11> black_line = {0x55, 0x00, 0xFF, 0xAA, 0xFF, 0x00,
                                              0xFF, 0x00, 0xFF, 0xAA, 0x00};
  std::array<uint8_t, 11> white_line = black_line;
  for (uint8_t& cell : white_line) {
    if (cell == 0xFF) {
      cell = 0xAA;
    } else if (cell == 0xAA) {
      cell = 0xFF;
    }
  }
  const uint32_t black_index = BuildLineIndex(black_line.data(), 5, 1);
  const uint32_t white_index = NormaliseColour(BuildLineIndex(white_line.data(), 5, 1));
  EXPECT_EQ(black_index, Line("# . x o x * x . x o ."));
  EXPECT_EQ(white_index, black_index);
  EXPECT_EQ(NormaliseColour(white_index), BuildLineIndex(white_line.data(), 5, 1));
}

}  // namespace
}  // namespace olvar::tablegen
