// Judging a move: the engine's flags become the announcement of panel 1, the move-number text of
// panel 3 and the side-to-move indicator; a five or a confirmed Renju foul ends the game.
#include <algorithm>
#include <array>
#include <string>

#include "engine/renju_judge.h"
#include "engine/types.h"
#include "game/game.h"

namespace olvar {
namespace {

// The flags of the game stone just made on s, with the exact Renju rule where the tables alone
// cannot judge: a double three of the tables that is not two real threes (one of them can only
// become a straight four on a point that is itself a foul) is no foul, and the stone keeps only
// its threats. Every other set of flags is the tables' own.
uint8_t JudgedFlags(const Engine& engine, Square s, uint8_t flags) {
  if ((flags & (kDoubleThree | kDoubleFour | kOverline)) != kDoubleThree) return flags;
  std::array<uint8_t, kArraySize> before;
  std::copy_n(engine.GamePosition().GameBoard().Cells(), kArraySize, before.begin());
  before[s] = kEmpty;
  if (IsFoul(JudgeBlackStone(before.data(), s))) return flags;
  return static_cast<uint8_t>(flags & ~kDoubleThree);
}

}  // namespace

int32_t Game::EngineMoveCount() const {
  return engine_.HasTables() ? engine_.MoveCount() : countWithoutTables_;
}

void Game::SetAnnouncement(const std::string& text) {
  lastAnnouncement_ = text;
  view_.SetPanel(kAnnouncementPanel, text);
}

int Game::Announce(uint8_t f, FoulQuestion question) {
  const std::string prefix = EngineMoveCount() % 2 == 1 ? "B " : "W ";
  SetAnnouncement("");
  if (f & kFive) {
    SetAnnouncement(prefix + "win!5 in a row");
    return kWin;
  }
  std::string text;
  if (f & kOpenFour) text = prefix + "Open 4!";
  if (f & kFour) text += prefix + "Line 4!";
  if (f & kOpenThree) text += prefix + "Open 3!";
  bool foul = false;
  if (f & kDoubleThree) {
    foul = true;
    text = prefix + "3+3!  ";
  }
  if (f & kDoubleFour) {
    foul = true;
    text = prefix + "4+4!  ";
  }
  if (f & kOverline) {
    foul = true;
    text = prefix + "Row>5!";
  }
  if (!text.empty()) SetAnnouncement(text);
  if (foul && question == FoulQuestion::kAsk && EngineMoveCount() % 2 == 1) {
    if (view_.AskOkCancel("Black is foul,ok? ", "Black is foul!")) {
      SetAnnouncement("Foul!White win! ");
      return kFoulAccepted;
    }
    return kFoulWithdrawn;
  }
  return kOrdinary;
}

void Game::PlayMove(int m, FoulQuestion question) {
  const Square s = MoveCodeToSquare(m);
  uint8_t flags = 0;
  if (engine_.HasTables()) {
    if (engine_.IsEmptySquare(s) == 0) {
      // The record and the engine disagree; making the move over a stone would leave the engine
      // position unreliable, so it is not made.
      view_.ShowMessage("未知错误，请退出");
      return;
    }
    flags = JudgedFlags(engine_, s, static_cast<uint8_t>(engine_.MakeMove(s) & 0xFF));
  } else {
    ++countWithoutTables_;
  }
  view_.SetSideIndicator(Record.MovesOnBoard % 2);
  switch (Announce(flags, question)) {
    case kFoulAccepted:
    case kWin:
      GameOver = 1;
      view_.ShowMessage(lastAnnouncement_);
      break;
    case kFoulWithdrawn:
      StepBack();
      Record.RecordLength = Record.MovesOnBoard;
      Record.Moves[Record.RecordLength] = 0;
      GameOver = 0;
      break;
    default:
      GameOver = 0;
      break;
  }
  const int n = EngineMoveCount();
  view_.SetPanel(kMoveNumberPanel, n != 0 ? "Move" + std::to_string(n) + "  " : "");
  view_.SetPanel(kPointPanel, "");
}

void Game::UnplayMove() {
  if (engine_.HasTables()) {
    engine_.TakeBackMove();
  } else {
    --countWithoutTables_;
  }
  GameOver = 0;
  view_.SetSideIndicator((Record.MovesOnBoard + 1) % 2);
  const int n = EngineMoveCount();
  if (n > 1) {
    // The move now last is announced again from its stored flags, judged as when it was made,
    // without the foul question.
    uint8_t flags = 0;
    if (engine_.HasTables()) {
      const Square s = MoveCodeToSquare(Record.Moves[n - 1]);
      flags = JudgedFlags(engine_, s, engine_.MoveFlags(n - 1));
    }
    Announce(flags, FoulQuestion::kDoNotAsk);
    view_.ProcessPendingEvents();
  }
  std::string moveText;
  if (n != 0) moveText = std::string(n % 2 == 1 ? "B " : "W ") + "第" + std::to_string(n) + "手";
  view_.SetPanel(kMoveNumberPanel, moveText);
  view_.SetPanel(kPointPanel, "");
}

}  // namespace olvar
