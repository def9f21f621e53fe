// When the computer plays and how it is asked, the busy state around every long operation, the
// navigation to the ends of the record, a new game, and the command handlers.
#include <string>

#include "engine/types.h"
#include "game/game.h"

namespace olvar {

int Game::RequestComputerMove() {
  // Without tables the engine cannot think: no move, and the busy state is never entered.
  if (!engine_.HasTables()) return -1;
  engine_.SelectRuleTables(RuleOfOption(RuleSet));
  SetBusy(true);
  // Master thinks for its fixed time; the six grades search to their depth and budget.
  const Square s =
      Grade.IsMaster() ? engine_.ThinkMasterFor(kMasterMoveMs) : engine_.Think(Grade.FixedGrade());
  if (Computing == 0) {
    SetBusy(false);
    return -1;
  }
  SetBusy(false);
  // 0 (no candidate) and -1 (stopped) are answers, not points: nothing is played.
  if (!IsBoardSquare(s)) return -1;
  const int m = SquareToMoveCode(s);
  if (Reminder != 0) {
    const std::string text =
        std::string(engine_.MoveCount() % 2 == 1 ? "W " : "B ") + "at" + MoveCodeText(m);
    if (!view_.AskOkCancel(text, "Best move!")) return -1;
  }
  return m;
}

void Game::ComputerReplyIfDue() {
  if (GameOver == 1) return;
  if (PlayMode == 0 && Record.MovesOnBoard % 2 == 0) {
    const int m = RequestComputerMove();
    if (m != -1) AddMove(m);
  }
  if (PlayMode == 1 && Record.MovesOnBoard % 2 == 1) {
    const int m = RequestComputerMove();
    if (m != -1) AddMove(m);
  }
}

void Game::SetBusy(bool on, BusyLook look) {
  if (on) {
    engine_.ClearStopRequest();
    InputBlocked = 1;
    Computing = 1;
    BusySeconds = 0;
    view_.SetBusyLook(look);
  } else {
    Computing = 0;
    InputBlocked = 0;
    engine_.RequestStop();
    BusySeconds = 0;
    view_.SetBusyLook(BusyLook::kOff);
    view_.SetPanel(kClockPanel, "");
  }
}

void Game::GoToFirst() {
  SetBusy(true, BusyLook::kWithoutClock);
  while (Record.MovesOnBoard != 0) StepBack();
  SetBusy(false);
}

void Game::GoToLast() {
  SetBusy(true, BusyLook::kWithoutClock);
  while (Record.MovesOnBoard < Record.RecordLength - 1) StepForward();
  if (Record.MovesOnBoard < Record.RecordLength) StepForward();
  SetBusy(false);
}

void Game::NewGame(const PlayOptions& options) {
  ClearGame();
  GameOver = 0;
  engine_.ResetEngine();
  engine_.ClearPosition();
  engine_.NewMasterGame();
  countWithoutTables_ = 0;
  if (options.PlayMode == 0) {
    const int m = RequestComputerMove();
    if (m != -1) AddMove(m);
  }
}

void Game::BoardPress(int m) {
  if (InputBlocked == 1) return;
  if (m != -1) AddMove(m);
  ComputerReplyIfDue();
}

int Game::NewCommand(NewPrompt prompt) {
  if (Record.RecordLength > 0) {
    const char* question = prompt == NewPrompt::kToolButton ? "Save the current game?      "
                                                            : "进行新棋局之前是否保存棋局？";
    // A save the user asked for that did not happen keeps the game rather than losing it.
    if (view_.AskOkCancel(question, "Note") && SaveGame(0) == 0) return 0;
  }
  NewGame();
  return 1;
}

void Game::StartComputing() {
  if (GameOver == 1) {
    view_.ShowMessage(lastAnnouncement_);
    return;
  }
  const int m = RequestComputerMove();
  if (m != -1) AddMove(m);
}

void Game::StopComputing() {
  Computing = 0;
  engine_.RequestStop();
}

bool Game::CloseRequest() {
  if (InputBlocked == 1) {
    view_.ShowMessage("Must stop computing first!");
    return false;
  }
  if (Record.RecordLength >= 1 && view_.AskOkCancel("Save the game?", "Not saved.  ") &&
      SaveGame(0) == 0) {
    // The user wanted the game saved and it was not: the window stays open with the game.
    return false;
  }
  return true;
}

void Game::TimerTick() {
  ++BusySeconds;
  view_.SetPanel(kClockPanel, "CPU. " + std::to_string(BusySeconds / 60) + ":" +
                                  std::to_string(BusySeconds % 60));
}

}  // namespace olvar
