#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {

// Placeholder until the composition lands: every line is neutral.
Table GenerateValueTable(LineRule, LineRule) { return Table(1u << 20, 40); }

}  // namespace olvar::tablegen
