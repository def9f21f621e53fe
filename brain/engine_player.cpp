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
  ++searches_;
  lastNodes_ = engine_.NodeCount;
  lastSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return reply;
}

}  // namespace olvar::brain
