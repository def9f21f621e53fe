// The engine position: emptiness of points, rule tables, table buffers, reset and clearing.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/opening_book.h"
#include "game/rule_option.h"
#include "tests/support/engine_state.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::MakeReadyEngine;
using testing::MakeReadyPosition;

TEST(Position, IsEmptySquareHoldsForTheBoardOnly) {
  auto engine = MakeReadyEngine(Rule::kRenju);
  int empty = 0;
  // Runs 200 indices past both ends of the array, so the query itself must answer 0 for an index
  // outside it.
  for (int s = -200; s < kArraySize + 200; ++s) {
    const int expected = IsBoardSquare(s) ? 1 : 0;
    ASSERT_EQ(engine->IsEmptySquare(s), expected) << "Square " << s;
    empty += engine->IsEmptySquare(s);
  }
  // The count shows that the loop really met every board point, not just agreement on cells off
  // the board.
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
  // Clearing is what turns the board area into empty points, so after a reset it has to come
  // before the first move.
  engine->ClearPosition();
  EXPECT_EQ(engine->IsEmptySquare(kCentre), 1);
}

TEST(Position, SelectRuleTablesPicksTheColumnOfTheRule) {
  auto position = MakeReadyPosition(Rule::kRenju);
  const EngineTables& tables = *testing::SharedTables();
  // The tests compare addresses, not contents: a rule must point into these shared buffers. Tables
  // 0 to 2 hold values and 3 and 4 shapes. Renju's Black has his own of each, while Renju's White
  // shares shape table 4 with both Gomoku colours.
  const uint8_t* dict[5];
  for (int i = 0; i < 5; ++i) dict[i] = tables.Table(i);

  struct Case {
    int ruleSet;  // the game's option: 0 Renju, anything else Gomoku
    Rule rule;
    const uint8_t* blackValue;
    const uint8_t* whiteValue;
    const uint8_t* blackShape;
    const uint8_t* whiteShape;
  };
  const Case cases[] = {
      {0, Rule::kRenju, dict[0], dict[1], dict[3], dict[4]},
      {1, Rule::kGomoku, dict[2], dict[2], dict[4], dict[4]},
      {7, Rule::kGomoku, dict[2], dict[2], dict[4], dict[4]},
      {-1, Rule::kGomoku, dict[2], dict[2], dict[4], dict[4]},
  };
  // One position serves all cases, so each selection must fully replace the one before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ruleSet);
    position->SelectRuleTables(RuleOfOption(c.ruleSet));
    EXPECT_EQ(position->EngineRule(), c.rule);
    const RuleTables& active = position->ActiveTables();
    EXPECT_EQ(active.BlackValueTable, c.blackValue);
    EXPECT_EQ(active.WhiteValueTable, c.whiteValue);
    EXPECT_EQ(active.BlackShapeTable, c.blackShape);
    EXPECT_EQ(active.WhiteShapeTable, c.whiteShape);
  }
}

TEST(Position, TableBuffersAreReleasedOnceAndCanBeHadAgain) {
  EngineTables tables;
  ASSERT_EQ(tables.AllocateTables(), 1);
  EXPECT_EQ(tables.BookRecordCount(), kBookRecordCount);
  for (int i = 0; i < 6; ++i) EXPECT_NE(tables.TableBuffer(i), nullptr);
  // Valid indices are 0 to 5; one outside them gives null and is no error.
  EXPECT_EQ(tables.TableBuffer(6), nullptr);
  EXPECT_EQ(tables.TableBuffer(-1), nullptr);

  EXPECT_EQ(tables.ReleaseTables(), 1);
  // Releasing again still reports 1, so callers need not track whether it was done.
  EXPECT_EQ(tables.ReleaseTables(), 1);
  EXPECT_FALSE(tables.HasTables());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tables.TableBuffer(i), nullptr);
  // After a release the rule's table pointers are null too, so a RuleTables must be fetched anew
  // once tables are allocated again.
  EXPECT_EQ(tables.ForRule(Rule::kRenju).BlackShapeTable, nullptr);

  ASSERT_EQ(tables.AllocateTables(), 1);
  EXPECT_NE(tables.TableBuffer(5), nullptr);

  // An engine lets go of its shared tables once; a second release does nothing.
  Engine engine(testing::SharedTables());
  EXPECT_TRUE(engine.HasTables());
  EXPECT_EQ(engine.ReleaseTables(), 1);
  EXPECT_EQ(engine.ReleaseTables(), 1);
  EXPECT_FALSE(engine.HasTables());
  EXPECT_FALSE(engine.GamePosition().HasTables());
}

TEST(Position, ResetBuildsTheFrameAndTheFivePatternNumbers) {
  // Starts from Gomoku with a stone played, so that the reset has a rule, boards and marks to
  // undo. It ends on Renju, whose Black shape table is number 3.
  auto engine = MakeReadyEngine(Rule::kGomoku);
  engine->MakeMove(kCentre);
  engine->ResetEngine();
  const Position& position = engine->GamePosition();
  EXPECT_EQ(position.EngineRule(), Rule::kRenju);
  EXPECT_EQ(position.ActiveTables().BlackShapeTable, testing::SharedTables()->Table(3));
  for (size_t i = 0; i < position.SearchBoard().Storage.size(); ++i) {
    ASSERT_EQ(position.SearchBoard().Storage[i], kOffBoard);
    ASSERT_EQ(position.GameBoard().Storage[i], kOffBoard);
  }
  for (int s = 0; s < kArraySize; ++s) {
    ASSERT_EQ(position.BlackMarks()[s], 0xFF);
    ASSERT_EQ(position.WhiteMarks()[s], 0xFF);
  }

  // Five cells, first cell in the high bits: empty 00 -> 0, White 10 -> 1, Black 11 -> 2.
  const auto& number = FivePatternNumber();
  // The cells are the base-3 digits of the number, the first worth 81 and the last 1. Five Black
  // stones give 2 * (81 + 27 + 9 + 3 + 1) = 242, five White ones half that, 121.
  EXPECT_EQ(number[0x000], 0);
  EXPECT_EQ(number[0x003], 2);            // last cell Black
  EXPECT_EQ(number[0x002 << 8], 1 * 81);  // first cell White
  EXPECT_EQ(number[0x3FF], 242);          // five Black stones
  EXPECT_EQ(number[0x2AA], 121);          // five White stones
  int numbered = 0;
  // Ten bits give 1024 codes, but the pair 01 stands for no cell, so only 3^5 = 243 are real
  // patterns. Codes holding that pair stay at 0, which is also the number of five empty cells.
  for (int i = 0; i < 1024; ++i) numbered += number[i] != 0;
  EXPECT_EQ(numbered, 242);  // 243 numbers, the first of them 0
}

TEST(Position, ClearPositionEmptiesTheBoardAndKeepsTheRest) {
  auto position = MakeReadyPosition(Rule::kGomoku);
  position->MakeMove(kCentre);
  position->MakeMove(kCentre + 33);
  position->MakeMove(kCentre + 1);
  position->ClearPosition();

  EXPECT_EQ(position->Ply(), 0);
  EXPECT_EQ(position->MoveCount(), 0);
  EXPECT_EQ(position->Score(), 0);
  EXPECT_EQ(position->EngineRule(), Rule::kGomoku);
  for (int list = 0; list < 10; ++list) EXPECT_EQ(position->List(list).Count, 0);
  // The third move is still in the stack at index 2, since clearing only sets Ply back to 0. Code
  // that reads at or above Ply gets such leftovers.
  EXPECT_EQ(position->PlyMove(2), kCentre + 1);  // the stacks are only read below Ply
  EXPECT_EQ(testing::ConsistencyProblem(*position), "");
  // Despite that leftover, the cleared position must compare equal to one never played on.
  const auto fresh = MakeReadyPosition(Rule::kGomoku);
  EXPECT_EQ(
      testing::FirstDifference(testing::CaptureState(*fresh), testing::CaptureState(*position)),
      "");
}

TEST(Position, ACopyIsIndependentAndSharesTheTables) {
  auto position = MakeReadyPosition(Rule::kRenju);
  position->MakeMove(kCentre);
  const testing::EngineState before = testing::CaptureState(*position);
  Position copy = *position;
  copy.MakeMove(kCentre + 1);
  // Goes one stone further with the search's own move, so both kinds of move are tried on the
  // copy.
  copy.PlayStone(kCentre + 2);
  // Checked while the copy is two stones ahead, when any state shared with the original would
  // show.
  EXPECT_EQ(testing::FirstDifference(before, testing::CaptureState(*position)), "");
  // The same address in both: a copy takes the pointers, not the tables behind them.
  EXPECT_EQ(copy.ActiveTables().BlackLineEntries, position->ActiveTables().BlackLineEntries);
  // Undone in reverse order, the search stone before the game move beneath it.
  copy.UndoStone();
  copy.TakeBackMove();
  EXPECT_EQ(testing::FirstDifference(before, testing::CaptureState(copy)), "");
}

}  // namespace
}  // namespace olvar
