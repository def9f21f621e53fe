#include "brain/engine_player.h"

#include <chrono>

namespace olvar::brain {

EnginePlayer::EnginePlayer(Engine& engine, std::optional<Grade> grade, std::optional<uint32_t> seed)
    : engine_(engine), grade_(grade) {
  if (seed) engine_.UseFixedSeed(*seed);
  engine_.SetPump(nullptr);  // nothing to dispatch: the brain reads its input between moves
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
  const Square move =
      IsBoardSquare(reply) && engine_.IsEmptySquare(reply) ? reply : NearestFreePoint();
  ++searches_;
  lastNodes_ = engine_.NodeCount();
  lastSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return move;
}

Square EnginePlayer::NearestFreePoint() const {
  // The search leaves the last few points of a nearly full board unlisted and then has no move;
  // a brain must still answer, so it takes the free point closest to the centre.
  Square best = 0;
  int bestDistance = 1 << 30;
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      const Square s = SquareAt(row, column);
      const int distance = (row - 7) * (row - 7) + (column - 7) * (column - 7);
      if (engine_.IsEmptySquare(s) && distance < bestDistance) {
        best = s;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace olvar::brain
