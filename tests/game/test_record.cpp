// The record and its navigation: every scripted sequence keeps the record, the drawing and the
// engine in step after each operation.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace olvar::testing {
namespace {

struct RecordCase {
  const char* name;
  // Operations separated by blanks: "+H8" AddMove expecting 1, "+H8=-1" expecting -1 (or =0),
  // "<" StepBack expecting 1, "<=0" expecting 0, ">" StepForward.
  const char* script;
  // These two differ once moves are taken back, because StepBack lowers MovesOnBoard and leaves
  // RecordLength alone. Five moves and two "<" give 3 and 5; a new move then cuts the tail, giving
  // 4 and 4.
  int movesOnBoard;
  int recordLength;
  const char* record;
  int gameOver;
  std::vector<std::string> messages;
};

// Black fills H8 to L8 with moves 1, 3, 5, 7 and 9, so the ninth move completes the five. White's
// stones on A1, A3, A5 and A7 leave gaps and never threaten to end the game first.
const char* const kFive = "+H8 +A1 +I8 +A3 +J8 +A5 +K8 +A7 +L8";

void PrintTo(const RecordCase& c, std::ostream* os) {
  *os << c.name;
}

class RecordScript : public GameTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordScript, KeepsRecordDrawingAndEngineInStep) {
  const RecordCase& c = GetParam();
  std::istringstream ops(c.script);
  std::string op;
  while (ops >> op) {
    const size_t eq = op.find('=');
    const std::string body = op.substr(0, eq);
    // Without "=", find gives npos, body is the whole word and the expected result is 1. "+I9=-1"
    // splits into body "+I9" and expected -1, and "<=0" into "<" and 0.
    const int expected = eq == std::string::npos ? 1 : std::stoi(op.substr(eq + 1));
    int result = 0;
    if (body[0] == '+') result = game->AddMove(Code(body.substr(1)));
    if (body[0] == '<') result = game->StepBack();
    if (body[0] == '>') result = game->StepForward();
    ASSERT_EQ(result, expected) << op;
    // Checking inside the loop and stopping at the first failure names the operation that broke
    // the agreement, which a check after the whole script could not do.
    ASSERT_TRUE(Consistent()) << "after " << op;
  }
  EXPECT_EQ(game->Record.MovesOnBoard, c.movesOnBoard);
  EXPECT_EQ(game->Record.RecordLength, c.recordLength);
  EXPECT_EQ(RecordText(*game), c.record);
  EXPECT_EQ(game->GameOver, c.gameOver);
  // Messages pile up over the whole script, so a win announced twice must be listed twice.
  EXPECT_EQ(view.Messages, c.messages);
  // The indicator is the side to move, 0 for Black and 1 for White, and -1 is accepted as 0. A won
  // game follows the same parity: nine stones expect 1.
  EXPECT_EQ(view.Indicator == -1 ? 0 : view.Indicator, c.movesOnBoard % 2);
}

// RecordCase keeps only the char pointer, so these strings live at namespace scope to outlast the
// cases that point into them. Here the click after the win returns 0, leaves the record as it was
// and repeats the win message.
const std::string kFiveThenClick = std::string(kFive) + " +A9=0";
// Taking back L8 reopens the game, and A9 replaces it as Black's ninth move without making five.
const std::string kFiveBack = std::string(kFive) + " < +A9";
const std::string kFiveBackForward = std::string(kFive) + " < >";

INSTANTIATE_TEST_SUITE_P(
    Sequences, RecordScript,
    ::testing::Values(
        RecordCase{"Adds", "+H8 +I9 +H9", 3, 3, "H8 I9 H9", 0, {}},
        RecordCase{"OccupiedPoint", "+H8 +I9 +H9 +I9=-1", 3, 3, "H8 I9 H9", 0, {"No place! "}},
        RecordCase{
            "StepBackKeepsRecord", "+H8 +I9 +H9 +I10 +A1 < <", 3, 5, "H8 I9 H9 I10 A1", 0, {}},
        RecordCase{
            "StepForwardReplays", "+H8 +I9 +H9 +I10 +A1 < < >", 4, 5, "H8 I9 H9 I10 A1", 0, {}},
        RecordCase{
            "NewMoveCutsRecord", "+H8 +I9 +H9 +I10 +A1 < < +O15", 4, 4, "H8 I9 H9 O15", 0, {}},
        RecordCase{"TakenBackPointIsFree", "+H8 +I9 < +I9", 2, 2, "H8 I9", 0, {}},
        RecordCase{"EmptyBoard", "<=0 >", 0, 0, "", 0, {}},
        RecordCase{"WinThenClick",
                   kFiveThenClick.c_str(),
                   9,
                   9,
                   "H8 A1 I8 A3 J8 A5 K8 A7 L8",
                   1,
                   {"B win!5 in a row", "B win!5 in a row"}},
        RecordCase{"StepBackAfterWinReopens",
                   kFiveBack.c_str(),
                   9,
                   9,
                   "H8 A1 I8 A3 J8 A5 K8 A7 A9",
                   0,
                   {"B win!5 in a row"}},
        RecordCase{"StepForwardOntoWinAnnouncesAgain",
                   kFiveBackForward.c_str(),
                   9,
                   9,
                   "H8 A1 I8 A3 J8 A5 K8 A7 L8",
                   1,
                   {"B win!5 in a row", "B win!5 in a row"}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST_F(GameTest, StepForwardAtTheEndDrawsNothing) {
  Play({"H8", "I9"});
  // The fake view logs its calls, so an unchanged log size shows that nothing was redrawn even
  // though StepForward still returns 1.
  const size_t calls = view.Calls.size();
  EXPECT_EQ(game->StepForward(), 1);
  EXPECT_EQ(view.Calls.size(), calls);
}

// Black on (column + 2 * row) mod 4 < 2 and White elsewhere fills the board without five in a
// row in any direction: 113 Black and 112 White points.
TEST_F(GameTest, FullBoardOf225AndNoFurtherMove) {
  std::vector<int> black, white;
  for (int column = 1; column <= 15; ++column) {
    for (int row = 1; row <= 15; ++row) {
      ((column + 2 * row) % 4 < 2 ? black : white).push_back(16 * column + row);
    }
  }
  // Black moves first and so needs 113 of the 225 points. The last move, i = 224, reads
  // black[112], so a wrong split has to stop the test before the loop indexes past the end.
  ASSERT_EQ(black.size(), 113u);
  for (int i = 0; i < 225; ++i) {
    const int m = i % 2 == 0 ? black[i / 2] : white[i / 2];
    ASSERT_EQ(game->AddMove(m), 1) << i;
  }
  ASSERT_EQ(game->GameOver, 0) << view.Panels[1];
  EXPECT_TRUE(Consistent());
  // H8 is occupied, yet the answer is 0 and not the -1 of an occupied point, and no "No place! "
  // message appears: the full board takes precedence.
  EXPECT_EQ(game->AddMove(Code("H8")), 0);
  // Index 225 is the slot just after the last move, and it must still be zero after the refused
  // move.
  EXPECT_EQ(game->Record.Moves[225], 0);
  EXPECT_EQ(game->Record.RecordLength, 225);
  EXPECT_TRUE(view.Messages.empty());
  // The computer is still asked; whatever it answers, nothing is played and nothing is said.
  game->StartComputing();
  EXPECT_EQ(game->Record.RecordLength, 225);
  EXPECT_TRUE(view.Messages.empty());
  EXPECT_EQ(game->InputBlocked, 0);
  EXPECT_TRUE(Consistent());
}

TEST_F(GameTest, ClearGameEmptiesRecordAndShowsBlackToMove) {
  Play({"H8"});
  // Seeing White to move first proves that the 0 expected below comes from ClearGame.
  ASSERT_EQ(view.Indicator, 1);
  game->ClearGame();
  EXPECT_EQ(game->Record.MovesOnBoard, 0);
  EXPECT_EQ(game->Record.RecordLength, 0);
  EXPECT_EQ(game->Record.Moves[0], 0);
  EXPECT_TRUE(view.Stones.empty());
  EXPECT_EQ(view.MarkPoint, 0);
  EXPECT_EQ(view.Indicator, 0);
}

}  // namespace
}  // namespace olvar::testing
