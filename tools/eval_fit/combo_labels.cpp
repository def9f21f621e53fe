// Search labels for fitting Gomoku point worths by combination (fit_combos.cpp): for each quiet
// position, the score of a timed master search and the combination of every empty point, for
// the mover and the opponent. See README.md.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/keyed_position.h"
#include "engine/master_search.h"
#include "engine/point_shapes.h"
#include "engine/shape_class.h"
#include "engine/threat_search.h"
#include "tools/eval_fit/labelling.h"
#include "tools/tablegen/generated_engine_tables.h"

using namespace olvar;

namespace {

// Prints, for every empty point with a line for `colour`, its combination: the kinds of its four
// lines, strongest first, as the digits of a number in base kLineKindCount.
void PrintCombinations(const KeyedPosition& kp, int colour) {
  const PointShapes& shapes = kp.Shapes();
  for (Square t = kFirstSquare; t <= kLastSquare; ++t) {
    if (!IsBoardSquare(t) || !kp.IsEmpty(t)) continue;
    const std::array<int, 4> kinds = LineKinds(shapes, colour, t);
    if (kinds[0] == kNoLine) continue;
    int combination = 0;
    for (int kind : kinds) combination = combination * kLineKindCount + kind;
    std::printf(" %d", combination);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: combo_labels PART PARTS MS < positions\n");
    return 2;
  }
  const int part = std::atoi(argv[1]), parts = std::atoi(argv[2]), ms = std::atoi(argv[3]);
  Engine engine(tablegen::GeneratedEngineTables());
  MasterSearch search(64);
  std::string line;
  for (int n = 0; std::getline(std::cin, line); ++n) {
    if (n % parts != part) continue;
    std::istringstream in(line);
    int result;
    in >> result;
    const std::vector<Square> moves = ReadMoves(in);
    engine.ClearPosition();
    engine.SelectRuleTables(Rule::kGomoku);
    for (Square s : moves) engine.MakeMove(s);
    KeyedPosition kp;
    kp.Load(engine.GamePosition());
    if (!Quiet(kp)) continue;
    const int score = SearchScore(search, engine.GamePosition(), ms);
    if (std::abs(score) >= 15000) continue;  // a found win says nothing of quiet judgement
    const int own = kp.SideToMove();
    std::printf("%d %d %d %d |", score, static_cast<int>(moves.size()),
                own == kBlackSide ? result : -result, search.CompletedDepth());
    PrintCombinations(kp, own);
    std::printf(" |");
    PrintCombinations(kp, 1 - own);
    std::printf("\n");
    std::fflush(stdout);
  }
  return 0;
}
