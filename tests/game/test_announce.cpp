// Judging moves: the announcement of each set of flags, the Renju foul question and its two
// answers, the re-announcement on take-back, and the move-number texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace olvar::testing {
namespace {

struct AnnounceCase {
  const char* name;
  uint8_t flags;
  int moveCount;  // odd: Black just moved
  int ruleSet;
  std::vector<bool> answers;
  const char* panel;
  int result;
};

void PrintTo(const AnnounceCase& c, std::ostream* os) {
  *os << c.name;
}

class AnnounceTable : public GameTest, public ::testing::WithParamInterface<AnnounceCase> {};

TEST_P(AnnounceTable, WritesPanelOneAndDecides) {
  const AnnounceCase& c = GetParam();
  // The mover's colour follows the count of stones: spaced ones on the bottom row make no threat.
  for (int i = 0; i < c.moveCount; ++i) engine->MakeMove(SquareAt(14, 2 * i));
  game->RuleSet = c.ruleSet;
  view.Panels[1] = "old text";
  view.Answers.assign(c.answers.begin(), c.answers.end());
  EXPECT_EQ(game->Announce(c.flags), c.result);
  EXPECT_EQ(view.Panels[1], c.panel);
  const auto questions = view.TakeQuestions();
  ASSERT_EQ(questions.size(), c.answers.size());
  for (const auto& q : questions) {
    EXPECT_EQ(q.first, "Black is foul,ok? ");
    EXPECT_EQ(q.second, "Black is foul!");
  }
  EXPECT_TRUE(view.Answers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, AnnounceTable,
    ::testing::Values(
        AnnounceCase{"Nothing", 0, 2, 1, {}, "", kOrdinary},
        AnnounceCase{"FiveWinsOverFoul", kFive | kDoubleThree, 1, 0, {}, "B win!5 in a row", kWin},
        AnnounceCase{"WhiteFive", kFive, 2, 1, {}, "W win!5 in a row", kWin},
        AnnounceCase{"OpenFourAndOpenThree",
                     kOpenFour | kOpenThree,
                     1,
                     1,
                     {},
                     "B Open 4!B Open 3!",
                     kOrdinary},
        AnnounceCase{
            "FourAndOpenThree", kFour | kOpenThree, 1, 1, {}, "B Line 4!B Open 3!", kOrdinary},
        AnnounceCase{
            "OpenFourAndFour", kOpenFour | kFour, 2, 1, {}, "W Open 4!W Line 4!", kOrdinary},
        AnnounceCase{"WhiteFour", kFour, 4, 1, {}, "W Line 4!", kOrdinary},
        AnnounceCase{
            "DoubleThreeReplaces", kDoubleThree | kOpenThree, 1, 1, {}, "B 3+3!  ", kOrdinary},
        AnnounceCase{"DoubleFour", kDoubleFour | kFour, 3, 1, {}, "B 4+4!  ", kOrdinary},
        AnnounceCase{"Overline", kOverline, 5, 1, {}, "B Row>5!", kOrdinary},
        AnnounceCase{
            "RenjuFoulAccepted", kDoubleFour, 1, 0, {true}, "Foul!White win! ", kFoulAccepted},
        AnnounceCase{"RenjuFoulDeclined", kDoubleThree, 1, 0, {false}, "B 3+3!  ", kFoulWithdrawn},
        AnnounceCase{"WhiteIsNeverAskedAboutFouls", kOverline, 2, 0, {}, "W Row>5!", kOrdinary}),
    [](const ::testing::TestParamInfo<AnnounceCase>& info) { return info.param.name; });

// Under the Renju tables: Black F8 G8 and H9 H10, White's open three M3 M4 M5 last; Black's H8
// then makes two open threes at once.
class FoulTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine->SelectRuleTables(Rule::kRenju);
    Play({"F8", "M3", "G8", "M4", "H9", "A15", "H10", "M5"});
    ASSERT_EQ(view.Panels[1], "W Open 3!");
    ASSERT_TRUE(view.Messages.empty());
  }
};

TEST_F(FoulTest, AcceptedFoulEndsTheGame) {
  game->RuleSet = 0;
  view.Answers = {true};
  EXPECT_EQ(game->AddMove(Code("H8")), 1);
  EXPECT_EQ(view.TakeQuestions().size(), 1u);
  EXPECT_EQ(game->GameOver, 1);
  EXPECT_EQ(view.Panels[1], "Foul!White win! ");
  EXPECT_EQ(view.TakeMessages(), std::vector<std::string>{"Foul!White win! "});
  EXPECT_EQ(game->Record.RecordLength, 9);
  EXPECT_TRUE(Consistent());
  // The computer does not reply to a finished game, and Start computing only repeats the text.
  game->PlayMode = 1;
  game->BoardPress(Code("A1"));
  game->StartComputing();
  EXPECT_EQ(view.TakeMessages(),
            (std::vector<std::string>{"Foul!White win! ", "Foul!White win! "}));
  EXPECT_EQ(game->Record.RecordLength, 9);
}

TEST_F(FoulTest, DeclinedFoulRemovesStoneAndCutsRecord) {
  // Played under Gomoku the foul stands; replayed under Renju it is questioned, and declining it
  // cuts the record there.
  Play({"H8", "A1", "A3"});
  for (int i = 0; i < 3; ++i) ASSERT_EQ(game->StepBack(), 1);
  ASSERT_EQ(game->Record.RecordLength, 11);
  game->RuleSet = 0;
  view.Answers = {false};
  EXPECT_EQ(game->StepForward(), 1);
  EXPECT_EQ(view.TakeQuestions().size(), 1u);
  EXPECT_EQ(game->GameOver, 0);
  EXPECT_EQ(game->Record.MovesOnBoard, 8);
  EXPECT_EQ(game->Record.RecordLength, 8);
  EXPECT_EQ(game->Record.Moves[8], 0);
  EXPECT_EQ(engine->IsEmptySquare(MoveCodeToSquare(Code("H8"))), 1);
  EXPECT_EQ(view.Panels[1], "W Open 3!");
  EXPECT_EQ(view.Indicator, 0);
  EXPECT_TRUE(view.Messages.empty());
  EXPECT_TRUE(Consistent());
  // The same foul by a click is withdrawn the same way.
  view.Answers = {false};
  EXPECT_EQ(game->AddMove(Code("H8")), 1);
  EXPECT_EQ(game->Record.RecordLength, 8);
  EXPECT_EQ(view.Panels[1], "W Open 3!");
  EXPECT_TRUE(Consistent());
}

TEST_F(FoulTest, GomokuRuleShowsFoulWithoutQuestion) {
  EXPECT_EQ(game->AddMove(Code("H8")), 1);
  EXPECT_EQ(view.Panels[1], "B 3+3!  ");
  EXPECT_EQ(game->GameOver, 0);
  EXPECT_TRUE(view.Questions.empty());
}

TEST_F(FoulTest, TakeBackReannouncesWithoutTheFoulQuestion) {
  Play({"H8", "A1"});  // the foul stands under Gomoku
  game->RuleSet = 0;
  // Taking A1 back announces H8 again: the foul is shown, never questioned.
  EXPECT_EQ(game->StepBack(), 1);
  EXPECT_EQ(view.Panels[1], "B 3+3!  ");
  EXPECT_TRUE(view.Questions.empty());
  EXPECT_EQ(game->RuleSet, 0);
  EXPECT_EQ(game->GameOver, 0);
  EXPECT_EQ(view.Panels[3], "B 第9手");
  EXPECT_EQ(view.Indicator, 1);
  EXPECT_GE(view.EventPumps, 1);
  EXPECT_TRUE(Consistent());
}

// Under Renju (tables and rule), a position where Black's D11 is a double three by the tables but
// legal: its row three can only become a straight four on G11, which would make the diagonal
// H12 .. C7 six long. C8 beside it is a real double three.
class FalseDoubleThreeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine->SelectRuleTables(Rule::kRenju);
    game->RuleSet = 0;
    Play({"E9", "D9",  "F11", "F7",  "C7",  "A5",  "D8",  "E13", "F10", "D7", "E8", "B11",
          "F9", "F12", "E10", "F13", "H12", "F14", "E11", "G12", "C5",  "D6", "G9", "D12"});
    ASSERT_EQ(view.Panels[1], "W Open 3!");
  }
};

TEST_F(FalseDoubleThreeTest, IsAnnouncedByItsThreatsAndNotQuestioned) {
  EXPECT_EQ(game->AddMove(Code("D11")), 1);
  EXPECT_TRUE(view.Questions.empty());
  EXPECT_EQ(view.Panels[1], "B Open 3!");
  EXPECT_EQ(game->GameOver, 0);
  EXPECT_EQ(game->Record.RecordLength, 25);
  // Taking White's reply back announces it the same way, and so does stepping onto it again.
  Play({"A1"});
  EXPECT_EQ(game->StepBack(), 1);
  EXPECT_EQ(view.Panels[1], "B Open 3!");
  EXPECT_EQ(game->StepBack(), 1);
  EXPECT_EQ(game->StepForward(), 1);
  EXPECT_TRUE(view.Questions.empty());
  EXPECT_EQ(view.Panels[1], "B Open 3!");
  EXPECT_EQ(game->Record.RecordLength, 26);
  EXPECT_TRUE(Consistent());
}

TEST_F(FalseDoubleThreeTest, RealDoubleThreeIsStillQuestioned) {
  view.Answers = {false};
  EXPECT_EQ(game->AddMove(Code("C8")), 1);
  EXPECT_EQ(view.TakeQuestions().size(), 1u);
  EXPECT_EQ(game->Record.RecordLength, 24);
  // Played without the question, then stepped onto under Renju: asked again.
  game->RuleSet = 1;
  Play({"C8", "A1"});
  EXPECT_EQ(view.Panels[1], "");
  EXPECT_EQ(game->StepBack(), 1);
  EXPECT_EQ(view.Panels[1], "B 3+3!  ");
  EXPECT_EQ(game->StepBack(), 1);
  game->RuleSet = 0;
  view.Answers = {true};
  EXPECT_EQ(game->StepForward(), 1);
  EXPECT_EQ(view.TakeQuestions().size(), 1u);
  EXPECT_EQ(view.Panels[1], "Foul!White win! ");
  EXPECT_EQ(game->GameOver, 1);
  EXPECT_TRUE(Consistent());
}

TEST_F(GameTest, MoveNumberTexts) {
  view.Panels[0] = "H8";
  Play({"H8"});
  EXPECT_EQ(view.Panels[3], "Move1  ");
  EXPECT_EQ(view.Panels[0], "");
  game->StepBack();
  EXPECT_EQ(view.Panels[3], "");
  Play({"H8", "A1", "H9", "A3", "H10", "A5", "J8", "A7", "J9", "A9", "K12", "O1"});
  EXPECT_EQ(view.Panels[3], "Move12  ");
  view.Panels[0] = "A1";
  game->StepBack();
  EXPECT_EQ(view.Panels[3], "B 第11手");
  EXPECT_EQ(view.Panels[0], "");
  game->StepBack();
  EXPECT_EQ(view.Panels[3], "W 第10手");
}

// The record and the engine disagree: the engine already holds a stone on the point.
TEST_F(GameTest, OccupiedEnginePointIsNotMadeAgain) {
  Play({"H8"});
  engine->MakeMove(MoveCodeToSquare(Code("A1")));
  ASSERT_EQ(engine->MoveCount(), 2);
  EXPECT_EQ(game->AddMove(Code("A1")), 1);
  EXPECT_EQ(view.TakeMessages(), std::vector<std::string>{"未知错误，请退出"});
  EXPECT_EQ(engine->MoveCount(), 2);
  EXPECT_EQ(engine->GamePosition().GameBoard()[MoveCodeToSquare(Code("A1"))], kWhite);
}

}  // namespace
}  // namespace olvar::testing
