// Renju at the brain's root: whether the side to move may play a point, judged exactly, and the
// forbidden points that board programs ask for to show them.
#ifndef OLVAR_BRAIN_RENJU_ROOT_H
#define OLVAR_BRAIN_RENJU_ROOT_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brain/move_source.h"
#include "engine/types.h"

namespace olvar::brain {

// The board of a game (moves alternating from Black) as Square-indexed cells.
std::array<uint8_t, kArraySize> GameCells(const std::vector<Square>& moves);

// True when the side to move of `request` may play s: an empty board point and, under Renju with
// Black to move, no foul by the exact rule (a point the tables alone call a double three may be
// legal, and is then allowed).
bool MayPlayAtRoot(const MoveRequest& request, Square s);

// The points where Black's stone would be a foul after `moves`, in Square order; none unless
// `renju` and Black is to move.
std::vector<Square> ForbiddenPoints(const std::vector<Square>& moves, bool renju);

// The reply to YXSHOWFORBID: "FORBID " followed by two-digit X and two-digit Y of every point of
// ForbiddenPoints, then "." ("FORBID ." when there is none).
std::string ForbidReply(const std::vector<Square>& moves, bool renju);

}  // namespace olvar::brain

#endif  // OLVAR_BRAIN_RENJU_ROOT_H
