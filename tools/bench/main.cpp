// olvar-bench: the engine's benchmarks. With no argument it runs the move, unpack and search
// benches; "moves", "unpack", "search", "grades", "judge", "tactics" or "master" runs one of them.
#include <cstdio>
#include <cstring>

#include "tools/bench/benches.h"

int main(int argc, char** argv) {
  using namespace olvar::bench;
  const char* which = argc > 1 ? argv[1] : "all";
  if (std::strcmp(which, "moves") == 0) return RunMoveBench();
  if (std::strcmp(which, "unpack") == 0) return RunUnpackBench();
  if (std::strcmp(which, "search") == 0) return RunSearchBench();
  if (std::strcmp(which, "grades") == 0) return RunGradesBench();
  if (std::strcmp(which, "judge") == 0) return RunJudgeBench();
  if (std::strcmp(which, "tactics") == 0) return RunTacticsBench();
  if (std::strcmp(which, "master") == 0) return RunMasterBench();
  if (std::strcmp(which, "all") != 0) {
    std::fprintf(stderr, "usage: olvar-bench [moves|unpack|search|grades|judge|tactics|master]\n");
    return 2;
  }
  int status = RunMoveBench();
  status |= RunUnpackBench();
  status |= RunSearchBench();
  return status;
}
