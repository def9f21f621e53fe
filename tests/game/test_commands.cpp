// The New command and the close request: their questions, and that a save the user asked for
// which did not happen keeps the game instead of losing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/file_fixture.h"

namespace olvar::testing {
namespace {

// Checks when the New command and the close request go ahead and whether the game survives them.
// Each table case plays two moves, scripts the answer to the save question and the file dialog,
// issues the command, then compares the outcome, record, messages, question text and saved file.
// Two separate tests cover the paths without a question: an empty record and a busy game.
enum class Command { kNewToolButton, kNewMenu, kClose };

struct SaveQuestionCase {
  const char* name;
  Command command;
  bool answer;         // answer to the save question
  const char* target;  // "" dialog cancelled, "good", "bad" (a directory); unused on Cancel
  // Not the opposite of proceeds: an accepted close leaves the record in place, so both are true
  // there, while a New that goes ahead empties it.
  bool gameKept;       // the record is still there afterwards
  bool proceeds;       // New started a new game / the window may close
  std::vector<std::string> messages;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const SaveQuestionCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveQuestions : public FileTest, public ::testing::WithParamInterface<SaveQuestionCase> {};

TEST_P(SaveQuestions, AnsweredAndDone) {
  const SaveQuestionCase& c = GetParam();
  Play({"H8", "I9"});
  view.Answers = {c.answer};
  const std::string target = c.target;
  const std::string good = PathOf("saved.gmq");
  // A file choice is scripted only when saving was accepted. For "bad" the choice is the directory
  // itself, which cannot be written as a file.
  if (c.answer) view.SaveFiles = {target == "good" ? good : target == "bad" ? dir.string() : ""};
  bool proceeds = false;
  if (c.command == Command::kClose) {
    proceeds = game->CloseRequest();
  } else {
    proceeds = game->NewCommand(c.command == Command::kNewMenu ? NewPrompt::kMenu
                                                               : NewPrompt::kToolButton) == 1;
  }
  EXPECT_EQ(proceeds, c.proceeds);
  EXPECT_EQ(game->Record.RecordLength, c.gameKept ? 2 : 0);
  EXPECT_EQ(view.Messages, c.messages);
  const auto questions = view.TakeQuestions();
  // Must stop the test on failure, because the switch below reads questions[0].
  ASSERT_EQ(questions.size(), 1u);
  switch (c.command) {
    case Command::kNewToolButton:
      EXPECT_EQ(questions[0].first, "Save the current game?      ");
      EXPECT_EQ(questions[0].second, "Note");
      break;
    case Command::kNewMenu:
      EXPECT_EQ(questions[0].first, "进行新棋局之前是否保存棋局？");
      EXPECT_EQ(questions[0].second, "Note");
      break;
    case Command::kClose:
      EXPECT_EQ(questions[0].first, "Save the game?");
      EXPECT_EQ(questions[0].second, "Not saved.  ");
      break;
  }
  // ReadFile returns "" for a file that does not exist, so this also shows that nothing was
  // written to the good path in the other cases.
  EXPECT_EQ(ReadFile(good), c.answer && target == "good" ? "H8 I9" : "");
  EXPECT_TRUE(Consistent());
}

// In NewMenuSaveErrorKeepsGame, for example, the save onto the directory fails with one message,
// NewCommand does not return 1 and both moves stay in the record.
INSTANTIATE_TEST_SUITE_P(
    Commands, SaveQuestions,
    ::testing::Values(
        SaveQuestionCase{"NewCancel", Command::kNewToolButton, false, "", false, true, {}},
        SaveQuestionCase{"NewSaved", Command::kNewToolButton, true, "good", false, true, {}},
        SaveQuestionCase{
            "NewDialogCancelledKeepsGame", Command::kNewToolButton, true, "", true, false, {}},
        SaveQuestionCase{"NewMenuSaveErrorKeepsGame",
                         Command::kNewMenu,
                         true,
                         "bad",
                         true,
                         false,
                         {"保存文件错"}},
        SaveQuestionCase{"NewMenuSaved", Command::kNewMenu, true, "good", false, true, {}},
        SaveQuestionCase{"CloseCancel", Command::kClose, false, "", true, true, {}},
        SaveQuestionCase{"CloseSaved", Command::kClose, true, "good", true, true, {}},
        SaveQuestionCase{
            "CloseDialogCancelledStaysOpen", Command::kClose, true, "", true, false, {}},
        SaveQuestionCase{
            "CloseSaveErrorStaysOpen", Command::kClose, true, "bad", true, false, {"保存文件错"}}),
    [](const ::testing::TestParamInfo<SaveQuestionCase>& info) { return info.param.name; });

TEST_F(GameTest, EmptyGameNeedsNoQuestion) {
  EXPECT_EQ(game->NewCommand(NewPrompt::kMenu), 1);
  EXPECT_TRUE(game->CloseRequest());
  EXPECT_TRUE(view.Questions.empty());
}

TEST_F(GameTest, CloseIsRefusedWhileBusy) {
  game->SetBusy(true);
  game->StopComputing();  // stopped, but the busy state has not ended yet
  EXPECT_FALSE(game->CloseRequest());
  EXPECT_EQ(view.TakeMessages(), std::vector<std::string>{"Must stop computing first!"});
  game->SetBusy(false);
  // The record is empty, so once the busy state ends the request passes without an answer being
  // scripted.
  EXPECT_TRUE(game->CloseRequest());
}

}  // namespace
}  // namespace olvar::testing
