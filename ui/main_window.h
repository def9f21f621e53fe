// TMainForm, the main window: the board between the tool-bar area and the status bar, the two
// tool bars, the main and pop-up menus, the grade selector, the one-second timer, and the close
// request. It owns the engine and the game, and is the game layer's GameView.
#ifndef OLVAR_UI_MAIN_FORM_H
#define OLVAR_UI_MAIN_FORM_H

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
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
class QTimer;
class QToolBar;
class QToolButton;

namespace olvar {

class BoardCanvas;

// Fills the engine's six tables. Returns 1 on success; otherwise 0 with the message for the user
// ("Alloc Mem error" when the buffers could not be had).
using TableLoader = std::function<int(Engine& engine, std::string& message)>;

class TMainForm : public QMainWindow, public GameView {
  Q_OBJECT
 public:
  // Builds the window's components from the action table. Nothing is loaded until FormCreate.
  // Without `dialogs` the real Qt boxes are used.
  explicit TMainForm(TableLoader loader, std::unique_ptr<DialogSeam> dialogs = nullptr,
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  // The creation sequence: board picture, layout, grade 0, engine tables, engine reset and the
  // rule tables of RuleSet, then a full repaint. False when the tables could not be loaded; the
  // message has been shown and the program is to end.
  bool FormCreate();
  // The About box shown by the About commands (owned by the caller).
  void SetAboutBox(QDialog* box) { aboutBox_ = box; }

  // ---- Board view ----
  // Rebuilds the canvas from the board picture and the moves on the board, and repaints it.
  void FormPaint();
  // Places the board below the tool-bar area and fits the window around it.
  void LayOutWindow();
  const BoardGeometry& Geometry() const { return geometry_; }
  const QImage& Canvas() const;
  BoardCanvas* Board() const { return board_; }

  // ---- Pointer input, in client coordinates (the origin is the top-left of the tool-bar area)
  // ----
  void FormMouseMove(int x, int y);
  void FormMouseDown(Qt::MouseButton button, int x, int y);

  // ---- Commands ----
  // Runs one handler of the action table; `button` is the released mouse button for release
  // handlers, `grade` the grade of a grade menu item.
  void RunHandler(Handler handler, Qt::MouseButton button = Qt::LeftButton, int grade = 0);
  void csbuttonClick();
  void YNbuttonClick();
  void rulebuttonClick();
  void PersonComboBoxChange();
  void GradeMenuItemClick(int k);
  void ToolBarMenuClick(int which);  // 1 for Toolbar1, 2 for Toolbar2
  void Timer1Timer();
  void aboutbuttonClick();
  // The window is closing: releases the board picture and the engine tables, once.
  void FormClose();

  Game& GameLayer() { return *game_; }
  Engine& EngineState() { return *engine_; }

  // ---- GameView ----
  void DrawStone(int index, int move) override;
  void DrawLastMoveMark(int index, int move) override;
  void EraseStone(int move) override;
  void DrawCleanBoard() override;
  void SetPanel(int panel, const std::string& text) override;
  std::string PanelText(int panel) const override;
  void SetSideIndicator(int image) override;
  void ShowMessage(const std::string& text) override;
  bool AskOkCancel(const std::string& text, const std::string& caption) override;
  std::string ChooseSaveFile() override;
  std::string ChooseOpenFile() override;
  void SetBusyLook(bool on) override;
  void StopTimer() override;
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

  TableLoader loader_;
  std::unique_ptr<DialogSeam> dialogs_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Game> game_;

  QImage boardPicture_;
  bool released_ = false;
  BoardGeometry geometry_;
  BoardCanvas* board_ = nullptr;
  QToolBar* toolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QComboBox* personComboBox_ = nullptr;
  QMenu* popupMenu_ = nullptr;
  QTimer* timer1_ = nullptr;
  QLabel* panels_[4] = {};
  QDialog* aboutBox_ = nullptr;
  // The six grade menu items N30 .. N35; index k is grade k.
  std::vector<QAction*> gradeMenuItems_;
  // Every built tool button and menu item by object name, with its table entry.
  std::map<QString, QToolButton*> buttons_;
  std::map<QString, QAction*> items_;
  std::map<QObject*, const ActionEntry*> releaseButtons_;
};

}  // namespace olvar

#endif  // OLVAR_UI_MAIN_FORM_H
