/*
 * Turns two unordered sets of stones into one alternating move list. OrderBoardStones splits the
 * stones by owner, decides from the counts who is Black, interleaves the two lists and then has
 * HasFiveInRow check each colour of the result.
 */
#include "brain/board_order.h"

#include <array>
#include <utility>

namespace olvar::brain {

bool HasFiveInRow(const std::vector<Square>& moves, size_t first) {
  std::array<bool, kArraySize> mine{};
  for (size_t i = first; i < moves.size(); i += 2) mine[moves[i]] = true;
  for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
    if (!mine[s]) continue;
    // The board test comes first, so `mine` is not read for a neighbour off the board.
    for (int d : kDirections) {
      // Count only from the start of a run so every run is walked once.
      if (IsBoardSquare(s - d) && mine[s - d]) continue;
      int run = 0;
      for (Square t = s; IsBoardSquare(t) && mine[t]; t += d) ++run;
      // Longer runs count too: six in a row is also a five here.
      if (run >= 5) return true;
    }
  }
  return false;
}

std::string OrderBoardStones(const std::vector<BoardStone>& stones, std::vector<Square>& moves) {
  std::vector<Square> own, other;
  for (const BoardStone& stone : stones) (stone.Own ? own : other).push_back(stone.Point);
  const std::vector<Square>* black;
  const std::vector<Square>* white;
  // Equal counts include an empty board, which gives an empty game with the brain as Black.
  if (own.size() == other.size()) {
    black = &own;
    white = &other;
  } else if (other.size() == own.size() + 1) {
    black = &other;
    white = &own;
  } else {
    return "stone counts " + std::to_string(own.size()) + " own and " +
           std::to_string(other.size()) + " opponent's leave the brain not to move";
  }
  std::vector<Square> ordered;
  ordered.reserve(stones.size());
  // Opponent's stones P, Q and own stone R make P, R, Q: three moves, so White, the brain, is
  // next. Black's extra stone has no partner, hence the size test on White.
  for (size_t i = 0; i < black->size(); ++i) {
    ordered.push_back((*black)[i]);
    if (i < white->size()) ordered.push_back((*white)[i]);
  }
  if (HasFiveInRow(ordered, 0) || HasFiveInRow(ordered, 1)) {
    return "the board already holds five in a row";
  }
  moves = std::move(ordered);
  return "";
}

}  // namespace olvar::brain
