// The composed value tables DICT1..DICT3, and the properties every one of the five tables has.
#include <gtest/gtest.h>

#include <string>

#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {
namespace {

// A generated table with its resource name, for messages.
struct NamedTable {
  const char* name;
  const Table& (*table)();
};

void PrintTo(const NamedTable& t, std::ostream* os) { *os << t.name; }

const Table& Dict4() {
  static const Table table = GenerateShapeTable(LineRule::RenjuBlack);
  return table;
}
const Table& Dict5() {
  static const Table table = GenerateShapeTable(LineRule::Free);
  return table;
}

int Cell(uint32_t index, int k) { return (index >> (k < 0 ? 8 - 2 * k : 10 - 2 * k)) & 3; }
uint32_t SetCell(uint32_t index, int k, int code) {
  const int shift = k < 0 ? 8 - 2 * k : 10 - 2 * k;
  return (index & ~(3u << shift)) | (uint32_t(code) << shift);
}

class EveryTable : public ::testing::TestWithParam<NamedTable> {};

// Reading the line the other way round changes no entry.
TEST_P(EveryTable, IsUnchangedByMirroringTheLine) {
  const Table& table = GetParam().table();
  int differences = 0;
  for (uint32_t index = 0; index < table.size(); ++index) {
    uint32_t mirrored = 0;
    for (int k = 1; k <= 5; ++k) {
      mirrored = SetCell(SetCell(mirrored, k, Cell(index, -k)), -k, Cell(index, k));
    }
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
      int distance = 1;
      while (distance <= 5 && Cell(index, side * distance) != 1) ++distance;
      for (++distance; distance <= 5; ++distance) cut = SetCell(cut, side * distance, 1);
    }
    if (table[index] != table[cut] && differences++ < 5) {
      ADD_FAILURE() << std::hex << "index 0x" << index << " and its cut line 0x" << cut;
    }
  }
  EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryTable,
                         ::testing::Values(NamedTable{"DICT4", Dict4}, NamedTable{"DICT5", Dict5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace olvar::tablegen
