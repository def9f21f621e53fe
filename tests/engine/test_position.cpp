// The engine position: emptiness of points, rule tables, table buffers, reset and clearing.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/engine_state.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::MakeReadyEngine;

TEST(Position, IsEmptySquareHoldsForTheBoardOnly) {
  auto engine = MakeReadyEngine(1);
  int empty = 0;
  for (int s = -200; s < kArraySize + 200; ++s) {
    const int expected = IsBoardSquare(s) ? 1 : 0;
    ASSERT_EQ(engine->IsEmptySquare(s), expected) << "Square " << s;
    empty += engine->IsEmptySquare(s);
  }
  EXPECT_EQ(empty, kBoardPoints);
  for (const Square frame : {0, 127, 143, 159, 607, 608, 735}) {
    EXPECT_EQ(engine->IsEmptySquare(frame), 0) << frame;
  }

  engine->MakeMove(kCentre);
  engine->MakeMove(kCentre + 1);
  EXPECT_EQ(engine->IsEmptySquare(kCentre), 0);
  EXPECT_EQ(engine->IsEmptySquare(kCentre + 1), 0);
  EXPECT_EQ(engine->IsEmptySquare(kCentre + 2), 1);

  // Reset alone leaves the board area off-board until the position is cleared.
  engine->ResetEngine();
  EXPECT_EQ(engine->IsEmptySquare(kCentre + 2), 0);
  engine->ClearPosition();
  EXPECT_EQ(engine->IsEmptySquare(kCentre), 1);
}

TEST(Position, SelectRuleTablesPicksTheColumnOfTheRule) {
  auto engine = MakeReadyEngine(1);
  const uint8_t* dict[5];
  for (int i = 0; i < 5; ++i) dict[i] = engine->TableBuffer(i);

  struct Case {
    int rule;
    int engineRule;
    const uint8_t* blackValue;
    const uint8_t* whiteValue;
    const uint8_t* blackShape;
    const uint8_t* whiteShape;
  };
  const Case cases[] = {
      {1, 1, dict[0], dict[1], dict[3], dict[4]},
      {0, 0, dict[2], dict[2], dict[4], dict[4]},
      {7, 7, dict[2], dict[2], dict[4], dict[4]},  // any rule but 1 is Gomoku
      {-1, -1, dict[2], dict[2], dict[4], dict[4]},
  };
  for (const Case& c : cases) {
    engine->SelectRuleTables(c.rule);
    EXPECT_EQ(engine->EngineRule, c.engineRule);
    EXPECT_EQ(engine->BlackValueTable, c.blackValue) << "rule " << c.rule;
    EXPECT_EQ(engine->WhiteValueTable, c.whiteValue) << "rule " << c.rule;
    EXPECT_EQ(engine->BlackShapeTable, c.blackShape) << "rule " << c.rule;
    EXPECT_EQ(engine->WhiteShapeTable, c.whiteShape) << "rule " << c.rule;
  }
}

TEST(Position, TableBuffersAreReleasedOnceAndCanBeHadAgain) {
  Engine engine;
  ASSERT_EQ(engine.AllocateTables(), 1);
  EXPECT_EQ(engine.BookRecordCount, kBookRecordCount);
  for (int i = 0; i < 6; ++i) EXPECT_NE(engine.TableBuffer(i), nullptr);
  EXPECT_EQ(engine.TableBuffer(6), nullptr);
  EXPECT_EQ(engine.TableBuffer(-1), nullptr);

  EXPECT_EQ(engine.ReleaseTables(), 1);
  EXPECT_EQ(engine.ReleaseTables(), 1);
  EXPECT_FALSE(engine.HasTables());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(engine.TableBuffer(i), nullptr);
  EXPECT_EQ(engine.BlackShapeTable, nullptr);

  ASSERT_EQ(engine.AllocateTables(), 1);
  EXPECT_NE(engine.TableBuffer(5), nullptr);
}

TEST(Position, ResetBuildsTheFrameAndTheFivePatternNumbers) {
  auto engine = MakeReadyEngine(0);
  engine->MakeMove(kCentre);
  engine->ResetEngine();
  EXPECT_EQ(engine->EngineRule, 1);
  EXPECT_EQ(engine->BlackShapeTable, engine->TableBuffer(3));
  for (size_t i = 0; i < engine->SearchBoard.Storage.size(); ++i) {
    ASSERT_EQ(engine->SearchBoard.Storage[i], kOffBoard);
    ASSERT_EQ(engine->GameBoard.Storage[i], kOffBoard);
  }
  for (int s = 0; s < kArraySize; ++s) {
    ASSERT_EQ(engine->BlackMarks[s], 0xFF);
    ASSERT_EQ(engine->WhiteMarks[s], 0xFF);
  }

  // Five cells, first cell in the high bits: empty 00 -> 0, White 10 -> 1, Black 11 -> 2.
  const auto& number = engine->FivePatternNumber;
  EXPECT_EQ(number[0x000], 0);
  EXPECT_EQ(number[0x003], 2);            // last cell Black
  EXPECT_EQ(number[0x002 << 8], 1 * 81);  // first cell White
  EXPECT_EQ(number[0x3FF], 242);          // five Black stones
  EXPECT_EQ(number[0x2AA], 121);          // five White stones
  int numbered = 0;
  for (int i = 0; i < 1024; ++i) numbered += number[i] != 0;
  EXPECT_EQ(numbered, 242);  // 243 numbers, the first of them 0
}

TEST(Position, ClearPositionEmptiesTheBoardAndKeepsTheRest) {
  auto engine = MakeReadyEngine(0);
  engine->MakeMove(kCentre);
  engine->MakeMove(kCentre + 33);
  engine->MakeMove(kCentre + 1);
  engine->ClearPosition();

  EXPECT_EQ(engine->Ply, 0);
  EXPECT_EQ(engine->MoveCount, 0);
  EXPECT_EQ(engine->Score, 0);
  EXPECT_EQ(engine->EngineRule, 0);
  for (const PointList& list : engine->Lists) EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(engine->PlyMove[2], kCentre + 1);  // the stacks are only read below Ply
  EXPECT_EQ(testing::ConsistencyProblem(*engine), "");
  const auto fresh = MakeReadyEngine(0);
  EXPECT_EQ(testing::FirstDifference(testing::CaptureState(*fresh), testing::CaptureState(*engine)),
            "");
}

}  // namespace
}  // namespace olvar
