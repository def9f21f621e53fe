/*
 * Rebuilds a board from the move list on every call, keeping no state, and puts its questions to
 * the engine's Renju judge. Both the legality test and the forbidden list start from the same
 * cells, and the reply text is formatted from that list. The judge is consulted only under Renju
 * with an even number of moves, when Black is to move.
 */
#include "brain/renju_root.h"

#include "engine/renju_judge.h"

namespace olvar::brain {

std::array<uint8_t, kArraySize> GameCells(const std::vector<Square>& moves) {
  std::array<uint8_t, kArraySize> cells;
  cells.fill(kOffBoard);
  for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
    if (IsBoardSquare(s)) cells[s] = kEmpty;
  }
  // Even indexes are Black's; each move must already be a valid Square, since nothing checks it
  // here.
  for (size_t i = 0; i < moves.size(); ++i) cells[moves[i]] = i % 2 == 0 ? kBlack : kWhite;
  return cells;
}

bool MayPlayAtRoot(const MoveRequest& request, Square s) {
  const std::array<uint8_t, kArraySize> cells = GameCells(request.Moves);
  if (!IsBoardSquare(s) || cells[s] != kEmpty) return false;
  const bool blackToMove = request.Moves.size() % 2 == 0;
  return request.GameRule != Rule::kRenju || !blackToMove || BlackMayPlay(cells.data(), s);
}

std::vector<Square> ForbiddenPoints(const std::vector<Square>& moves, bool renju) {
  if (!renju || moves.size() % 2 != 0) return {};
  const std::array<uint8_t, kArraySize> cells = GameCells(moves);
  std::array<Square, kBoardPoints> points;
  const int count = ForbiddenBlackPoints(cells.data(), points.data());
  return {points.begin(), points.begin() + count};
}

std::string ForbidReply(const std::vector<Square>& moves, bool renju) {
  std::string reply = "FORBID ";
  for (const Square s : ForbiddenPoints(moves, renju)) {
    // Offset 235 is 7 * 32 + 11, so it prints as "1107".
    const int x = (s - kFirstSquare) % 32;
    const int y = (s - kFirstSquare) / 32;
    reply += char('0' + x / 10);
    reply += char('0' + x % 10);
    reply += char('0' + y / 10);
    reply += char('0' + y % 10);
  }
  return reply + ".";
}

}  // namespace olvar::brain
