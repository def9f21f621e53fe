#include "tests/support/generated_tables.h"

#include <cstring>
#include <stdexcept>

namespace olvar::testing {

const std::array<tablegen::Table, 6>& GeneratedTables() {
  static const std::array<tablegen::Table, 6> tables = tablegen::GenerateAllTables();
  return tables;
}

void InstallGeneratedTables(Engine& engine) {
  if (engine.AllocateTables() != 1) throw std::runtime_error("cannot allocate the tables");
  const auto& tables = GeneratedTables();
  for (int i = 0; i < 6; ++i) {
    const size_t size = Engine::TableBufferSize(i);
    if (tables[i].size() != size) throw std::runtime_error("generated table of the wrong size");
    std::memcpy(engine.TableBuffer(i), tables[i].data(), size);
  }
  engine.MarkTablesReady();
}

std::unique_ptr<Engine> MakeReadyEngine(int rule, uint32_t seed) {
  auto engine = std::make_unique<Engine>();
  InstallGeneratedTables(*engine);
  engine->UseFixedSeed(seed);
  engine->ResetEngine();
  engine->ClearPosition();
  engine->SelectRuleTables(rule);
  return engine;
}

}  // namespace olvar::testing
