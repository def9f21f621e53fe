// The search benchmark and the grades benchmark over one fixed list of positions.
//
// "search" searches every position with no root bias, a fixed target depth and node budget, and
// prints one line per position and the totals; the node total is the search's signature: it
// changes only when the search does. "grades" asks Think at each grade (fixed seed) and prints the
// median and the longest time per move of each grade. Times are the CPU time of this thread, so a
// busy machine does not distort them; on an idle machine they equal the wall-clock time.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/point.h"
#include "engine/search.h"
#include "tools/bench/benches.h"
#include "tools/tablegen/generated_engine_tables.h"

namespace olvar::bench {
namespace {

constexpr Rule kRenju = Rule::kRenju;
constexpr Rule kGomoku = Rule::kGomoku;
constexpr int kBenchTargetDepth = 10;
constexpr int64_t kBenchNodeBudget = 400'000;

struct BenchPosition {
  Rule rule;
  const char* moves;  // in playing order from Black's first, separated by blanks
};

// Openings, middle games and tactical positions under both rules.
const BenchPosition kPositions[] = {
    {kRenju, "H8 I9 G9"},
    {kGomoku, "H8 I9 G9"},
    {kRenju, "H8 I7 J6 G9"},
    {kGomoku, "H8 I7 J6 G9"},
    {kGomoku, "H8 H9 I8 G8 I9 I10"},
    {kRenju, "H8 H9 I8 G8 I9 I10 J10"},
    {kGomoku, "H8 I9 G9 G8 I7 J6 H10 H9 G10 F11 J8"},
    {kRenju, "H8 I9 G9 G8 I7 J6 H10 H9 G10 F11 J8"},
    {kGomoku, "H8 H9 I8 G8 I9 I10 J10 K11 G7 F6 J7 K6 J9 J8"},
    {kRenju, "H8 H9 I8 G8 I9 I10 J10 K11 G7 F6 J7 K6 J9 J8"},
    {kGomoku, "H8 G7 I9 J10 G9 F10 I7 I8 H6 G5 J6 K5 H7 H9 F8 E9"},
    {kRenju, "H8 G7 I9 J10 G9 F10 I7 I8 H6 G5 J6 K5 H7 H9 F8 E9"},
    {kGomoku, "H8 I9 J8 I8 I7 H6 G9 J7 K6 G7 F8 H10 I10 E7 F7"},
    {kRenju, "H8 I9 J8 I8 I7 H6 G9 J7 K6 G7 F8 H10 I10 E7 F7"},
    {kGomoku, "G7 H8 I9 G9 F8 H10 H9 J9 E9 D10 F10 G11 F9 F7 E11 D12 E8"},
    {kRenju, "G7 H8 I9 G9 F8 H10 H9 J9 E9 D10 F10 G11 F9 F7 E11 D12 E8"},
    {kGomoku, "H8 I8 H9 H10 G10 F11 I9 J9 G9 F9 G8 G11 E11 F10 F8 E8 I10"},
    {kRenju, "H8 I8 H9 H10 G10 F11 I9 J9 G9 F9 G8 G11 E11 F10 F8 E8 I10"},
    // Wins by fours.
    {kGomoku, "D8 E8 A1 F8 O1 G8 A15 H10 O15 E6 D5 F7 G9"},
    {kRenju, "D8 E8 A1 F8 O1 G8 A15 H10 O15 E6 D5 F7 G9"},
    {kGomoku, "E8 D8 F8 A1 G8 O1 H9 A15 H10 O15"},
    {kRenju, "E8 D8 F8 A1 G8 O1 H9 A15 H10 O15"},
    // A defence against a four, and a late middle game.
    {kGomoku, "H8 G7 G6 G8 H9 G9 J10 G10"},
    {kRenju, "H8 H7 H9 H10 G8 I8 F7 J9 G9 G10 F10 E11 I10 J11 K10 J10 J12 G7 F8 E8"},
};

// Plays the position's moves on a cleared game position under its rule; returns the stone count.
int SetUpPosition(Engine& engine, const BenchPosition& position) {
  engine.ClearPosition();
  engine.SelectRuleTables(position.rule);
  const std::string moves = position.moves;
  size_t start = 0;
  int count = 0;
  while (start < moves.size()) {
    size_t end = moves.find(' ', start);
    if (end == std::string::npos) end = moves.size();
    engine.MakeMove(ParsePointText(moves.substr(start, end - start))->ToSquare());
    ++count;
    start = end + 1;
  }
  return count;
}

// An engine on the generated tables, reset and cleared, with a fixed seed.
std::unique_ptr<Engine> MakeBenchEngine() {
  auto engine = std::make_unique<Engine>(tablegen::GeneratedEngineTables());
  engine->UseFixedSeed(1);
  engine->ResetEngine();
  engine->ClearPosition();
  return engine;
}

// CPU time of this thread in milliseconds.
double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

}  // namespace

int RunSearchBench() {
  auto engine = MakeBenchEngine();
  if (!engine) {
    std::fprintf(stderr, "Alloc Mem error\n");
    return 1;
  }
  // No root bias, a fixed target depth and node budget; the near budgets follow the mover.
  SearchLimits limits;
  limits.TargetDepth = kBenchTargetDepth;
  limits.QuietLimit = 2;
  limits.Window = {-5000, 5000};
  limits.NodeBudget = kBenchNodeBudget;
  Search& search = engine->SearchRunner();
  double totalMs = 0;
  int64_t totalNodes = 0;
  int index = 0;
  for (const BenchPosition& position : kPositions) {
    const int stones = SetUpPosition(*engine, position);
    const bool black = (stones & 1) == 0;
    limits.NearBudget = {black ? 1 : 0, black ? 0 : 1};
    const double start = CpuMilliseconds();
    const Square move = search.Run(engine->GamePosition(), limits);
    const double ms = CpuMilliseconds() - start;
    totalMs += ms;
    totalNodes += search.NodeCount();
    const std::string best = IsBoardSquare(move) ? SquareName(move) : std::to_string(move);
    std::printf("%2d %-6s %2d stones  best %-4s score %6d  depth %2d  nodes %9lld  %8.1f ms\n",
                ++index, RuleName(position.rule), stones, best.c_str(), search.SearchScore(),
                search.FinalDepthLimit() - 1, static_cast<long long>(search.NodeCount()), ms);
  }
  std::printf("Total time (ms) : %.0f\n", totalMs);
  std::printf("Nodes searched  : %lld\n", static_cast<long long>(totalNodes));
  std::printf("Nodes/second    : %.0f\n", totalMs > 0 ? totalNodes * 1000.0 / totalMs : 0.0);
  return 0;
}

int RunGradesBench() {
  auto engine = MakeBenchEngine();
  if (!engine) {
    std::fprintf(stderr, "Alloc Mem error\n");
    return 1;
  }
  for (const Grade& grade : kGrades) {
    std::vector<double> times;
    engine->SeedRandom(12345);
    for (const BenchPosition& position : kPositions) {
      SetUpPosition(*engine, position);
      const double start = CpuMilliseconds();
      engine->Think(grade);
      times.push_back(CpuMilliseconds() - start);
    }
    std::sort(times.begin(), times.end());
    const double median = times.size() % 2 == 1
                              ? times[times.size() / 2]
                              : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    std::printf("%-9s median %8.1f ms  longest %8.1f ms\n", grade.Name, median, times.back());
  }
  return 0;
}

}  // namespace olvar::bench
