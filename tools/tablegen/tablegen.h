// Generation of the engine's six tables: the two shape tables by their rule, the three value
// tables composed from one-sided parts, and the opening book from its list of positions.
// Used by the olvar-tables build tool and by tests; never linked into the program.
#ifndef OLVAR_TOOLS_TABLEGEN_TABLEGEN_H
#define OLVAR_TOOLS_TABLEGEN_TABLEGEN_H

#include <array>
#include <cstdint>
#include <vector>

namespace olvar::tablegen {

// Free: five or more in a row wins. RenjuBlack: exactly five wins; six or more, and two fours
// in one line, are fouls.
enum class LineRule { Free, RenjuBlack };

using Table = std::vector<uint8_t>;

// The ShapeTable of a rule: DICT4 for RenjuBlack, DICT5 for Free (2^20 entries).
Table GenerateShapeTable(LineRule rule);
// A ValueTable (2^20 entries): DICT1 = (RenjuBlack, Free), DICT2 = (Free, RenjuBlack),
// DICT3 = (Free, Free).
Table GenerateValueTable(LineRule own, LineRule opponent);
// The opening book: 244 records of 56 bytes (DICT6).
Table GenerateOpeningBook();
// DICT1..DICT6 in loading order.
std::array<Table, 6> GenerateAllTables();

}  // namespace olvar::tablegen

#endif  // OLVAR_TOOLS_TABLEGEN_TABLEGEN_H
