#include "tools/bench/benches.h"
namespace olvar::bench {
int RunSearchBench() { return 0; }
int RunGradesBench() { return 0; }
}  // namespace olvar::bench
