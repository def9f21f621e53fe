#include "game/take_back.h"

namespace olvar {

int TakeBackUserMove(Game& game) {
  const int onBoard = game.Record.MovesOnBoard;
  int target = onBoard - 1;
  if (game.PlayMode == 0 || game.PlayMode == 1) {
    // The user is to move when the count of stones has the parity of the user's colour: even
    // when the user plays Black (PlayMode 1), odd when the user plays White (PlayMode 0).
    const int userParity = game.PlayMode == 1 ? 0 : 1;
    if (target >= 0 && target % 2 != userParity) --target;
  }
  if (target < 0) return 0;
  int taken = 0;
  while (game.Record.MovesOnBoard > target && game.StepBack() == 1) ++taken;
  return taken;
}

}  // namespace olvar
