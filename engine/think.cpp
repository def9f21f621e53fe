// The think driver: first-move rules, the opening book under Renju, and the search with the limits
// and the root bias of the grade.
#include "engine/think.h"

#include <array>

#include "engine/opening_book.h"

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

SearchLimits GradeLimits(const Position& game, const Grade& grade) {
  const int32_t n = game.MoveCount();
  const bool blackToMove = (n & 1) == 0;
  SearchLimits limits;
  limits.NearBudget = blackToMove ? std::array<int32_t, 2>{1, 0} : std::array<int32_t, 2>{0, 1};
  limits.TargetDepth =
      n > 0 && (game.PlyFlags(n - 1) & (kFour | kOpenFour)) ? 2 : grade.DepthFactor + 6;
  limits.QuietLimit = 2;
  limits.Window = {-5000, 5000};
  limits.NodeBudget = int64_t(grade.DepthFactor) * grade.DepthFactor * 50000 + 20000;
  return limits;
}

Square Think(const Position& game, const Grade& grade, Search& search, RandomSource& random,
             std::optional<std::chrono::steady_clock::time_point> deadline, bool exactRootFouls) {
  const int32_t n = game.MoveCount();
  if (n == 0) return kCentre;

  const Square m0 = game.PlyMove(0);
  if (m0 == kCentre) {
    if (n == 1) {
      // Each point of the rows above and below with 1/9, each side neighbour with 1/6.
      switch (random.RandomBelow(3)) {
        case 0:
          return 326 + random.RandomBelow(3);
        case 1:
          return random.RandomBelow(2) == 0 ? 358 : 360;
        default:
          return 390 + random.RandomBelow(3);
      }
    }
    if (n == 2 && game.EngineRule() == Rule::kGomoku && IsCentreNeighbour(game.PlyMove(1))) {
      // The two 3 x 3 blocks hold at least seven empty points, so this ends.
      for (;;) {
        const Square stone = random.RandomBelow(2) == 0 ? m0 : game.PlyMove(1);
        const int columnOffset = random.RandomBelow(3) - 1;
        const int rowOffset = random.RandomBelow(3) - 1;
        const Square q = stone + columnOffset + 32 * rowOffset;
        if (game.GameBoard()[q] == kEmpty) return q;
      }
    }
  }

  if (game.EngineRule() == Rule::kRenju && game.Tables() != nullptr) {
    Square reply = 0;
    if (OpeningBook(*game.Tables()).BookLookup(game.GameBoard(), random, reply) > 0) return reply;
  }

  SearchLimits limits = GradeLimits(game, grade);
  limits.Deadline = deadline;
  limits.ExactRootFouls = exactRootFouls;

  // The root bias, from Black's point of view: the mover's near points get one centre, the
  // opponent's open-four, four and three points the opposite one, each entry plus a spread of
  // -2..2. Stale entries of taken points receive values too; nothing reads them.
  const bool blackToMove = (n & 1) == 0;
  const int own = blackToMove ? kBlackSide : kWhiteSide;
  const int other = 1 - own;
  const int sign = blackToMove ? 1 : -1;
  const auto addBias = [&](const PointList& list, int centre) {
    for (int32_t i = 0; i < list.Count; ++i) {
      const int value = centre + random.RandomBelow(5) - 2;
      int8_t& bias = limits.RootBias[list.Entries[i]];
      bias = static_cast<int8_t>(bias + sign * value);
    }
  };
  addBias(game.List(own, kNearList), 2 * grade.Randomness - 8);
  for (int kind : {kOpenFourList, kFourList, kThreeList}) {
    addBias(game.List(other, kind), 8 - 2 * grade.Randomness);
  }
  return search.Run(game, limits);
}

}  // namespace olvar
