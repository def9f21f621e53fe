// Rebuilding a game from the unordered stones of a Gomocup BOARD command.
#ifndef OLVAR_BRAIN_BOARD_ORDER_H
#define OLVAR_BRAIN_BOARD_ORDER_H

#include <string>
#include <vector>

#include "engine/types.h"

namespace olvar::brain {

// One stone of a BOARD command: own (the brain's) or the opponent's.
struct BoardStone {
  Square Point = 0;
  bool Own = false;
};

// Puts `stones` (distinct board Squares) into a legal game order with the brain to move: colours
// alternate from Black, each colour keeping the order its stones came in (so a BOARD that already
// lists the moves in order keeps it). With as many own stones as opponent's the brain is Black;
// with one opponent's stone more it is White. Returns an empty text and fills `moves`, or returns
// the reason the stones make no such game (then `moves` is left alone): counts that do not fit, or
// a five already on the board.
std::string OrderBoardStones(const std::vector<BoardStone>& stones, std::vector<Square>& moves);

// True when the stones of one colour in `moves` (every second one from `first`) hold five or more
// in a row.
bool HasFiveInRow(const std::vector<Square>& moves, size_t first);

}  // namespace olvar::brain

#endif  // OLVAR_BRAIN_BOARD_ORDER_H
