// Line entries: the per-index entries derived from the pattern tables at load agree with the tables
// they replace in move making.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/line_entries.h"
#include "engine/line_index.h"
#include "engine/position.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::MakeReadyPosition;

// LineIndex of a line written as ten cells s-5d .. s-1d, s+1d .. s+5d: '.' empty, 'x' own,
// 'o' opponent, '#' off the board (blanks ignored).
uint32_t IndexOf(const std::string& line) {
  uint32_t index = 0;
  for (const char c : line) {
    if (c == ' ') continue;
    index = index << 2 | (c == 'x' ? 3u : c == 'o' ? 2u : c == '#' ? 1u : 0u);
  }
  return index;
}

TEST(LineEntries, ScanReachPassesOwnStonesAndStopsAtOpponentOrEdge) {
  // Bits 0-4 the cells s+1d .. s+5d, bits 5-9 the cells s-1d .. s-5d.
  const struct {
    const char* line;
    uint32_t reach;
  } cases[] = {
      {". . . . .  . . . . .", 0x3FF},
      {". . . . x  x . . . .", 0x3DE},  // own stones next to the centre are passed, not listed
      {". . . . o  . . o . .", 0x003},  // an opponent stone ends its side at once
      {"# . . . .  . x # . .", 0x1E1},  // off the board ends a side; the backward edge at -5
      {"x x x x x  x x x x x", 0x000},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanReach(IndexOf(c.line)), c.reach) << c.line;
}

TEST(LineEntries, EveryEntryAgreesWithItsTables) {
  const EngineTables& tables = *testing::SharedTables();
  const uint8_t* dict[5];
  for (int i = 0; i < 5; ++i) dict[i] = tables.Table(i);
  const RuleTables renju = tables.ForRule(Rule::kRenju);
  const RuleTables gomoku = tables.ForRule(Rule::kGomoku);
  EXPECT_EQ(gomoku.WhiteLineEntries, gomoku.BlackLineEntries);
  const struct {
    Rule rule;
    const uint32_t* entries;
    const uint8_t* value;
    const uint8_t* shape;
  } sets[] = {
      {Rule::kRenju, renju.BlackLineEntries, dict[0], dict[3]},
      {Rule::kRenju, renju.WhiteLineEntries, dict[1], dict[4]},
      {Rule::kGomoku, gomoku.BlackLineEntries, dict[2], dict[4]},
  };
  for (const auto& set : sets) {
    const uint32_t* entries = set.entries;
    const uint32_t* scanWords = tables.ForRule(set.rule).ScanWords;
    int wrong = 0;
    for (uint32_t index = 0; index < kLineIndexCount && wrong < 5; ++index) {
      const uint32_t entry = entries[index];
      const uint8_t q = set.shape[index];
      const uint32_t number = entry >> 16;
      const bool ok = (entry & 0xFF) == set.value[index] && uint8_t(entry >> 8) == q &&
                      (IsScannedClass(q) ? number != kNoScanWord &&
                                               scanWords[number] ==
                                                   BuildScanWord(set.shape, index, ScanReach(index))
                                         : number == kNoScanWord);
      if (!ok) {
        ++wrong;
        ADD_FAILURE() << RuleName(set.rule) << " index 0x" << std::hex << index << " entry 0x"
                      << entry;
      }
    }
  }
}

TEST(LineEntries, ReleasedWithTheTables) {
  EngineTables tables;
  ASSERT_EQ(tables.AllocateTables(), 1);
  for (int i = 0; i < kTableBufferCount; ++i) {
    const auto& generated = testing::GeneratedTables()[i];
    std::copy(generated.begin(), generated.end(), tables.TableBuffer(i));
  }
  tables.MarkTablesReady();
  ASSERT_TRUE(tables.HasTables());
  Position position(&tables);
  position.SelectRuleTables(Rule::kGomoku);
  EXPECT_NE(position.ActiveTables().BlackLineEntries, nullptr);
  EXPECT_TRUE(position.HasTables());
  tables.ReleaseTables();
  EXPECT_EQ(tables.DerivedLineEntries(), nullptr);
  position.SelectRuleTables(Rule::kGomoku);
  EXPECT_EQ(position.ActiveTables().BlackLineEntries, nullptr);
  EXPECT_EQ(position.ActiveTables().WhiteLineEntries, nullptr);
  EXPECT_EQ(position.ActiveTables().ScanWords, nullptr);
  EXPECT_FALSE(position.HasTables());
}

}  // namespace
}  // namespace olvar
