// The exact Renju judge of a Black stone, for judging a played move and for showing the points
// Black may not play. The pattern tables classify each line from its own cells; this judge
// follows the rule where a line alone cannot decide it.
//
// The rule, for a Black stone on an empty point:
//   - exactly five in a row in some line wins, whatever else the stone makes;
//   - otherwise six or more in a row is an overline (a foul);
//   - otherwise two or more fours are a double four (a foul): a four is a line where one more
//     stone makes exactly five through the new stone; a straight four (.XXXX. whose two ends both
//     make exactly five) counts once, two such points in one line that are not the ends of one
//     straight four count twice (X X X . * . X X X);
//   - otherwise two or more threes are a double three (a foul): a line without a four holds a
//     three when one more stone on some point of it makes a straight four through the new stone,
//     and that point is itself a legal move for Black once the new stone stands, judged by these
//     same rules (so a point that makes exactly five is legal);
//   - anything else is legal.
//
// Input boards are Square-indexed cells (engine/types.h): only the 225 board points are read,
// kBlack is Black, kEmpty empty, and any other code blocks like a White stone. The judge works
// on a private copy on the stack: it allocates nothing and never writes to the caller's cells.
#ifndef OLVAR_ENGINE_RENJU_JUDGE_H
#define OLVAR_ENGINE_RENJU_JUDGE_H

#include <cstdint>

#include "engine/types.h"

namespace olvar {

// What a Black stone on a point is, in the order the rule decides it.
enum class RenjuVerdict : uint8_t {
  kFive,
  kLegal,
  kDoubleThree,
  kDoubleFour,
  kOverline,
};

// True for the three fouls.
constexpr bool IsFoul(RenjuVerdict v) {
  return v == RenjuVerdict::kDoubleThree || v == RenjuVerdict::kDoubleFour ||
         v == RenjuVerdict::kOverline;
}

// A verdict with the count behind a double three: lines through the stone that hold a three by
// their shape, and how many of those are real threes (a straight four on a legal point). Both
// are 0 unless the verdict is kLegal or kDoubleThree.
struct RenjuJudgement {
  RenjuVerdict Verdict = RenjuVerdict::kLegal;
  int ShapeThrees = 0;
  int RealThrees = 0;
};

// The verdict for a Black stone on `s`. `s` must be an empty board point of `cells`; any other
// point is answered kLegal without judging.
RenjuVerdict JudgeBlackStone(const uint8_t* cells, Square s);

// JudgeBlackStone with the count of threes, every line's three judged (no early answer).
RenjuJudgement JudgeBlackStoneInDetail(const uint8_t* cells, Square s);

// Writes every empty board point that is a foul for Black to `points` (room for 225), in
// Square order; returns how many.
int ForbiddenBlackPoints(const uint8_t* cells, Square* points);

// True when Black may put a stone on `s`: an empty board point that is not a foul.
bool BlackMayPlay(const uint8_t* cells, Square s);

}  // namespace olvar

#endif  // OLVAR_ENGINE_RENJU_JUDGE_H
