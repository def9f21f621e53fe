// The record of the current game and the steps through it. Every step is incremental: one move is
// drawn or erased, and made or taken back in the engine through PlayMove / UnplayMove.
#include "engine/types.h"
#include "game/game.h"

namespace olvar {

Game::Game(Engine& engine, GameView& view) : engine_(engine), view_(view) {}

int Game::AddMove(int m) {
  return AddMove(m, FoulQuestionUnder(RuleSet));
}

int Game::AddMove(int m, FoulQuestion question) {
  if (GameOver == 1) {
    view_.ShowMessage(lastAnnouncement_);
    return 0;
  }
  if (Record.MovesOnBoard >= kBoardPoints) return 0;
  // Callers pass board points; anything else would break the record, so it is refused quietly.
  if (!IsValidMoveCode(m)) return 0;
  auto& moves = Record.Moves;
  const int onBoard = Record.MovesOnBoard;
  for (int i = 0; i < onBoard; ++i) {
    if (moves[i] == m) {
      view_.ShowMessage("No place! ");
      return -1;
    }
  }
  moves[onBoard] = static_cast<int16_t>(m);
  moves[onBoard + 1] = 0;
  view_.DrawStone(onBoard, m);
  view_.DrawLastMoveMark(onBoard, m);
  // Painting the previous stone again removes its mark.
  if (onBoard >= 1) view_.DrawStone(onBoard - 1, moves[onBoard - 1]);
  Record.MovesOnBoard = onBoard + 1;
  Record.RecordLength = Record.MovesOnBoard;
  moves[Record.RecordLength] = 0;
  PlayMove(m, question);
  return 1;
}

int Game::StepBack() {
  if (Record.MovesOnBoard <= 0) return 0;
  view_.EraseStone(Record.Moves[Record.MovesOnBoard - 1]);
  UnplayMove();
  --Record.MovesOnBoard;
  if (Record.MovesOnBoard >= 1) {
    view_.DrawLastMoveMark(Record.MovesOnBoard - 1, Record.Moves[Record.MovesOnBoard - 1]);
  }
  return 1;
}

int Game::StepForward() {
  const int onBoard = Record.MovesOnBoard;
  if (onBoard >= Record.RecordLength) return 1;
  if (onBoard >= 1) view_.DrawStone(onBoard - 1, Record.Moves[onBoard - 1]);
  view_.DrawStone(onBoard, Record.Moves[onBoard]);
  view_.DrawLastMoveMark(onBoard, Record.Moves[onBoard]);
  Record.MovesOnBoard = onBoard + 1;
  PlayMove(Record.Moves[onBoard], FoulQuestionUnder(RuleSet));
  return 1;
}

void Game::ClearGame() {
  Record.MovesOnBoard = 0;
  Record.RecordLength = 0;
  Record.Moves[0] = 0;
  GameOver = 0;
  view_.DrawCleanBoard();
  view_.SetSideIndicator(0);
}

}  // namespace olvar
