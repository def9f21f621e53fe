// The tactics bench and the master search bench.
//
// "tactics" asks the threat solver for every position of tactics_positions.h, each of which has a
// win by fours, or a win by fours and threes, and prints how many it solved and the time. "master"
// runs the master search to a fixed depth on a few openings and middle games of both rules and
// prints its nodes per second. Times are the CPU time of this thread.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/keyed_position.h"
#include "engine/master_search.h"
#include "engine/point.h"
#include "engine/threat_search.h"
#include "tools/bench/benches.h"
#include "tools/bench/tactics_positions.h"
#include "tools/tablegen/generated_engine_tables.h"

namespace olvar::bench {
namespace {

constexpr int64_t kSolverNodeBudget = 10'000'000;
constexpr int kMasterDepth = 8;

// Plays `moves` (blank-separated point names) on a cleared game position under `rule`.
void SetUp(Engine& engine, Rule rule, const std::string& moves) {
  engine.ClearPosition();
  engine.SelectRuleTables(rule);
  size_t start = 0;
  while (start < moves.size()) {
    size_t end = moves.find(' ', start);
    if (end == std::string::npos) end = moves.size();
    engine.MakeMove(ParsePointText(moves.substr(start, end - start))->ToSquare());
    start = end + 1;
  }
}

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

std::unique_ptr<Engine> MakeEngine() {
  auto engine = std::make_unique<Engine>(tablegen::GeneratedEngineTables());
  engine->UseFixedSeed(1);
  engine->ResetEngine();
  engine->ClearPosition();
  return engine;
}

// Asks `solve` (the solver, a position and where its first stone goes; true for a win) for
// every position of `positions` and prints each answer, then how many it solved under `title`
// and the time. True when every one was solved.
template <typename Positions, typename Solve>
bool SolveAll(const Positions& positions, const char* title, Solve solve) {
  auto engine = MakeEngine();
  ThreatSearch solver;
  KeyedPosition kp;
  int solved = 0;
  int total = 0;
  int64_t nodes = 0;
  const double start = CpuMs();
  for (const TacticsPosition& p : positions) {
    SetUp(*engine, p.rule, p.moves);
    kp.Load(engine->GamePosition());
    solver.ClearCache();
    Square first = 0;
    const bool won = solve(solver, kp, &first);
    nodes += solver.Nodes();
    ++total;
    if (won) ++solved;
    std::printf("%2d %-6s %s %-4s nodes %8lld\n", total, RuleName(p.rule), won ? "win " : "none",
                won ? SquareName(first).c_str() : "-", static_cast<long long>(solver.Nodes()));
  }
  const double ms = CpuMs() - start;
  std::printf("%-21s: %d of %d\n", title, solved, total);
  std::printf("Time (ms)            : %.1f\n", ms);
  std::printf("Solver nodes         : %lld\n", static_cast<long long>(nodes));
  return solved == total;
}

}  // namespace

int RunTacticsBench() {
  const bool fours = SolveAll(kTacticsPositions, "Wins by fours solved",
                              [](ThreatSearch& solver, KeyedPosition& kp, Square* first) {
                                return solver.FindVcf(kp, kTacticsFours, kSolverNodeBudget, first);
                              });
  const bool threats =
      SolveAll(kThreatPositions, "Wins by threats solved",
               [](ThreatSearch& solver, KeyedPosition& kp, Square* first) {
                 return solver.FindVct(kp, kTacticsThreats, kSolverNodeBudget, first);
               });
  return fours && threats ? 0 : 1;
}

int RunMasterBench() {
  static const struct {
    Rule rule;
    const char* moves;
  } kGames[] = {
      {Rule::kGomoku, "H8 I9 G9 G8 I7 J6 H10 H9"},
      {Rule::kRenju, "H8 I9 G9 G8 I7 J6 H10 H9"},
      {Rule::kGomoku, "H8 H9 I8 G8 I9 I10 J10 K11 G7 F6 J7 K6 J9 J8"},
      {Rule::kRenju, "H8 H9 I8 G8 I9 I10 J10 K11 G7 F6 J7 K6 J9 J8"},
      {Rule::kGomoku, "H8 G7 I9 J10 G9 F10 I7 I8 H6 G5 J6 K5 H7 H9 F8 E9"},
      {Rule::kRenju, "H8 G7 I9 J10 G9 F10 I7 I8 H6 G5 J6 K5 H7 H9 F8 E9"},
  };
  auto engine = MakeEngine();
  engine->MasterRunner();  // the table is made before the clock starts
  double totalMs = 0;
  int64_t totalNodes = 0;
  for (const auto& game : kGames) {
    SetUp(*engine, game.rule, game.moves);
    engine->NewMasterGame();
    MasterLimits limits;
    limits.MaxDepth = kMasterDepth;
    const double start = CpuMs();
    const Square move = engine->ThinkMaster(limits);
    const double ms = CpuMs() - start;
    const MasterSearch& master = engine->MasterRunner();
    totalMs += ms;
    totalNodes += master.NodeCount();
    std::printf("%-6s best %-4s score %6d depth %2d nodes %9lld %8.1f ms\n", RuleName(game.rule),
                SquareName(move).c_str(), master.LastScore(), master.CompletedDepth(),
                static_cast<long long>(master.NodeCount()), ms);
  }
  std::printf("Total time (ms) : %.0f\n", totalMs);
  std::printf("Nodes searched  : %lld\n", static_cast<long long>(totalNodes));
  std::printf("Nodes/second    : %.0f\n", totalMs > 0 ? totalNodes * 1000.0 / totalMs : 0.0);
  return 0;
}

}  // namespace olvar::bench
