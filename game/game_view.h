// What the game layer asks of the window. The main window implements it; game tests use a scripted
// fake that records every call and answers questions and file choices from a queue.
#ifndef OLVAR_GAME_GAME_VIEW_H
#define OLVAR_GAME_GAME_VIEW_H

#include <string>

namespace olvar {

// The fixed roles of the four status panels.
enum StatusPanel : int {
  kPointPanel = 0,         // the point under the pointer
  kAnnouncementPanel = 1,  // the announcement of the last move
  kClockPanel = 2,         // the thinking time
  kMoveNumberPanel = 3,    // the move-number text
};

// The look of the window while the game is busy.
enum class BusyLook {
  kOff,           // hand cursor, commands on, timer stopped
  kWithClock,     // hourglass cursor, the busy-disabled commands off, the one-second timer running
  kWithoutClock,  // the same without the timer (stepping through the record, reading a file)
};

class GameView {
 public:
  virtual ~GameView() = default;

  // Draws the stone of record index `index` (Black for even, White for odd) on point `move`.
  virtual void DrawStone(int index, int move) = 0;
  // Draws the small red last-move mark on the stone of record index `index` at point `move`.
  virtual void DrawLastMoveMark(int index, int move) = 0;
  // Copies the stone square of point `move` back from the clean board picture (stone and mark go).
  virtual void EraseStone(int move) = 0;
  // Draws the whole clean board picture, covering every stone and mark.
  virtual void DrawCleanBoard() = 0;

  // Sets the text of status panel 0..3 (texts are UTF-8).
  virtual void SetPanel(int panel, const std::string& text) = 0;
  // Sets the side-to-move indicator's image: 0 Black's stone, 1 White's stone.
  virtual void SetSideIndicator(int image) = 0;

  // A modal message box with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // A modal OK/Cancel question; true only for OK.
  virtual bool AskOkCancel(const std::string& text, const std::string& caption) = 0;
  // The save / open dialogs with the game-file filter; the chosen path, or "" when cancelled.
  virtual std::string ChooseSaveFile() = 0;
  virtual std::string ChooseOpenFile() = 0;

  // Enters or leaves the busy look.
  virtual void SetBusyLook(BusyLook look) = 0;
  // Dispatches pending window events.
  virtual void ProcessPendingEvents() = 0;
};

}  // namespace olvar

#endif  // OLVAR_GAME_GAME_VIEW_H
