// The engine tables as the generator makes them, installed once per process and shared, for the
// tests and the benches (the program unpacks its embedded copy instead).
#ifndef OLVAR_TOOLS_TABLEGEN_GENERATED_ENGINE_TABLES_H
#define OLVAR_TOOLS_TABLEGEN_GENERATED_ENGINE_TABLES_H

#include <memory>

#include "engine/engine_tables.h"

namespace olvar::tablegen {

// DICT1..DICT6 generated on first use and installed in one shared, read-only set; throws
// std::runtime_error when memory for them cannot be had.
std::shared_ptr<const EngineTables> GeneratedEngineTables();

}  // namespace olvar::tablegen

#endif  // OLVAR_TOOLS_TABLEGEN_GENERATED_ENGINE_TABLES_H
