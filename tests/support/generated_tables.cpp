/*
 * Gives tests the generated engine tables, as plain copies or through engines and positions
 * already set up with them. All of it draws on SharedTables. The two Make functions reset, clear
 * and then select the rule, so the caller gets an empty board ready for moves.
 */
#include "tests/support/generated_tables.h"

#include "tools/tablegen/generated_engine_tables.h"

namespace olvar::testing {

const std::array<tablegen::Table, 6>& GeneratedTables() {
  // Copied out of the shared set, so that a program generates the tables only once.
  static const std::array<tablegen::Table, 6> tables = [] {
    std::array<tablegen::Table, 6> copies;
    const auto shared = SharedTables();
    // The array has six slots, so kTableBufferCount must not exceed 6.
    for (int i = 0; i < kTableBufferCount; ++i) {
      const uint8_t* table = shared->Table(i);
      copies[i].assign(table, table + EngineTables::TableBufferSize(i));
    }
    return copies;
  }();
  return tables;
}

std::shared_ptr<const EngineTables> SharedTables() {
  return tablegen::GeneratedEngineTables();
}

void InstallGeneratedTables(Engine& engine) {
  engine.UseTables(SharedTables());
}

std::unique_ptr<Engine> MakeReadyEngine(Rule rule, uint32_t seed) {
  auto engine = std::make_unique<Engine>(SharedTables());
  // A fixed seed makes the engine's random choices repeatable between runs.
  engine->UseFixedSeed(seed);
  engine->ResetEngine();
  engine->ClearPosition();
  engine->SelectRuleTables(rule);
  return engine;
}

std::unique_ptr<Position> MakeReadyPosition(Rule rule) {
  auto position = std::make_unique<Position>(SharedTables().get());
  position->ResetPosition();
  position->ClearPosition();
  position->SelectRuleTables(rule);
  return position;
}

}  // namespace olvar::testing
