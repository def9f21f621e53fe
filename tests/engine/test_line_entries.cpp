// Line entries: the per-index entries derived from the pattern tables at load agree with the tables
// they replace in move making.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/line_entries.h"
#include "engine/line_index.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::MakeReadyEngine;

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
  auto engine = MakeReadyEngine(1);
  const uint8_t* dict[5];
  for (int i = 0; i < 5; ++i) dict[i] = engine->TableBuffer(i);
  const struct {
    int rule;
    const uint32_t* entries;
    const uint8_t* value;
    const uint8_t* shape;
  } sets[] = {
      {1, engine->BlackLineEntries, dict[0], dict[3]},
      {1, engine->WhiteLineEntries, dict[1], dict[4]},
      {0, nullptr, dict[2], dict[4]},
  };
  for (const auto& set : sets) {
    engine->SelectRuleTables(set.rule);
    const uint32_t* entries = set.entries != nullptr ? set.entries : engine->BlackLineEntries;
    if (set.rule == 0) {
      EXPECT_EQ(engine->WhiteLineEntries, entries);
    }
    int wrong = 0;
    for (uint32_t index = 0; index < kLineIndexCount && wrong < 5; ++index) {
      const uint32_t entry = entries[index];
      const uint8_t q = set.shape[index];
      const uint32_t number = entry >> 16;
      const bool ok = (entry & 0xFF) == set.value[index] && uint8_t(entry >> 8) == q &&
                      (IsScannedClass(q) ? number != kNoScanWord &&
                                               engine->ScanWords[number] ==
                                                   BuildScanWord(set.shape, index, ScanReach(index))
                                         : number == kNoScanWord);
      if (!ok) {
        ++wrong;
        ADD_FAILURE() << "rule " << set.rule << " index 0x" << std::hex << index << " entry 0x"
                      << entry;
      }
    }
  }
}

TEST(LineEntries, ReleasedWithTheTables) {
  auto engine = MakeReadyEngine(0);
  EXPECT_NE(engine->BlackLineEntries, nullptr);
  engine->ReleaseTables();
  EXPECT_EQ(engine->BlackLineEntries, nullptr);
  EXPECT_EQ(engine->WhiteLineEntries, nullptr);
  EXPECT_EQ(engine->ScanWords, nullptr);
  EXPECT_FALSE(engine->HasTables());
}

}  // namespace
}  // namespace olvar
