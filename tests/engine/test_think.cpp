// The think driver: first-move rules, the reply after a four, every grade, stopping, the deadline
// and the untouched game position.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/engine_state.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::CaptureState;
using testing::FirstDifference;
using testing::MakeReadyEngine;
constexpr auto At = testing::SquareNamed;

constexpr Rule kRenju = Rule::kRenju;
constexpr Rule kGomoku = Rule::kGomoku;

void Play(Engine& engine, const std::vector<const char*>& moves) {
  for (const char* move : moves) engine.MakeMove(At(move));
}

// True when a and b are the same point or next to each other in any direction.
bool IsNeighbour(Square a, Square b) {
  const int rows = (a - kFirstSquare) / 32 - (b - kFirstSquare) / 32;
  const int columns = (a - kFirstSquare) % 32 - (b - kFirstSquare) % 32;
  return rows >= -1 && rows <= 1 && columns >= -1 && columns <= 1;
}

bool IsEmptyBoardPoint(const Engine& engine, Square s) {
  return IsBoardSquare(s) && engine.GamePosition().GameBoard()[s] == kEmpty;
}

// A grade with these two parameters.
Grade GradeOf(int depthFactor, int randomness) {
  return {"test", depthFactor, randomness};
}

TEST(Think, EmptyBoardGivesTheCentreWithoutSearch) {
  for (Rule rule : {kRenju, kGomoku}) {
    auto engine = MakeReadyEngine(rule);
    for (const Grade& grade : kGrades) {
      EXPECT_EQ(engine->Think(grade), kCentre);
      EXPECT_EQ(engine->NodeCount(), 0);
    }
  }
}

TEST(Think, ReplyToTheCentreFavoursTheSideNeighbours) {
  constexpr int kDraws = 9000;
  for (Rule rule : {kRenju, kGomoku}) {
    auto engine = MakeReadyEngine(rule, 7);
    Play(*engine, {"H8"});
    std::map<Square, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[engine->Think(GradeOf(1, 1))];
    ASSERT_EQ(counts.size(), 8u);
    for (const auto& [square, count] : counts) {
      const bool side = square == 358 || square == 360;
      const double expected = kDraws * (side ? 1.0 / 6 : 1.0 / 9);
      EXPECT_NEAR(count, expected, expected * 0.15) << square;
    }
  }
}

TEST(Think, GomokuThirdMoveNearTheFirstTwoStones) {
  auto engine = MakeReadyEngine(kGomoku, 3);
  Play(*engine, {"H8", "I9"});
  std::map<Square, int> counts;
  for (int i = 0; i < 2000; ++i) {
    const Square q = engine->Think(GradeOf(1, 1));
    ASSERT_TRUE(IsEmptyBoardPoint(*engine, q));
    ASSERT_TRUE(IsNeighbour(q, At("H8")) || IsNeighbour(q, At("I9"))) << q;
    ++counts[q];
  }
  // The two 3 x 3 blocks share four points, and two points are the stones.
  EXPECT_EQ(counts.size(), 12u);
}

TEST(Think, AfterAFourEveryGradeSearchesOneIteration) {
  // White's last stone made a four: the search is the same whatever the depth factor.
  for (Rule rule : {kRenju, kGomoku}) {
    std::vector<int64_t> nodes;
    for (int depthFactor : {1, 9}) {
      auto engine = MakeReadyEngine(rule, 5);
      Play(*engine, {"H8", "G7", "G6", "G8", "H9", "G9", "J10", "G10"});
      ASSERT_TRUE(engine->MoveFlags(engine->MoveCount() - 1) & kFour);
      EXPECT_EQ(engine->Think(GradeOf(depthFactor, 2)), At("G11"));
      nodes.push_back(engine->NodeCount());
    }
    EXPECT_EQ(nodes[0], nodes[1]);
  }
}

// Positions for the grades: two quiet middle games, where the deep grades take seconds, then
// sharp ones that every grade decides quickly (an open three to stop, a four to block, a win by
// fours).
const std::vector<std::vector<const char*>> kPositions = {
    {"H8", "I9", "G9", "G8", "I7", "J6", "H10", "H9", "G10", "F11", "J8"},
    {"H8", "H9", "I8", "G8", "I9", "I10", "J10", "K11", "G7", "F6", "J7", "K6", "J9", "J8"},
    {"H8", "G7", "I9", "J10", "G9", "F10", "I7", "I8", "H6", "G5", "J6", "K5", "H7"},
    {"H8", "G7", "G6", "G8", "H9", "G9", "J10", "G10"},
    {"D8", "E8", "A1", "F8", "O1", "G8", "A15", "H10", "O15", "E6", "D5", "F7", "G9"},
};
constexpr std::ptrdiff_t kQuietPositions = 2;

TEST(Think, EveryGradeGivesAnEmptyPoint) {
  for (Rule rule : {kRenju, kGomoku}) {
    for (const auto& moves : kPositions) {
      auto engine = MakeReadyEngine(rule, 11);
      Play(*engine, moves);
      for (const Grade& grade : kGrades) {
        if (&moves - &kPositions[0] < kQuietPositions && grade.DepthFactor > 2) continue;
        const Square q = engine->Think(grade);
        EXPECT_TRUE(IsEmptyBoardPoint(*engine, q)) << RuleName(rule) << ", " << moves.size()
                                                   << " stones, grade " << grade.Name << ": " << q;
      }
    }
  }
}

TEST(Think, StopGivesMinusOneAndTheSamePosition) {
  for (Rule rule : {kRenju, kGomoku}) {
    auto engine = MakeReadyEngine(rule);
    Play(*engine, kPositions[0]);
    const testing::EngineState before = CaptureState(engine->GamePosition());
    engine->SetPump([&] { engine->RequestStop(); });
    EXPECT_EQ(engine->Think(GradeOf(9, 2)), -1);
    EXPECT_EQ(FirstDifference(before, CaptureState(engine->GamePosition())), "");
  }
}

TEST(Think, DeadlineGivesALegalMove) {
  auto engine = MakeReadyEngine(kGomoku);
  Play(*engine, kPositions[1]);
  for (int ms : {0, 20}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    EXPECT_TRUE(IsEmptyBoardPoint(*engine, engine->Think(GradeOf(9, 2), deadline)));
  }
}

// Random games near the centre at the low grades: after every Think the whole engine state is
// what playing the game's moves on a fresh engine gives, and it is consistent. Every game
// but every sixth gives each search a few milliseconds only, which also ends searches midway.
TEST(Think, LeavesTheStateOfAFreshReplay) {
  std::mt19937 random(2024);
  int thinks = 0;
  for (int game = 0; game < 60; ++game) {
    const Rule rule = game % 2 == 0 ? kRenju : kGomoku;
    auto engine = MakeReadyEngine(rule, game);
    const int length = 3 + static_cast<int>(random() % 40);
    std::vector<Square> moves;
    while (static_cast<int>(moves.size()) < length) {
      const Square s = SquareAt(3 + random() % 9, 3 + random() % 9);
      if (engine->GamePosition().GameBoard()[s] != kEmpty) continue;
      if (engine->MakeMove(s) & (kFive | kDoubleThree | kDoubleFour | kOverline)) {
        engine->TakeBackMove();
        break;
      }
      moves.push_back(s);
      if (moves.size() % 3 != 0) continue;
      // Every third stone the computer is asked; the answer is not played.
      const testing::EngineState before = CaptureState(engine->GamePosition());
      std::optional<std::chrono::steady_clock::time_point> deadline;
      if (game % 6 != 0) deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
      ++thinks;
      const Grade& grade = kGrades[random() % 2];
      const Square q = engine->Think(grade, deadline);
      ASSERT_TRUE(IsEmptyBoardPoint(*engine, q) || q == 0) << q;
      ASSERT_EQ(FirstDifference(before, CaptureState(engine->GamePosition())), "")
          << "game " << game;
      ASSERT_EQ(testing::ConsistencyProblem(engine->GamePosition()), "") << "game " << game;
    }
    auto fresh = MakeReadyEngine(rule, game);
    for (Square s : moves) fresh->MakeMove(s);
    ASSERT_EQ(
        FirstDifference(CaptureState(fresh->GamePosition()), CaptureState(engine->GamePosition())),
        "")
        << "game " << game;
  }
  EXPECT_GT(thinks, 200);
}

}  // namespace
}  // namespace olvar
