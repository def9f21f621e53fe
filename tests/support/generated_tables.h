// Engines for tests, with the six tables generated in-process (once per test program).
#ifndef OLVAR_TESTS_SUPPORT_GENERATED_TABLES_H
#define OLVAR_TESTS_SUPPORT_GENERATED_TABLES_H

#include <array>
#include <memory>

#include "engine/engine.h"
#include "tools/tablegen/tablegen.h"

namespace olvar::testing {

// DICT1..DICT6 as the generator makes them; generated on first use and kept.
const std::array<tablegen::Table, 6>& GeneratedTables();

// Allocates the engine's buffers and copies the generated tables into them.
void InstallGeneratedTables(Engine& engine);

// A new engine with the generated tables, reset and cleared, on the tables of `rule`
// (1 Renju, 0 Gomoku), seeded with `seed`.
std::unique_ptr<Engine> MakeReadyEngine(int rule, uint32_t seed = 1);

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_SUPPORT_GENERATED_TABLES_H
