// When the computer moves: play modes, the reminder box, stopping a search, the busy state and
// its timer, the ends of the record, and the tables each request selects.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace olvar::testing {
namespace {

// The eight neighbours of the centre, where the computer answers a Black stone on H8.
const std::set<int> kCentreNeighbours = {Code("G9"), Code("H9"), Code("I9"), Code("G8"),
                                         Code("I8"), Code("G7"), Code("H7"), Code("I7")};

struct ClickCase {
  const char* name;
  int playMode;
  std::vector<const char*> before;  // moves on the board before the click
  const char* click;                // point, or "" for a press outside every point
  int movesAfter;
  int computerMoves;  // moves the computer added
  std::vector<std::string> messages;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

class BoardClicks : public GameTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(BoardClicks, ComputerRepliesOnlyOnItsTurn) {
  const ClickCase& c = GetParam();
  for (const char* p : c.before) ASSERT_EQ(game->AddMove(Code(p)), 1);
  game->PlayMode = c.playMode;
  int busyEntries = 0;
  view.OnBusyLookOn = [&] {
    ++busyEntries;
    EXPECT_EQ(game->InputBlocked, 1);
  };
  game->BoardPress(c.click[0] ? Code(c.click) : -1);
  EXPECT_EQ(game->Record.MovesOnBoard, c.movesAfter);
  EXPECT_EQ(busyEntries, c.computerMoves);
  EXPECT_EQ(view.Messages, c.messages);
  EXPECT_EQ(game->InputBlocked, 0);
  EXPECT_FALSE(view.BusyLook);
  EXPECT_TRUE(Consistent());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BoardClicks,
    ::testing::Values(
        ClickCase{"WhiteAnswersBlack", 1, {}, "H8", 2, 1, {}},
        ClickCase{"WhiteWaitsForBlack", 1, {}, "", 0, 0, {}},
        ClickCase{"BlackOpensOnOutsideClick", 0, {}, "", 1, 1, {}},
        ClickCase{"ClickPlaysForComputerSide", 0, {}, "H8", 1, 0, {}},
        ClickCase{
            "OccupiedClickLetsComputerMove", 1, {"H8", "A1", "A3"}, "A1", 4, 1, {"No place! "}},
        ClickCase{"NoComputerInModeTwo", 2, {}, "H8", 1, 0, {}},
        ClickCase{"NoComputerInModeTwoOutside", 2, {"H8"}, "", 1, 0, {}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(GameTest, ComputerAnswersTheCentreNextToIt) {
  game->PlayMode = 1;
  game->BoardPress(Code("H8"));
  ASSERT_EQ(game->Record.MovesOnBoard, 2);
  EXPECT_EQ(kCentreNeighbours.count(game->Record.Moves[1]), 1u);
}

TEST_F(GameTest, ClicksAreIgnoredWhileBusy) {
  game->SetBusy(true);
  game->BoardPress(Code("H8"));
  EXPECT_EQ(game->Record.RecordLength, 0);
  game->SetBusy(false);
}

TEST_F(GameTest, StartComputingPlaysForTheSideToMoveInEveryMode) {
  Play({"H8"});
  game->StartComputing();
  EXPECT_EQ(game->Record.MovesOnBoard, 2);
  EXPECT_TRUE(Consistent());
}

TEST_F(GameTest, ReminderAsksAndCancelKeepsTheTurnOpen) {
  game->PlayMode = 0;
  game->Reminder = 1;
  view.Answers = {false};
  game->NewGame();
  EXPECT_EQ(view.TakeQuestions(),
            (std::vector<std::pair<std::string, std::string>>{{"B atH8", "Best move!"}}));
  EXPECT_EQ(game->Record.MovesOnBoard, 0);
  // The next click outside the points asks again; OK plays it.
  view.Answers = {true};
  game->BoardPress(-1);
  EXPECT_EQ(view.TakeQuestions().size(), 1u);
  EXPECT_EQ(RecordText(*game), "H8");
  // White's reminder names White and the point the computer chose.
  game->PlayMode = 2;
  view.Answers = {true};
  game->StartComputing();
  ASSERT_EQ(game->Record.MovesOnBoard, 2);
  const auto questions = view.TakeQuestions();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].first, "W at" + MoveCodeText(game->Record.Moves[1]));
  EXPECT_TRUE(Consistent());
}

TEST_F(GameTest, NewGameLetsTheComputerOpenOnlyAsBlack) {
  for (int mode : {1, 2}) {
    game->PlayMode = mode;
    EXPECT_EQ(game->NewCommand(NewPrompt::kToolButton), 1);
    EXPECT_EQ(game->Record.RecordLength, 0) << mode;
  }
  game->PlayMode = 0;
  EXPECT_EQ(game->NewCommand(NewPrompt::kToolButton), 1);
  EXPECT_EQ(RecordText(*game), "H8");
  EXPECT_TRUE(Consistent());
}

// A middle game under Gomoku: far from the first-move rules, so the search runs.
class SearchTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Play({"H8", "I9", "G9", "I7", "I8", "G7", "J9", "F8"});
    engine->SetPump([this] { view.ProcessPendingEvents(); });
  }
};

TEST_F(SearchTest, StopComputingDuringSearchPlaysNothing) {
  bool refusedClose = false;
  bool stopped = false;
  view.OnProcessEvents = [&] {
    if (stopped) return;
    stopped = true;
    // Inside the search: the window refuses to close, then the user stops the search.
    refusedClose = !game->CloseRequest();
    game->TimerTick();
    EXPECT_EQ(view.Panels[2], "CPU. 0:1");
    game->StopComputing();
    EXPECT_EQ(game->Computing, 0);
    EXPECT_TRUE(engine->StopRequested());
  };
  game->StartComputing();
  ASSERT_GE(view.EventPumps, 1) << "the search never dispatched events";
  EXPECT_TRUE(refusedClose);
  EXPECT_EQ(view.TakeMessages(), std::vector<std::string>{"Must stop computing first!"});
  EXPECT_EQ(game->Record.RecordLength, 8);
  EXPECT_EQ(game->InputBlocked, 0);
  EXPECT_EQ(game->BusySeconds, 0);
  EXPECT_FALSE(view.BusyLook);
  EXPECT_FALSE(view.TimerRunning);
  EXPECT_EQ(view.Panels[2], "");
  EXPECT_TRUE(Consistent());
  // Afterwards the window may close (nothing to save is asked for an answer of Cancel).
  view.Answers = {false};
  EXPECT_TRUE(game->CloseRequest());
}

// An answer that is no board point (here -1 from a search stopped without the Stop command)
// plays nothing; converted blindly, -1 would name A3.
TEST_F(SearchTest, AnswerThatIsNoPointPlaysNothing) {
  view.OnProcessEvents = [this] { engine->RequestStop(); };
  game->StartComputing();
  ASSERT_GE(view.EventPumps, 1) << "the search never dispatched events";
  EXPECT_EQ(game->Record.RecordLength, 8);
  EXPECT_TRUE(view.Messages.empty());
  EXPECT_EQ(game->InputBlocked, 0);
  EXPECT_TRUE(Consistent());
}

// The same under Master: the master search stopped from inside answers -1, and nothing is played.
// A quiet position and a small table, so that the search reaches its first dispatch of events long
// before its time is up, also in a slow build.
TEST_F(GameTest, MasterStoppedFromInsidePlaysNothing) {
  Play({"H8", "I9", "G9", "I7"});
  engine->SetMasterMemory(1);
  engine->SetPump([this] { view.ProcessPendingEvents(); });
  game->Grade = GradeChoice::Master();
  view.OnProcessEvents = [this] { engine->RequestStop(); };
  game->StartComputing();
  ASSERT_GE(view.EventPumps, 1) << "the search never dispatched events";
  EXPECT_EQ(game->Record.RecordLength, 4);
  EXPECT_TRUE(view.Messages.empty());
  EXPECT_EQ(game->InputBlocked, 0);
  EXPECT_TRUE(Consistent());
}

// The choices are numbered as the selector's items: the six grades weakest first, then Master;
// any other number, such as the -1 of an empty selector, is the weakest grade.
TEST(GradeChoiceTest, NumbersTheSixGradesThenMaster) {
  for (int k = 0; k < 6; ++k) {
    const GradeChoice choice = GradeChoice::AtIndex(k);
    EXPECT_EQ(choice.Index(), k);
    EXPECT_FALSE(choice.IsMaster());
    EXPECT_STREQ(choice.Name(), kGrades[k].Name);
    EXPECT_EQ(&choice.FixedGrade(), &kGrades[k]);
  }
  EXPECT_EQ(GradeChoice::AtIndex(6), GradeChoice::Master());
  EXPECT_TRUE(GradeChoice::Master().IsMaster());
  EXPECT_STREQ(GradeChoice::Master().Name(), "Master");
  EXPECT_EQ(GradeChoice::kCount, 7);
  for (int other : {-1, 7, 1000}) EXPECT_EQ(GradeChoice::AtIndex(other), GradeChoice()) << other;
  EXPECT_EQ(GradeChoice().Index(), 0);
}

TEST_F(GameTest, EachRequestSelectsTheTablesOfTheRuleSet) {
  for (int ruleSet : {0, 1, 0}) {
    // The opposite of what the request must choose.
    engine->SelectRuleTables(ruleSet == 0 ? Rule::kGomoku : Rule::kRenju);
    game->RuleSet = ruleSet;
    game->StartComputing();
    const Position& position = engine->GamePosition();
    EXPECT_EQ(position.EngineRule(), ruleSet == 0 ? Rule::kRenju : Rule::kGomoku) << ruleSet;
    EXPECT_EQ(position.ActiveTables().BlackShapeTable,
              engine->Tables()->Table(ruleSet == 0 ? 3 : 4));
    EXPECT_EQ(game->StepBack(), 1);
  }
}

TEST_F(GameTest, BusyStateFlagsAndTimer) {
  engine->RequestStop();
  game->SetBusy(true);
  EXPECT_FALSE(engine->StopRequested());
  EXPECT_EQ(game->Computing, 1);
  EXPECT_EQ(game->InputBlocked, 1);
  EXPECT_TRUE(view.BusyLook);
  for (int i = 0; i < 5; ++i) game->TimerTick();
  EXPECT_EQ(view.Panels[2], "CPU. 0:5");
  for (int i = 5; i < 75; ++i) game->TimerTick();
  EXPECT_EQ(view.Panels[2], "CPU. 1:15");
  for (int i = 75; i < 120; ++i) game->TimerTick();
  EXPECT_EQ(view.Panels[2], "CPU. 2:0");
  game->SetBusy(false);
  EXPECT_TRUE(engine->StopRequested());
  EXPECT_EQ(game->Computing, 0);
  EXPECT_EQ(game->InputBlocked, 0);
  EXPECT_EQ(game->BusySeconds, 0);
  EXPECT_EQ(view.Panels[2], "");
  EXPECT_FALSE(view.BusyLook);
}

TEST_F(GameTest, FirstAndLastMoveRestoreTheGame) {
  Play({"H8", "A1", "I8", "A3", "J8", "A5", "K8", "A7", "L8"});
  ASSERT_EQ(view.TakeMessages(), std::vector<std::string>{"B win!5 in a row"});
  const auto stones = view.Stones;
  const int mark = view.MarkPoint;
  game->GoToFirst();
  EXPECT_TRUE(view.Stones.empty());
  EXPECT_EQ(game->Record.RecordLength, 9);
  EXPECT_EQ(game->GameOver, 0);
  EXPECT_FALSE(view.TimerRunning);
  EXPECT_TRUE(Consistent());
  game->GoToLast();
  EXPECT_EQ(view.Stones, stones);
  EXPECT_EQ(view.MarkPoint, mark);
  EXPECT_EQ(game->Record.MovesOnBoard, 9);
  EXPECT_EQ(game->GameOver, 1);
  EXPECT_EQ(view.TakeMessages(), std::vector<std::string>{"B win!5 in a row"});
  EXPECT_EQ(game->InputBlocked, 0);
  EXPECT_FALSE(view.BusyLook);
  EXPECT_FALSE(view.TimerRunning);
  EXPECT_TRUE(Consistent());
  // Both ran in the busy state without the clock.
  int busyEntries = 0;
  for (const std::string& call : view.Calls) {
    EXPECT_NE(call, "SetBusyLook on");
    busyEntries += call == "SetBusyLook on, no clock";
  }
  EXPECT_EQ(busyEntries, 2);
}

TEST(GameWithoutTables, ComputerGivesNoMoveAndNothingNeedsTables) {
  Engine engine;
  engine.ResetEngine();
  engine.ClearPosition();
  FakeGameView view;
  Game game(engine, view);
  game.PlayMode = 0;
  game.NewGame();
  EXPECT_EQ(game.Record.RecordLength, 0);
  EXPECT_EQ(game.RequestComputerMove(), -1);
  EXPECT_FALSE(view.BusyLook);
  EXPECT_EQ(game.AddMove(Code("H8")), 1);
  EXPECT_EQ(view.Panels[3], "Move1  ");
  EXPECT_EQ(game.StepBack(), 1);
  EXPECT_EQ(view.Panels[3], "");
  EXPECT_EQ(engine.MoveCount(), 0);
}

}  // namespace
}  // namespace olvar::testing
