#include "brain/engine_player.h"

#include <cctype>
#include <chrono>

namespace olvar::brain {

std::optional<int> GradeValue(std::string_view name) {
  for (const Grade& grade : kGrades) {
    const std::string_view candidate(grade.Name);
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(name[i])) ==
             std::tolower(static_cast<unsigned char>(candidate[i]));
    }
    if (same) return grade.Value;
  }
  return std::nullopt;
}

EnginePlayer::EnginePlayer(Engine& engine, std::optional<int> grade, std::optional<uint32_t> seed)
    : engine_(engine), grade_(grade) {
  if (seed) engine_.UseFixedSeed(*seed);
  engine_.PumpOneMessage = [] {};  // nothing to dispatch: the brain reads its input between moves
  NewGame();
}

void EnginePlayer::NewGame() {
  engine_.ResetEngine();
  engine_.ClearPosition();
}

Square EnginePlayer::ChooseMove(const MoveRequest& request) {
  const auto start = std::chrono::steady_clock::now();
  engine_.SelectRuleTables(request.Renju ? 1 : 0);
  engine_.ClearPosition();
  for (Square s : request.Moves) {
    if (!engine_.IsEmptySquare(s)) return -1;
    engine_.MakeMove(s);
  }
  engine_.StopRequested = 0;
  engine_.NodeCount = 0;
  Square reply;
  if (grade_) {
    engine_.SearchDeadline.reset();
    reply = engine_.Think(*grade_ / 16, *grade_ % 16);
  } else {
    engine_.SearchDeadline = start + std::chrono::milliseconds(SearchTimeMs(request.Times));
    reply = engine_.Think(kFullStrengthDepthFactor, kFullStrengthRandomness);
    engine_.SearchDeadline.reset();
  }
  if (!IsBoardSquare(reply) || !engine_.IsEmptySquare(reply)) reply = NearestFreePoint();
  ++searches_;
  lastNodes_ = engine_.NodeCount;
  lastSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return reply;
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
