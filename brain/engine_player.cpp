#include "brain/engine_player.h"

#include <chrono>
#include <utility>

#include "brain/renju_root.h"

namespace olvar::brain {

EnginePlayer::EnginePlayer(Engine& engine, std::optional<Grade> grade, std::optional<uint32_t> seed)
    : engine_(engine), grade_(grade) {
  if (seed) engine_.UseFixedSeed(*seed);
  engine_.SetPump(nullptr);  // nothing to dispatch: the brain reads its input between moves
  engine_.UseExactRootFouls(true);
  NewGame();
}

void EnginePlayer::NewGame() {
  engine_.ResetEngine();
  engine_.ClearPosition();
}

Square EnginePlayer::ChooseMove(const MoveRequest& request) {
  const auto start = std::chrono::steady_clock::now();
  engine_.SelectRuleTables(request.GameRule);
  engine_.ClearPosition();
  for (Square s : request.Moves) {
    if (!engine_.IsEmptySquare(s)) return -1;
    engine_.MakeMove(s);
  }
  engine_.ClearStopRequest();
  const Square reply =
      grade_ ? engine_.Think(*grade_)
             : engine_.Think(kFullStrength,
                             start + std::chrono::milliseconds(SearchTimeMs(request.Times)));
  const Square move = MayPlayAtRoot(request, reply) ? reply : FallbackMove(request);
  ++searches_;
  lastNodes_ = engine_.NodeCount();
  lastSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return move;
}

Square EnginePlayer::FallbackMove(const MoveRequest& request) const {
  // Points that matter first: the opponent's five points, then own and opposing threats and near
  // points, newest first; a real foul of Black under Renju is never taken while another point is
  // free.
  const Position& position = engine_.GamePosition();
  const int own = position.MoveCount() % 2;
  const int other = 1 - own;
  const std::pair<int, int> order[] = {{other, kFiveList}, {own, kFourList},    {own, kThreeList},
                                       {other, kFourList}, {other, kThreeList}, {own, kNearList},
                                       {other, kNearList}};
  for (const auto& [colour, kind] : order) {
    const PointList& list = position.List(colour, kind);
    for (int32_t i = list.Count - 1; i >= 0; --i) {
      if (MayPlayAtRoot(request, list.Entries[i])) return list.Entries[i];
    }
  }
  const Square legal = NearestFreePoint(&request);
  return legal != 0 ? legal : NearestFreePoint(nullptr);
}

Square EnginePlayer::NearestFreePoint(const MoveRequest* request) const {
  // The search leaves the last few points of a nearly full board unlisted and then has no move;
  // a brain must still answer, so it takes the free point closest to the centre.
  Square best = 0;
  int bestDistance = 1 << 30;
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      const Square s = SquareAt(row, column);
      const int distance = (row - 7) * (row - 7) + (column - 7) * (column - 7);
      const bool allowed =
          request != nullptr ? MayPlayAtRoot(*request, s) : engine_.IsEmptySquare(s);
      if (allowed && distance < bestDistance) {
        best = s;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace olvar::brain
