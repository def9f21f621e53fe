// The commands of the main window: one dispatcher from the action table to thin calls into the
// game layer, the option cycles with their images, the grade selection kept in step between
// selector, submenu and pop-up menu, the tool bars and view options, the timer, the About box and
// the close request.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "game/take_back.h"
#include "ui/board_canvas.h"
#include "ui/main_window.h"

namespace olvar {

void MainWindow::RunCommand(const ActionEntry& entry) {
  Game& g = *game_;
  switch (entry.Does) {
    case Command::kNone:
      break;
    case Command::kNewGame:
      // The tool button asks in English, the menu items in Chinese.
      g.NewCommand(entry.What == Kind::kButton ? NewPrompt::kToolButton : NewPrompt::kMenu);
      break;
    case Command::kOpenGame:
      g.OpenCommand();
      break;
    case Command::kSaveGame:
      g.SaveCommand();
      break;
    case Command::kStepBack:
      g.StepBack();
      break;
    case Command::kStepForward:
      g.StepForward();
      break;
    case Command::kGoToFirst:
      g.GoToFirst();
      break;
    case Command::kGoToLast:
      g.GoToLast();
      break;
    case Command::kTakeBackMyMove:
      TakeBackUserMove(g);
      break;
    case Command::kStopComputing:
      g.StopComputing();
      break;
    case Command::kStartComputing:
      g.StartComputing();
      break;
    case Command::kCyclePlayMode:
      CyclePlayMode();
      break;
    case Command::kToggleReminder:
      ToggleReminder();
      break;
    case Command::kToggleRule:
      ToggleRule();
      break;
    case Command::kChooseGrade:
      ChooseGrade(entry.Value);
      break;
    case Command::kShowToolBar1:
      ShowToolBar(toolBar1_, "ToolBar11");
      break;
    case Command::kShowToolBar2:
      ShowToolBar(toolBar2_, "ToolBar12");
      break;
    case Command::kShowCoordinates:
      // The check mark has been inverted before the command runs.
      ShowCoordinates(items_["CoordinatesItem"]->isChecked());
      break;
    case Command::kSetBoardSize:
      SetBoardSize(entry.Value);
      break;
    case Command::kShowForbiddenPoints:
      ToggleForbiddenPoints();
      break;
    case Command::kShowAbout:
      ShowAbout();
      break;
    case Command::kQuit:
      close();
      break;
  }
}

void MainWindow::CyclePlayMode() {
  Game& g = *game_;
  g.PlayMode = (g.PlayMode + 1) % 3;
  SetButtonImage("csbutton", Images::kTools, g.PlayMode + 8);
  SetItemImage("enemy", g.PlayMode + 8);
}

void MainWindow::ToggleReminder() {
  Game& g = *game_;
  g.Reminder = (g.Reminder + 1) % 2;
  SetButtonImage("YNbutton", Images::kTools, g.Reminder + 11);
  SetItemImage("searchview", g.Reminder + 11);
}

void MainWindow::ToggleRule() {
  // The engine's tables follow at the next computer request; the foul question follows at once.
  Game& g = *game_;
  g.RuleSet = (g.RuleSet + 1) % 2;
  SetButtonImage("rulebutton", Images::kStones, g.RuleSet + 2);
  SetItemImage("ruleset", g.RuleSet + 15);
  UpdateForbiddenMarks();
}

void MainWindow::ToggleForbiddenPoints() {
  showForbidden_ = !showForbidden_;
  items_["ForbiddenPointsItem"]->setChecked(showForbidden_);
  items_["ForbiddenPointsPopup"]->setChecked(showForbidden_);
  UpdateForbiddenMarks();
}

void MainWindow::CheckGradeOfSelector() {
  const int k = personComboBox_->currentIndex();
  for (const auto& [item, grade] : gradeItems_) item->setChecked(grade == k);
}

void MainWindow::ChooseGrade(int grade) {
  for (const auto& [item, itemGrade] : gradeItems_) item->setChecked(itemGrade == grade);
  personComboBox_->setCurrentIndex(grade);
}

void MainWindow::ShowToolBar(QToolBar* bar, const char* itemName) {
  // A checkable menu item has inverted its own check mark before its command runs.
  bar->setVisible(items_[itemName]->isChecked());
  LayOutWindow();
  RepaintBoard();
  repaint();
}

void MainWindow::ShowCoordinates(bool on) {
  coordinates_ = on;
  items_["CoordinatesItem"]->setChecked(on);
  if (settings_) settings_->setValue("view/coordinates", on);
  RepaintBoard();
}

void MainWindow::SetBoardSize(int percent) {
  if (percent != 100 && percent != 150 && percent != 200) percent = 100;
  boardPercent_ = percent;
  for (const char* name : {"BoardSize100", "BoardSize150", "BoardSize200"}) {
    QAction* item = items_[name];
    item->setChecked(item->objectName() == QString("BoardSize%1").arg(percent));
  }
  if (settings_) settings_->setValue("view/boardSize", percent);
  LayOutWindow();
  RepaintBoard();
  KeepOnScreen();
}

void MainWindow::KeepOnScreen() {
  if (!isVisible() || screen() == nullptr) return;
  const QRect screenArea = screen()->availableGeometry();
  const QRect frame = frameGeometry();
  const int x =
      std::max(screenArea.left(), std::min(frame.left(), screenArea.right() + 1 - frame.width()));
  const int y =
      std::max(screenArea.top(), std::min(frame.top(), screenArea.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) move(x, y);
}

void MainWindow::ShowThinkingTime() {
  game_->TimerTick();
}

void MainWindow::ShowAbout() {
  if (aboutBox_) dialogs_->RunModal(*aboutBox_);
}

void MainWindow::ReleaseResources() {
  if (released_) return;
  released_ = true;
  boardPicture_ = QImage();
  engine_->ReleaseTables();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!game_->CloseRequest()) {
    event->ignore();
    return;
  }
  ReleaseResources();
  event->accept();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  popupMenu_->popup(event->globalPos());
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto it = releaseButtons_.find(watched);
    if (it != releaseButtons_.end()) {
      const ActionEntry& entry = *it->second;
      auto* button = static_cast<QToolButton*>(watched);
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A release outside the button (the user slid off it) is no command, and a left-only
      // button ignores the other buttons.
      const bool inside = button->rect().contains(mouse->position().toPoint());
      const bool counts = entry.On == Trigger::kReleaseAny || mouse->button() == Qt::LeftButton;
      if (button->isEnabled() && inside && counts) RunCommand(entry);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace olvar
