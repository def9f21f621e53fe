#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {

// Placeholder until the classifier lands: every line classifies as nothing.
Table GenerateShapeTable(LineRule) { return Table(1u << 20, 0); }

}  // namespace olvar::tablegen
