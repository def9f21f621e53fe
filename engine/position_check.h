// A full rescan of a position against what move making promises, for debug builds and tests.
#ifndef OLVAR_ENGINE_POSITION_CHECK_H
#define OLVAR_ENGINE_POSITION_CHECK_H

#include <string>

#include "engine/position.h"

namespace olvar {

// Empty when the position is consistent; otherwise one line naming the first fault: frames and
// padding off-board with 0xFF marks, Occupied in both mark arrays exactly on stones, Ply stones on
// SearchBoard at PlyMove[0..Ply) in alternating colours from Black, MoveCount stones on GameBoard
// at PlyMove[0..MoveCount), every list holding board Squares without repeats and exactly the
// Squares whose mark bit is set, saved list ends never above the fill counts and never falling
// from one stone of a colour to its next. Valid for any position whose lists have not been
// compacted (a search compacts only its own copy).
std::string ConsistencyProblem(const Position& position);

// "Black NearList" .. "White FiveList" for list 0..9, as the messages name them.
const char* ListName(int list);
// A byte as "0x3F".
std::string ByteHex(unsigned value);

}  // namespace olvar

#endif  // OLVAR_ENGINE_POSITION_CHECK_H
