// Loading the six packed tables into an engine: the embedded streams, damaged streams and a
// failed allocation.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_tables.h"
#include "resources/packed_tables.h"
#include "tests/support/generated_tables.h"
#include "tools/pack/pack.h"

namespace {

// While at least 0, the number of nothrow array allocations that still succeed before one fails.
int allocationsBeforeFailure = -1;

}  // namespace

// The engine obtains its table buffers with nothrow new[]; this lets a test make one of them fail.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (allocationsBeforeFailure == 0) {
    allocationsBeforeFailure = -1;
    return nullptr;
  }
  if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}

namespace olvar {
namespace {

// True when no buffer is present and the engine reports no tables.
bool HoldsNoTables(EngineTables& engine) {
  if (engine.HasTables() || engine.ForRule(Rule::kRenju).BlackValueTable != nullptr) return false;
  for (int i = 0; i < 6; ++i) {
    if (engine.TableBuffer(i) != nullptr) return false;
  }
  return true;
}

// True when the six buffers hold exactly the generator's tables.
bool HoldsGeneratedTables(EngineTables& engine) {
  const auto& tables = testing::GeneratedTables();
  for (int i = 0; i < 6; ++i) {
    if (engine.TableBuffer(i) == nullptr || tables[i].size() != EngineTables::TableBufferSize(i) ||
        std::memcmp(engine.TableBuffer(i), tables[i].data(), tables[i].size()) != 0) {
      return false;
    }
  }
  return true;
}

TEST(LoadTables, EmbeddedStreamsGiveTheGeneratedTables) {
  auto engine = std::make_unique<EngineTables>();
  std::string message = "stale";
  ASSERT_EQ(engine->LoadTables(EmbeddedTableStreams(), message), 1) << message;
  EXPECT_TRUE(message.empty());
  EXPECT_TRUE(engine->HasTables());
  EXPECT_TRUE(HoldsGeneratedTables(*engine));
  EXPECT_EQ(engine->BookRecordCount(), kBookRecordCount);
  // The rule tables point into the loaded buffers.
  EXPECT_EQ(engine->ForRule(Rule::kRenju).BlackShapeTable, engine->TableBuffer(3));
  // An engine loads them the same way and selects the Renju tables for its position.
  Engine whole;
  ASSERT_EQ(whole.LoadTables(EmbeddedTableStreams(), message), 1) << message;
  EXPECT_TRUE(whole.GamePosition().HasTables());
  EXPECT_EQ(whole.GamePosition().EngineRule(), Rule::kRenju);
  // Loading again over loaded tables gives the same.
  ASSERT_EQ(engine->LoadTables(EmbeddedTableStreams(), message), 1) << message;
  EXPECT_TRUE(HoldsGeneratedTables(*engine));
}

TEST(LoadTables, DamagedStreamIsNamedAndNoTablesRemain) {
  const TableStreams& good = EmbeddedTableStreams();
  const std::vector<uint8_t> small = pack::Pack(std::vector<uint8_t>(1000, 3));
  const std::vector<uint8_t> big = pack::Pack(std::vector<uint8_t>(kPatternTableSize + 1, 3));
  struct Case {
    const char* name;
    int stream;
    PackedStream replacement;
  };
  std::vector<uint8_t> trailing(good[2].Data, good[2].Data + good[2].Size);
  trailing.push_back(0);
  const Case cases[] = {
      {"missing", 0, PackedStream{nullptr, 0}},
      {"truncated", 1, PackedStream{good[1].Data, good[1].Size - 1}},
      {"followed by a byte", 2, PackedStream{trailing.data(), trailing.size()}},
      {"too short a table", 3, PackedStream{small.data(), small.size()}},
      {"too long a table", 4, PackedStream{big.data(), big.size()}},
      {"book too short", 5, PackedStream{small.data(), small.size()}},
  };
  for (const Case& c : cases) {
    TableStreams streams = good;
    streams[c.stream] = c.replacement;
    auto engine = std::make_unique<EngineTables>();
    std::string message;
    EXPECT_EQ(engine->LoadTables(streams, message), 0) << c.name;
    const std::string name = "DICT" + std::to_string(c.stream + 1);
    EXPECT_NE(message.find(name + " is damaged"), std::string::npos) << c.name << ": " << message;
    EXPECT_TRUE(HoldsNoTables(*engine)) << c.name;
  }
}

TEST(LoadTables, FailedAllocationReleasesEverything) {
  for (int failing = 0; failing < 6; ++failing) {
    auto engine = std::make_unique<EngineTables>();
    std::string message;
    allocationsBeforeFailure = failing;
    EXPECT_EQ(engine->LoadTables(EmbeddedTableStreams(), message), 0) << failing;
    allocationsBeforeFailure = -1;
    EXPECT_EQ(message, "Alloc Mem error");
    EXPECT_TRUE(HoldsNoTables(*engine)) << failing;
    // Releasing again does nothing, and a later load succeeds.
    EXPECT_EQ(engine->ReleaseTables(), 1);
    EXPECT_EQ(engine->LoadTables(EmbeddedTableStreams(), message), 1) << message;
    EXPECT_TRUE(HoldsGeneratedTables(*engine));
  }
}

TEST(LoadTables, FailedReloadLeavesNoTables) {
  auto engine = std::make_unique<EngineTables>();
  std::string message;
  ASSERT_EQ(engine->LoadTables(EmbeddedTableStreams(), message), 1);
  TableStreams streams = EmbeddedTableStreams();
  streams[5].Size -= 1;
  EXPECT_EQ(engine->LoadTables(streams, message), 0);
  EXPECT_TRUE(HoldsNoTables(*engine));
}

}  // namespace
}  // namespace olvar
