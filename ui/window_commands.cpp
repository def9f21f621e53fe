// The command handlers of the main window: thin calls into the game layer, the option cycles
// with their images, the grade selection kept in step between selector and submenu, the tool
// bars, the timer, the About box and the close request.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include "ui/main_form.h"

namespace olvar {

void TMainForm::RunHandler(Handler handler, Qt::MouseButton button, int grade) {
  const bool left = button == Qt::LeftButton;
  Game& g = *game_;
  switch (handler) {
    case Handler::kNone:
      break;
    case Handler::kNewGameButtonMouseUp:
      if (left) g.NewCommand(NewPrompt::kToolButton);
      break;
    case Handler::kN1Click:
      g.NewCommand(NewPrompt::kMenu);
      break;
    case Handler::kOpenGameButtonMouseUp:
    case Handler::kN2Click:
      g.OpenCommand();
      break;
    case Handler::kSaveGameButtonMouseUp:
    case Handler::kN3Click:
      g.SaveCommand();
      break;
    case Handler::kBackButtonMouseUp:
      if (left) g.StepBack();
      break;
    case Handler::kN5Click:
      g.StepBack();
      break;
    case Handler::kReDoButtonMouseUp:
      if (left) g.StepForward();
      break;
    case Handler::kN6Click:
      g.StepForward();
      break;
    case Handler::kToBeginButtonMouseUp:
      if (left) g.GoToFirst();
      break;
    case Handler::kN8Click:
      g.GoToFirst();
      break;
    case Handler::kToEndButtonMouseUp:
      if (left) g.GoToLast();
      break;
    case Handler::kN7Click:
      g.GoToLast();
      break;
    case Handler::kStopThinkButtonClick:
    case Handler::kN10Click:
      g.StopComputing();
      break;
    case Handler::kfindbestbuttonMouseUp:
      if (left) g.StartComputing();
      break;
    case Handler::kN12Click:
      g.StartComputing();
      break;
    case Handler::kcsbuttonClick:
      csbuttonClick();
      break;
    case Handler::kYNbuttonClick:
      YNbuttonClick();
      break;
    case Handler::krulebuttonClick:
      rulebuttonClick();
      break;
    case Handler::kaboutbuttonClick:
      aboutbuttonClick();
      break;
    case Handler::kN18Click:
      close();
      break;
    case Handler::kToolBar11Click:
      ToolBarMenuClick(1);
      break;
    case Handler::kToolBar12Click:
      ToolBarMenuClick(2);
      break;
    case Handler::kGradeClick:
      GradeMenuItemClick(grade);
      break;
  }
}

void TMainForm::csbuttonClick() {
  Game& g = *game_;
  g.PlayMode = (g.PlayMode + 1) % 3;
  SetButtonImage("csbutton", Images::kTools, g.PlayMode + 8);
  buttons_["csbutton"]->setChecked(true);
  SetItemImage("enemy", g.PlayMode + 8);
}

void TMainForm::YNbuttonClick() {
  Game& g = *game_;
  g.Reminder = (g.Reminder + 1) % 2;
  SetButtonImage("YNbutton", Images::kTools, g.Reminder + 11);
  buttons_["YNbutton"]->setChecked(true);
  SetItemImage("searchview", g.Reminder + 11);
}

void TMainForm::rulebuttonClick() {
  // The engine's tables follow at the next computer request; the foul question follows at once.
  Game& g = *game_;
  g.RuleSet = (g.RuleSet + 1) % 2;
  SetButtonImage("rulebutton", Images::kStones, g.RuleSet + 2);
  buttons_["rulebutton"]->setChecked(true);
  SetItemImage("ruleset", g.RuleSet + 15);
}

void TMainForm::PersonComboBoxChange() {
  for (QAction* item : gradeMenuItems_) item->setChecked(false);
  const int k = personComboBox_->currentIndex();
  if (k >= 0 && k < static_cast<int>(gradeMenuItems_.size())) gradeMenuItems_[k]->setChecked(true);
}

void TMainForm::GradeMenuItemClick(int k) {
  for (QAction* item : gradeMenuItems_) item->setChecked(false);
  gradeMenuItems_[k]->setChecked(true);
  for (int i = 0; i < static_cast<int>(gradeMenuItems_.size()); ++i) {
    if (gradeMenuItems_[i]->isChecked()) {
      personComboBox_->setCurrentIndex(i);
      break;
    }
  }
}

void TMainForm::ToolBarMenuClick(int which) {
  // A checkable menu item has inverted its own check mark before its handler runs.
  QAction* item = items_[which == 1 ? "ToolBar11" : "ToolBar12"];
  QToolBar* bar = which == 1 ? toolBar1_ : toolBar2_;
  bar->setVisible(item->isChecked());
  LayOutWindow();
  FormPaint();
  repaint();
}

void TMainForm::Timer1Timer() {
  game_->TimerTick();
}

void TMainForm::aboutbuttonClick() {
  if (aboutBox_) dialogs_->RunModal(*aboutBox_);
}

void TMainForm::FormClose() {
  if (released_) return;
  released_ = true;
  boardPicture_ = QImage();
  engine_->ReleaseTables();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!game_->CloseRequest()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
  popupMenu_->popup(event->globalPos());
  event->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto it = releaseButtons_.find(watched);
    if (it != releaseButtons_.end()) {
      auto* button = static_cast<QToolButton*>(watched);
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A release outside the button (the user slid off it) is no command.
      if (button->isEnabled() && button->rect().contains(mouse->position().toPoint())) {
        RunHandler(it->second->Does, mouse->button());
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace olvar
