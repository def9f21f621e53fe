// Labels for fitting the Gomoku point worths: for quiet positions of games, the score of a timed
// master search (or, with no time, the game's result for the mover) and the counts of empty
// points by the pair of their two strongest line kinds, for the mover and the opponent. See
// README.md.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/keyed_position.h"
#include "engine/master_search.h"
#include "engine/master_tuning.h"
#include "engine/point_shapes.h"
#include "engine/shape_class.h"
#include "engine/threat_search.h"
#include "tools/eval_fit/labelling.h"
#include "tools/tablegen/generated_engine_tables.h"

using namespace olvar;

namespace {

constexpr int kPairs = kLineKindCount * (kLineKindCount + 1) / 2;

// How many empty points of `colour` have each pair (strongest kind a, second b <= a, numbered
// a * (a + 1) / 2 + b); points with no line are not counted.
void CountPairs(const KeyedPosition& kp, int colour, int* counts) {
  const PointShapes& shapes = kp.Shapes();
  for (int i = 0; i < kPairs; ++i) counts[i] = 0;
  for (Square t = kFirstSquare; t <= kLastSquare; ++t) {
    if (!IsBoardSquare(t) || !kp.IsEmpty(t)) continue;
    const std::array<int, 4> kinds = LineKinds(shapes, colour, t);
    if (kinds[0] > 0) ++counts[kinds[0] * (kinds[0] + 1) / 2 + kinds[1]];
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: pair_labels PART PARTS STRIDE MS < games (MS 0: label by results)\n");
    return 2;
  }
  const int part = std::atoi(argv[1]), parts = std::atoi(argv[2]), stride = std::atoi(argv[3]);
  const int ms = std::atoi(argv[4]);
  Engine engine(tablegen::GeneratedEngineTables());
  MasterSearch search(16);
  const int tempo = DefaultTuning(Rule::kGomoku).TempoTenths;
  std::string line;
  for (int game = 0; std::getline(std::cin, line); ++game) {
    if (game % parts != part) continue;
    std::istringstream in(line);
    int result, lastOpening;
    in >> result >> lastOpening;
    const std::vector<Square> moves = ReadMoves(in);
    engine.ClearPosition();
    engine.SelectRuleTables(Rule::kGomoku);
    const int plies = static_cast<int>(moves.size());
    // Labelled by results, the last four plies are left out: the game is decided there.
    const int labelledPlies = ms > 0 ? plies : plies - 4;
    for (int ply = 0; ply < plies; ++ply) {
      if (ply > lastOpening && ply < labelledPlies && (ply + game) % stride == 0) {
        KeyedPosition kp;
        kp.Load(engine.GamePosition());
        if (Quiet(kp)) {
          const int own = kp.SideToMove();
          const int score = ms > 0              ? SearchScore(search, engine.GamePosition(), ms)
                            : own == kBlackSide ? result
                                                : -result;
          if (std::abs(score) < 15000) {  // a found win says nothing of quiet judgement
            int mover[kPairs], opponent[kPairs];
            CountPairs(kp, own, mover);
            CountPairs(kp, 1 - own, opponent);
            // The engine's evaluation at the master search's Gomoku tempo.
            std::printf("%d %d %d", score,
                        kp.Shapes().Total(own) * tempo / 10 - kp.Shapes().Total(1 - own), ply);
            for (int count : mover) std::printf(" %d", count);
            for (int count : opponent) std::printf(" %d", count);
            std::printf("\n");
            std::fflush(stdout);
          }
        }
      }
      engine.MakeMove(moves[ply]);
    }
  }
  return 0;
}
