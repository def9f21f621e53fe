#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {

// Placeholder until the book lands: 244 empty records.
Table GenerateOpeningBook() { return Table(244 * 56, 0); }

}  // namespace olvar::tablegen
