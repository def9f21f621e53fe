#include "tools/bench/benches.h"
namespace olvar::bench {
int RunUnpackBench() { return 0; }
}  // namespace olvar::bench
