// MainWindow: the board between the tool-bar area and the status bar, the two tool bars, the main
// and pop-up menus, the grade selector, the one-second timer, and the close request. It owns the
// engine and the game, and is the game layer's GameView. Its components keep their object names
// (NewGameButton, N14, PersonComboBox, ...), which tests and users' scripts look for.
#ifndef OLVAR_UI_MAIN_WINDOW_H
#define OLVAR_UI_MAIN_WINDOW_H

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "game/game_view.h"
#include "ui/action_table.h"
#include "ui/board_geometry.h"
#include "ui/dialog_seam.h"

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QSettings;
class QTimer;
class QToolBar;
class QToolButton;

namespace olvar {

class BoardCanvas;

// Fills the engine's six tables. Returns 1 on success; otherwise 0 with the message for the user
// ("Alloc Mem error" when the buffers could not be had).
using TableLoader = std::function<int(Engine& engine, std::string& message)>;

class MainWindow : public QMainWindow, public GameView {
  Q_OBJECT
 public:
  // Builds the window's components from the action table. Nothing is loaded until Initialize.
  // Without `dialogs` the real Qt boxes are used.
  explicit MainWindow(TableLoader loader, std::unique_ptr<DialogSeam> dialogs = nullptr,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // Where the view options (coordinates, board size) and the last folder of the file dialogs are
  // kept between runs. Without it (tests) nothing is read or written. Call before Initialize.
  void UseSettings(std::unique_ptr<QSettings> settings);
  // The creation sequence: board picture, layout, grade 0, engine tables, engine reset and the
  // rule tables of RuleSet, the remembered view options, then a full repaint. False when the
  // tables could not be loaded; the message has been shown and the program is to end.
  bool Initialize();
  // The About box shown by the About commands (owned by the caller).
  void SetAboutBox(QDialog* box) { aboutBox_ = box; }
  // Opens the game file at `path` as the Open command does, with its messages, but without the
  // file dialog. Returns the Open command's result.
  int OpenGameFile(const QString& path);

  // ---- Board view ----
  // Rebuilds the canvas from the board picture and the moves on the board, and repaints it.
  void RepaintBoard();
  // Places the board below the tool-bar area and fits the window around it.
  void LayOutWindow();
  // The geometry in board units: client pixels at 100 %, the board's corner at (BoardLeft,
  // BoardTop).
  const BoardGeometry& Geometry() const { return geometry_; }
  // The picture shown on the board; its pixels are board units times BoardScale() times the
  // screen's device pixel ratio.
  const QImage& Canvas() const;
  BoardCanvas* Board() const { return board_; }
  // The board size: 1, 1.5 or 2.
  double BoardScale() const { return boardPercent_ / 100.0; }
  bool CoordinatesShown() const { return coordinates_; }

  // ---- Pointer input, in board units (the origin is the top-left of the tool-bar area) ----
  void PointerMoved(int x, int y);
  void BoardPressed(Qt::MouseButton button, int x, int y);

  // ---- Commands ----
  // Runs the command of one action-table entry; the dispatchers have checked its trigger.
  void RunCommand(const ActionEntry& entry);
  // One event of the one-second timer: the thinking time.
  void ShowThinkingTime();
  // The window is closing: releases the board picture and the engine tables, once.
  void ReleaseResources();

  Game& GameLayer() { return *game_; }
  Engine& EngineState() { return *engine_; }

  // ---- GameView ----
  void DrawStone(int index, int move) override;
  void DrawLastMoveMark(int index, int move) override;
  void EraseStone(int move) override;
  void DrawCleanBoard() override;
  void SetPanel(int panel, const std::string& text) override;
  // The text of status panel 0..3, "" for any other number.
  std::string PanelText(int panel) const;
  void SetSideIndicator(int image) override;
  void ShowMessage(const std::string& text) override;
  bool AskOkCancel(const std::string& text, const std::string& caption) override;
  std::string ChooseSaveFile() override;
  std::string ChooseOpenFile() override;
  void SetBusyLook(BusyLook look) override;
  void ProcessPendingEvents() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildComponents();
  void BuildToolBar(QToolBar* bar, Place place, QSize buttonSize, QSize iconSize);
  QMenu* BuildMenu(QMenu* menu, Place place);
  QAction* BuildMenuItem(QMenu* menu, const ActionEntry& entry);
  void BuildStatusBar();
  QIcon ImageOf(Images list, int index) const;
  void SetButtonImage(const char* name, Images list, int index);
  void SetItemImage(const char* name, int index);
  // Height of the tool-bar area as laid out now.
  int ToolBarAreaHeight() const;
  // While the Forbidden points option is on, the rule is Renju and Black is to move, marks every
  // point that is a foul for Black with a small red cross; removes the marks that no longer hold.
  // Runs after every move and take-back (through SetSideIndicator) and every full repaint.
  void UpdateForbiddenMarks();

  // The commands that are more than one call into the game layer.
  void CyclePlayMode();
  void ToggleReminder();
  void ToggleRule();
  // Checks exactly the grade items of `grade` (a GradeChoice number) and shows it in the selector.
  void ChooseGrade(int grade);
  // Checks exactly the grade items of the selector's item.
  void CheckGradeOfSelector();
  void ShowToolBar(QToolBar* bar, const char* itemName);
  // Turns the marks of Black's forbidden points on or off (both menu items follow).
  void ToggleForbiddenPoints();
  void ShowCoordinates(bool on);
  void SetBoardSize(int percent);
  // Moves the window back onto its screen when it has grown past the screen's edge.
  void KeepOnScreen();
  void ShowAbout();
  // The canvas's resolution: BoardScale() times the device pixel ratio.
  double CanvasRatio() const;
  // Draws the clean board (board picture, coordinates when shown) at the canvas's resolution.
  void BuildCleanBoard();
  // The folder a file dialog starts in; remembers the folder of a chosen file.
  QString StartFolder() const;
  void RememberFolder(const QString& path);

  TableLoader loader_;
  std::unique_ptr<DialogSeam> dialogs_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<QSettings> settings_;

  QImage boardPicture_;  // the 376 x 376 board picture as loaded
  QImage cleanBoard_;    // the board as drawn before any stone, at the canvas's resolution
  bool showForbidden_ = false;
  std::vector<int> forbiddenMarks_;  // the MoveCodes marked on the canvas now
  bool released_ = false;
  bool coordinates_ = false;
  int boardPercent_ = 100;
  QString lastFolder_;
  QString pendingOpenPath_;  // answered by the next ChooseOpenFile instead of a dialog
  BoardGeometry geometry_;
  BoardCanvas* board_ = nullptr;
  QToolBar* toolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QComboBox* personComboBox_ = nullptr;
  QMenu* popupMenu_ = nullptr;
  QTimer* timer1_ = nullptr;
  QLabel* panels_[4] = {};
  QDialog* aboutBox_ = nullptr;
  // Every item that chooses a grade (the submenu's N30 .. N35 and MasterItem, the pop-up menu's
  // MasterPopupItem), each with the GradeChoice number it chooses.
  std::vector<std::pair<QAction*, int>> gradeItems_;
  // Every built tool button and menu item by object name.
  std::map<QString, QToolButton*> buttons_;
  std::map<QString, QAction*> items_;
  // The table entries of the tool buttons that report on release.
  std::map<QObject*, const ActionEntry*> releaseButtons_;
};

}  // namespace olvar

#endif  // OLVAR_UI_MAIN_WINDOW_H
