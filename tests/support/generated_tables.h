// Engines and positions for tests, on the six tables generated in-process (once per test program)
// and shared by all of them.
#ifndef OLVAR_TESTS_SUPPORT_GENERATED_TABLES_H
#define OLVAR_TESTS_SUPPORT_GENERATED_TABLES_H

#include <array>
#include <memory>

#include "engine/engine.h"
#include "engine/position.h"
#include "tools/tablegen/tablegen.h"

namespace olvar::testing {

// DICT1..DICT6 as the generator makes them; generated on first use and kept.
const std::array<tablegen::Table, 6>& GeneratedTables();

// The generated tables installed once and shared.
std::shared_ptr<const EngineTables> SharedTables();

// Makes `engine` use the shared generated tables.
void InstallGeneratedTables(Engine& engine);

// A new engine with the generated tables, reset and cleared, on the tables of `rule`, seeded
// with `seed`.
std::unique_ptr<Engine> MakeReadyEngine(Rule rule, uint32_t seed = 1);

// A new position on the generated tables, reset and cleared, on the tables of `rule`.
std::unique_ptr<Position> MakeReadyPosition(Rule rule);

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_SUPPORT_GENERATED_TABLES_H
