#include "brain/engine_player.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "brain/renju_root.h"

namespace olvar::brain {

namespace {

// The master search's table for a memory limit in bytes (0: none given): half the limit, the rest
// being the tables and the process, between 1 and 1024 MB; 64 MB without a limit.
size_t TableMegabytes(int64_t maxMemory) {
  if (maxMemory <= 0) return 64;
  return static_cast<size_t>(std::clamp<int64_t>(maxMemory / 2 / (1024 * 1024), 1, 1024));
}

}  // namespace

EnginePlayer::EnginePlayer(Engine& engine, std::optional<Grade> grade, std::optional<uint32_t> seed,
                           bool master)
    : engine_(engine), grade_(grade), master_(master) {
  if (seed) engine_.UseFixedSeed(*seed);
  engine_.SetPump(nullptr);  // nothing to dispatch: the brain reads its input between moves
  engine_.UseExactRootFouls(true);
  NewGame();
}

void EnginePlayer::NewGame() {
  engine_.ResetEngine();
  engine_.ClearPosition();
  engine_.NewMasterGame();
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
  Square reply;
  lastScore_ = 0;
  if (grade_) {
    reply = engine_.Think(*grade_);
  } else {
    MasterLimits limits;
    limits.Start = start;
    if (master_) {
      // The grade's fixed time, unless the manager's limits are tighter: a move is never late.
      limits.Deadline =
          start + std::chrono::milliseconds(FixedMoveMs(request.Times, kMasterMoveMs));
    } else {
      engine_.SetMasterMemory(TableMegabytes(request.Times.MaxMemory));
      limits.Deadline = start + std::chrono::milliseconds(SearchTimeMs(request.Times));
      // Under a turn limit alone the time left unused on this move is lost: iterations go on
      // starting up to the deadline, where the one in flight is cut short and its best move
      // kept if it already beat the last finished one.
      if (TurnLimitBinds(request.Times)) limits.NewIterationShare = 1.0;
    }
    reply = engine_.ThinkMaster(limits);
    lastScore_ = engine_.MasterRunner().LastScore();
  }
  const Square move = MayPlayAtRoot(request, reply) ? reply : FallbackMove(request);
  ++searches_;
  lastNodes_ = engine_.NodeCount();
  lastDepth_ = engine_.SearchDepth();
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
