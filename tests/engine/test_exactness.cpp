// Every make has an exact undo: random games under both rule tables, with random take-backs and
// bursts of search-like trial stones, compared as whole states.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine/position.h"
#include "tests/support/engine_state.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::CaptureState;
using testing::ConsistencyProblem;
using testing::EngineState;
using testing::FirstDifference;
using testing::MakeReadyPosition;

// A random empty board Square, usually within two points of a stone already on SearchBoard so
// that lines fill up and threats arise; otherwise any empty point.
Square PickMove(const Position& engine, std::mt19937& random) {
  const bool near = engine.Ply() > 0 && random() % 8 != 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    Square s;
    if (near) {
      const Square stone = engine.PlyMove(random() % engine.Ply());
      s = stone + 32 * (int(random() % 5) - 2) + (int(random() % 5) - 2);
    } else {
      s = SquareAt(int(random() % kBoardSize), int(random() % kBoardSize));
    }
    if (IsBoardSquare(s) && engine.SearchBoard()[s] == kEmpty) return s;
  }
  for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
    if (IsBoardSquare(s) && engine.SearchBoard()[s] == kEmpty) return s;
  }
  return 0;  // a full board: the games here stop long before
}

// Replays the game's moves on a cleared engine with the starting limits.
EngineState Replay(Position& replay, const std::vector<Square>& moves, int quietLimit,
                   int depthLimit) {
  replay.ClearPosition();
  replay.SetQuietLimit(quietLimit);
  replay.SetDepthLimit(depthLimit);
  for (const Square s : moves) replay.MakeMove(s);
  return CaptureState(replay);
}

// Plays `trials` search-like stones with random near budgets and takes them back, checking that
// each take-back restores the state before its stone.
void TrialBurst(Position& engine, std::mt19937& random, int trials) {
  const std::array<int32_t, 2> budgets = engine.NearBudget();
  std::vector<EngineState> before;
  for (int i = 0; i < trials && engine.Ply() < kBoardPoints; ++i) {
    engine.SetNearBudget({int32_t(random() % 4) - 1, int32_t(random() % 4) - 1});
    before.push_back(CaptureState(engine));
    engine.PlayStone(PickMove(engine, random));
  }
  while (!before.empty()) {
    if (engine.Ply() % 2 == 1) {
      engine.UndoBlack();
    } else {
      engine.UndoWhite();
    }
    const EngineState& expected = before.back();
    engine.SetNearBudget(expected.NearBudget);  // the search restores budgets itself
    ASSERT_EQ(FirstDifference(expected, CaptureState(engine)), "") << "after a trial take-back";
    before.pop_back();
  }
  engine.SetNearBudget(budgets);
}

TEST(Exactness, RandomGamesTakeBackToTheSameStateAndMatchAFreshReplay) {
  std::mt19937 random(20240611);
  for (const Rule rule : {Rule::kRenju, Rule::kGomoku}) {
    SCOPED_TRACE(RuleName(rule));
    auto engine = MakeReadyPosition(rule);
    auto replay = MakeReadyPosition(rule);
    const int quietLimit = engine->QuietLimit();
    const int depthLimit = engine->DepthLimit();
    int fivesSeen = 0;
    int foursSeen = 0;
    for (int game = 0; game < 8; ++game) {
      SCOPED_TRACE("game " + std::to_string(game));
      engine->ClearPosition();
      std::vector<Square> moves;
      std::vector<EngineState> before;
      const int length = 40 + int(random() % 130);
      while (int(moves.size()) < length) {
        before.push_back(CaptureState(*engine));
        moves.push_back(PickMove(*engine, random));
        const uint8_t flags = engine->MakeMove(moves.back());
        fivesSeen += (flags & (kFive | kOverline)) != 0;
        foursSeen += (flags & (kFour | kOpenFour)) != 0;
        ASSERT_EQ(ConsistencyProblem(*engine), "") << "after move " << moves.size();
        ASSERT_EQ(
            FirstDifference(Replay(*replay, moves, quietLimit, depthLimit), CaptureState(*engine)),
            "")
            << "after move " << moves.size() << " against a fresh replay";

        if (random() % 4 == 0) TrialBurst(*engine, random, 1 + int(random() % 6));
        if (random() % 3 == 0) {
          for (int back = 1 + int(random() % 3); back > 0 && !moves.empty(); --back) {
            engine->TakeBackMove();
            moves.pop_back();
            ASSERT_EQ(FirstDifference(before.back(), CaptureState(*engine)), "")
                << "after taking back to " << moves.size() << " moves";
            before.pop_back();
          }
          ASSERT_EQ(ConsistencyProblem(*engine), "");
        }
      }
      while (!moves.empty()) {
        engine->TakeBackMove();
        moves.pop_back();
        ASSERT_EQ(FirstDifference(before.back(), CaptureState(*engine)), "");
        before.pop_back();
      }
    }
    // The games must reach the threats, or the bookkeeping was barely exercised.
    EXPECT_GT(foursSeen, 20);
    EXPECT_GT(fivesSeen, 5);
  }
}

}  // namespace
}  // namespace olvar
