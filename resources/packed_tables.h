// The six packed engine tables compiled into the program. The definition is generated at build
// time by `olvar-tables --emit-cpp` into the build directory (library olvar_packed_tables).
#ifndef OLVAR_RESOURCES_PACKED_TABLES_H
#define OLVAR_RESOURCES_PACKED_TABLES_H

#include "engine/table_streams.h"

namespace olvar {

// DICT1..DICT6 as packed streams, for Engine::LoadTables; the bytes live as long as the program.
const TableStreams& EmbeddedTableStreams();

}  // namespace olvar

#endif  // OLVAR_RESOURCES_PACKED_TABLES_H
