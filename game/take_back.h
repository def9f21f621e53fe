// Take back my move: the user's undo when playing against the computer.
#ifndef OLVAR_GAME_TAKE_BACK_H
#define OLVAR_GAME_TAKE_BACK_H

#include "game/game.h"

namespace olvar {

// Steps back to the last position before this one where the user is to move: when the computer
// plays one side (PlayMode 0 or 1), over the computer's reply and the user's move (two steps),
// or over the user's move alone when the computer has not answered it; when the computer plays
// neither side, one step. The taken-back moves stay recorded for Forward. Returns the number of
// moves taken back, 0 when the user has no move on the board.
int TakeBackUserMove(Game& game);

}  // namespace olvar

#endif  // OLVAR_GAME_TAKE_BACK_H
