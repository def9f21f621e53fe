// The benchmarks of olvar-bench; each prints its own figures to standard output.
#ifndef OLVAR_TOOLS_BENCH_BENCHES_H
#define OLVAR_TOOLS_BENCH_BENCHES_H

namespace olvar::bench {

// Make/undo pairs per second over a fixed set of random games.
int RunMoveBench();
// Time to unpack all six packed tables (median of repeated runs).
int RunUnpackBench();
// The fixed search positions: one line each, then total time, nodes and nodes per second.
int RunSearchBench();
// Think at each grade on the fixed positions: median and longest time per move.
int RunGradesBench();
// The Renju judge on fixed random positions: time per point and per whole board.
int RunJudgeBench();
// The win-by-fours solver on the tactics positions: how many it solves and the time.
int RunTacticsBench();
// The master search to a fixed depth on fixed positions: nodes per second.
int RunMasterBench();

}  // namespace olvar::bench

#endif  // OLVAR_TOOLS_BENCH_BENCHES_H
