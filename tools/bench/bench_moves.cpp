#include "tools/bench/benches.h"
namespace olvar::bench {
int RunMoveBench() { return 0; }
}  // namespace olvar::bench
