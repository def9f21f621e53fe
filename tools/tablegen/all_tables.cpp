// DICT1..DICT6 generated in loading order.
#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {

// The position in the array is the only link between a table and its engine buffer: the installer
// copies entry i into buffer i, so reordering these calls would load the wrong tables.
std::array<Table, 6> GenerateAllTables() {
  return {GenerateValueTable(LineRule::RenjuBlack, LineRule::Free),
          GenerateValueTable(LineRule::Free, LineRule::RenjuBlack),
          GenerateValueTable(LineRule::Free, LineRule::Free),
          GenerateShapeTable(LineRule::RenjuBlack),
          GenerateShapeTable(LineRule::Free),
          GenerateOpeningBook()};
}

}  // namespace olvar::tablegen
