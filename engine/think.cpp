// The think driver: first-move rules, the opening book under Renju, and the search with the limits
// and the root bias of the grade; afterwards the position is rebuilt from the game's moves.
#include <algorithm>
#include <array>

#include "engine/engine.h"

namespace olvar {
namespace {

constexpr std::array<Square, 8> kCentreNeighbours = {326, 327, 328, 358, 360, 390, 391, 392};

// True when s is one of the eight points around the centre.
bool IsCentreNeighbour(Square s) {
  for (Square t : kCentreNeighbours) {
    if (s == t) return true;
  }
  return false;
}

}  // namespace

// Returns a board Square to play, or one of two "no move" answers that callers must not play:
// -1 when StopRequested ended the search, 0 when the board offers no candidate at all.
Square Engine::Think(int depthFactor, int randomness) {
  const int32_t n = MoveCount;
  if (n == 0) return kCentre;

  const Square m0 = PlyMove[0];
  if (m0 == kCentre) {
    if (n == 1) {
      // Each point of the rows above and below with 1/9, each side neighbour with 1/6.
      switch (RandomBelow(3)) {
        case 0:
          return 326 + RandomBelow(3);
        case 1:
          return RandomBelow(2) == 0 ? 358 : 360;
        default:
          return 390 + RandomBelow(3);
      }
    }
    if (n == 2 && EngineRule == 0 && IsCentreNeighbour(PlyMove[1])) {
      // The two 3 x 3 blocks hold at least seven empty points, so this ends.
      for (;;) {
        const Square stone = RandomBelow(2) == 0 ? m0 : PlyMove[1];
        const int columnOffset = RandomBelow(3) - 1;
        const int rowOffset = RandomBelow(3) - 1;
        const Square q = stone + columnOffset + 32 * rowOffset;
        if (GameBoard[q] == kEmpty) return q;
      }
    }
  }

  if (EngineRule == 1) {
    Square reply = 0;
    if (BookLookup(reply) > 0) return reply;
  }

  const bool blackToMove = (n & 1) == 0;
  NearBudget = blackToMove ? std::array<int32_t, 2>{1, 0} : std::array<int32_t, 2>{0, 1};
  TargetDepth = (PlyFlags[n - 1] & (kFour | kOpenFour)) ? 2 : depthFactor + 6;
  QuietLimit = 2;
  SearchWindow = {-5000, 5000};
  NodeBudget = int64_t(depthFactor) * depthFactor * 50000 + 20000;

  // The root bias, from Black's point of view: the mover's near points get one centre, the
  // opponent's open-four, four and three points the opposite one, each entry plus a spread of
  // -2..2. Stale entries of taken points receive values too; nothing reads them.
  RootBias.fill(0);
  const int own = blackToMove ? kBlackSide : kWhiteSide;
  const int other = 1 - own;
  const int sign = blackToMove ? 1 : -1;
  const auto addBias = [&](const PointList& list, int centre) {
    for (int32_t i = 0; i < list.Count; ++i) {
      const int value = centre + RandomBelow(5) - 2;
      RootBias[list.Entries[i]] = static_cast<int8_t>(RootBias[list.Entries[i]] + sign * value);
    }
  };
  addBias(Lists[own * kListKinds + kNearList], 2 * randomness - 8);
  for (int kind : {kOpenFourList, kFourList, kThreeList}) {
    addBias(Lists[other * kListKinds + kind], 8 - 2 * randomness);
  }

  const Square q = SearchRoot();

  // Rebuild from the game's moves, also after a stop. The limits start where they stood before
  // the first game stone, so the replay gives back the exact state the game had built.
  std::array<Square, kBoardPoints> moves;
  std::copy(PlyMove.begin(), PlyMove.begin() + n, moves.begin());
  const int32_t quietLimit = SavedQuietLimit[0];
  const int32_t depthLimit = SavedDepthLimit[0];
  ClearPosition();
  QuietLimit = quietLimit;
  DepthLimit = depthLimit;
  for (int32_t i = 0; i < n; ++i) MakeMove(moves[i]);
  return q;
}

}  // namespace olvar
