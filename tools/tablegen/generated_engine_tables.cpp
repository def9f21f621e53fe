/*
 * Generates the six tables, copies each into the engine buffer of the same number and hands out
 * one shared, immutable set; a failed step throws, so a partly filled set is not returned.
 */
#include "tools/tablegen/generated_engine_tables.h"

#include <cstring>
#include <stdexcept>

#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {
namespace {

std::shared_ptr<const EngineTables> InstallGeneratedTables() {
  const std::array<Table, 6> tables = GenerateAllTables();
  auto installed = std::make_shared<EngineTables>();
  if (installed->AllocateTables() != 1) throw std::runtime_error("cannot allocate the tables");
  for (int i = 0; i < kTableBufferCount; ++i) {
    const size_t size = EngineTables::TableBufferSize(i);
    if (tables[i].size() != size) throw std::runtime_error("generated table of the wrong size");
    std::memcpy(installed->TableBuffer(i), tables[i].data(), size);
  }
  installed->MarkTablesReady();
  if (!installed->HasTables()) throw std::runtime_error("cannot derive the line entries");
  return installed;
}

}  // namespace

std::shared_ptr<const EngineTables> GeneratedEngineTables() {
  // The static is initialised once, even when several threads make the first call together; if the
  // installation throws, the next call tries again.
  static const std::shared_ptr<const EngineTables> tables = InstallGeneratedTables();
  return tables;
}

}  // namespace olvar::tablegen
