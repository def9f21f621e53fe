/*
 * Spells a move code as a column letter and number.
 */
#include <string>

#include "engine/types.h"
#include "game/game.h"

namespace olvar {

std::string MoveCodeText(int moveCode) {
  if (!IsValidMoveCode(moveCode)) return "";
  // Columns count from 1: 136 = 8 * 16 + 8 gives "H8".
  return std::string(1, static_cast<char>('A' + moveCode / 16 - 1)) + std::to_string(moveCode % 16);
}

}  // namespace olvar
