// The main window under the offscreen platform: its components, the board under the mouse,
// the option commands, the tool bars, the busy state and the close request. Message boxes and
// file dialogs are answered by a scripted dialog seam.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/renju_judge.h"
#include "tests/support/generated_tables.h"
#include "ui/board_canvas.h"
#include "ui/board_coordinates.h"
#include "ui/main_window.h"
#include "ui/pictures.h"

namespace olvar {
namespace {

constexpr int H8 = 8 * 16 + 8;

// MoveCode of a point text such as "H8".
int Code(const std::string& text) {
  return 16 * (text.at(0) - 'A' + 1) + std::stoi(text.substr(1));
}

// Records every box and answers questions and file dialogs from queues (Cancel / "" when empty).
class ScriptedDialogs : public DialogSeam {
 public:
  std::vector<QString> Messages;
  std::vector<QString> Questions;
  std::deque<bool> Answers;
  std::vector<QString> Captions;  // the caption of every question
  int SaveDialogs = 0;
  int OpenDialogs = 0;
  QString SaveAnswer, OpenAnswer;  // the paths the file dialogs choose
  std::vector<QString> Folders;    // the folder each file dialog started in

  void ShowMessage(QWidget*, const QString& text) override { Messages.push_back(text); }
  bool AskOkCancel(QWidget*, const QString& text, const QString& caption) override {
    Questions.push_back(text);
    Captions.push_back(caption);
    if (Answers.empty()) return false;
    const bool a = Answers.front();
    Answers.pop_front();
    return a;
  }
  QString ChooseSaveFile(QWidget*, const QString& folder) override {
    ++SaveDialogs;
    Folders.push_back(folder);
    return SaveAnswer;
  }
  QString ChooseOpenFile(QWidget*, const QString& folder) override {
    ++OpenDialogs;
    Folders.push_back(folder);
    return OpenAnswer;
  }
  void RunModal(QDialog&) override {}
};

int InstallTables(Engine& engine, std::string&) {
  testing::InstallGeneratedTables(engine);
  engine.UseFixedSeed(7);
  return 1;
}

// Stone and mark colours, told apart from the wood and its lines.
bool IsBlackStone(const QColor& c) {
  return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}
bool IsWhiteStone(const QColor& c) {
  return c.red() > 200 && c.green() > 200 && c.blue() > 190;
}
bool IsRedMark(const QColor& c) {
  return c.red() == 255 && c.green() == 0 && c.blue() == 0;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    form_ = std::make_unique<MainWindow>(InstallTables, std::move(dialogs));
    ASSERT_TRUE(form_->Initialize());
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  QToolButton* Button(const char* name) { return form_->findChild<QToolButton*>(name); }
  QAction* Item(const char* name) { return form_->findChild<QAction*>(name); }
  QComboBox* Selector() { return form_->findChild<QComboBox*>("PersonComboBox"); }
  Game& G() { return form_->GameLayer(); }
  int ImageOf(QObject* o) { return o->property("imageIndex").toInt(); }

  // The canvas pixel (dx, dy) from the centre of point m.
  QColor PixelAt(int m, int dx = 0, int dy = 0) {
    const Pixel p = PointCentre(BoardGeometry::At(0, 0), m);
    return form_->Canvas().pixelColor(p.X + dx, p.Y + dy);
  }
  // Samples off the grid lines, inside the stone's square.
  bool BlackStoneOn(int m) { return IsBlackStone(PixelAt(m, 4, 3)); }
  bool WhiteStoneOn(int m) { return IsWhiteStone(PixelAt(m, 3, -7)); }
  bool MarkOn(int m) { return IsRedMark(PixelAt(m)); }
  // Clicks the board widget at the window's client pixel of point m.
  void ClickPoint(int m, Qt::MouseButton button = Qt::LeftButton) {
    const BoardGeometry& g = form_->Geometry();
    const Pixel p = PointCentre(g, m);
    QTest::mousePress(form_->Board(), button, {}, QPoint(p.X - g.BoardLeft, p.Y - g.BoardTop));
    QTest::mouseRelease(form_->Board(), button, {}, QPoint(p.X - g.BoardLeft, p.Y - g.BoardTop));
  }

  ScriptedDialogs* dialogs_ = nullptr;
  std::unique_ptr<MainWindow> form_;
};

TEST_F(MainWindowTest, EveryComponentHasItsNameAndCaption) {
  const std::map<std::string, std::string> hints = {
      {"NewGameButton", "New"},
      {"OpenGameButton", "Open"},
      {"SaveGameButton", "Save"},
      {"BackButton", "Backward"},
      {"ReDoButton", "Forward"},
      {"ToBeginButton", "First move"},
      {"ToEndButton", "Last move"},
      {"StopThinkButton", "Stop computing"},
      {"csbutton", "Play option "},
      {"YNbutton", "Remind me when CPU finished thinking"},
      {"findbestbutton", "Start Computing"},
      {"aboutbutton", "About"},
      {"viewbutton", "Current move"},
      {"rulebutton", "Rule [Gomoku/Renju]"},
  };
  for (const auto& [name, hint] : hints) {
    QToolButton* b = Button(name.c_str());
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->toolTip().toStdString(), hint) << name;
  }
  const std::map<std::string, std::string> captions = {
      {"N14", "&New"},
      {"N15", "&Open"},
      {"N16", "&Save"},
      {"N18", "E&xit"},
      {"ToolBar11", "Toolbar1"},
      {"ToolBar12", "Toolbar2"},
      {"N19", "&Forward"},
      {"N20", "&Backward"},
      {"B1", "&first move"},
      {"N21", "&Last move"},
      {"N23", "&Stop computing"},
      {"N24", "S&tart computing"},
      {"enemy", "&Mode"},
      {"searchview", "Rem&ind me when CPU finished thinking"},
      {"ruleset", "&Rule"},
      {"N30", "monk&pig"},
      {"N31", "Mon&k"},
      {"N32", "mon&key"},
      {"N33", "monk&tang"},
      {"N34", "Monk&ru"},
      {"N35", "&Domini"},
      {"MasterItem", "&Master"},
      {"N13", "&About"},
      {"N1", "New"},
      {"N2", "Open"},
      {"N3", "Save"},
      {"N5", "Backward"},
      {"N6", "Forward"},
      {"N7", "Last move"},
      {"N8", "First move"},
      {"N10", "Stop computing"},
      {"N12", "Sart computing"},
      {"ForbiddenPointsItem", "Forbidden &points"},
      {"ForbiddenPointsPopup", "Forbidden points"},
      {"MasterPopupItem", "Master"},
  };
  for (const auto& [name, caption] : captions) {
    QAction* a = Item(name.c_str());
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->text().toStdString(), caption) << name;
  }
  for (const char* sep : {"N17", "N22", "N28", "N4", "N9", "N11", "MasterPopupSeparator"}) {
    ASSERT_NE(Item(sep), nullptr) << sep;
    EXPECT_TRUE(Item(sep)->isSeparator()) << sep;
  }
  QMenu* grade = form_->findChild<QMenu*>("N29");
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->title(), "&Grade");
  EXPECT_EQ(grade->actions().size(), 7);
  ASSERT_NE(form_->findChild<QMenu*>("mainPopupMenu"), nullptr);
  // The pop-up menu's twelve entries, Forbidden points, the separator and the item of Take back
  // my move, then the separator and the item of Master.
  EXPECT_EQ(form_->findChild<QMenu*>("mainPopupMenu")->actions().size(), 17);
  ASSERT_NE(form_->findChild<QToolBar*>("ToolBar1"), nullptr);
  ASSERT_NE(form_->findChild<QToolBar*>("ToolBar2"), nullptr);

  QStringList menus;
  for (QAction* a : form_->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, QStringList({"&Game", "&View", "&Option", "&Selection", "&Help"}));

  ASSERT_NE(Selector(), nullptr);
  QStringList grades;
  for (int i = 0; i < Selector()->count(); ++i) grades << Selector()->itemText(i);
  EXPECT_EQ(grades,
            QStringList({"Monkpig", "Monk", "Monkey", "Monktang", "Monkru", "Domini", "Master"}));
  EXPECT_FALSE(Selector()->isEditable());
  EXPECT_EQ(Selector()->width(), 145);

  QStatusBar* status = form_->findChild<QStatusBar*>("StatusBar1");
  ASSERT_NE(status, nullptr);
  const int widths[4] = {50, 150, 100, 100};
  for (int i = 0; i < 4; ++i) {
    QLabel* panel = status->findChild<QLabel*>(QString("Panel%1").arg(i));
    ASSERT_NE(panel, nullptr) << i;
    EXPECT_EQ(panel->width(), widths[i]) << i;
  }
  QTimer* timer = form_->findChild<QTimer*>("Timer1");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 1000);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(form_->windowTitle(), "Olvar6_8");
  EXPECT_EQ(form_->Board()->width(), 376);
  EXPECT_EQ(form_->Board()->height(), 376);
}

TEST_F(MainWindowTest, StartsWithTheInitialOptionsShown) {
  EXPECT_EQ(ImageOf(Button("csbutton")), 9);
  EXPECT_EQ(ImageOf(Button("YNbutton")), 11);
  EXPECT_EQ(ImageOf(Button("rulebutton")), 3);
  EXPECT_EQ(ImageOf(Button("viewbutton")), 0);
  EXPECT_EQ(ImageOf(Item("enemy")), 9);
  EXPECT_EQ(ImageOf(Item("searchview")), 11);
  EXPECT_EQ(ImageOf(Item("ruleset")), 16);
  for (const char* pressed : {"csbutton", "YNbutton", "rulebutton"})
    EXPECT_TRUE(Button(pressed)->isChecked()) << pressed;
  EXPECT_TRUE(Item("ToolBar11")->isChecked());
  EXPECT_TRUE(Item("ToolBar12")->isChecked());
  EXPECT_TRUE(Item("N30")->isChecked());
  EXPECT_EQ(Selector()->currentIndex(), 0);
  // Gomoku is the starting rule, so the engine judges with the Gomoku tables.
  EXPECT_EQ(form_->EngineState().GamePosition().EngineRule(), Rule::kGomoku);
  EXPECT_EQ(G().Record.RecordLength, 0);
  EXPECT_EQ(form_->Board()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, ClickOnH8PlaysBlackAndTheComputerAnswersWithWhite) {
  EXPECT_FALSE(BlackStoneOn(H8));
  ClickPoint(H8);
  ASSERT_EQ(G().Record.MovesOnBoard, 2);
  EXPECT_EQ(G().Record.Moves[0], H8);
  const int white = G().Record.Moves[1];
  // Black's stone stands on H8 and has lost the mark; the white stone carries it.
  EXPECT_TRUE(BlackStoneOn(H8));
  EXPECT_FALSE(MarkOn(H8));
  EXPECT_TRUE(WhiteStoneOn(white));
  EXPECT_TRUE(MarkOn(white));
  EXPECT_EQ(ImageOf(Button("viewbutton")), 0);
  EXPECT_EQ(form_->PanelText(3), "Move2  ");
  EXPECT_TRUE(dialogs_->Messages.empty());
  EXPECT_EQ(form_->Board()->cursor().shape(), Qt::PointingHandCursor);

  // The pointer over the centre names it; over the right strip it names nothing.
  const BoardGeometry& g = form_->Geometry();
  QTest::mouseMove(form_->Board(), QPoint(187, 187));
  EXPECT_EQ(form_->PanelText(0), "H8");
  form_->PointerMoved(g.GridLeft + 350, g.GridTop);
  EXPECT_EQ(form_->PanelText(0), "");
}

TEST_F(MainWindowTest, RightPressAddsNothing) {
  const QImage before = form_->Canvas().copy();
  ClickPoint(H8, Qt::RightButton);
  EXPECT_EQ(G().Record.MovesOnBoard, 0);
  EXPECT_EQ(form_->Canvas(), before);
}

TEST_F(MainWindowTest, RepaintDrawsTheMovesOnBoardWithOneMark) {
  G().PlayMode = 2;
  const int moves[5] = {H8, 9 * 16 + 9, 8 * 16 + 9, 10 * 16 + 10, 7 * 16 + 7};
  for (int m : moves) G().AddMove(m);
  G().StepBack();
  G().StepBack();
  form_->RepaintBoard();
  EXPECT_TRUE(BlackStoneOn(moves[0]));
  EXPECT_TRUE(WhiteStoneOn(moves[1]));
  EXPECT_TRUE(BlackStoneOn(moves[2]));
  EXPECT_TRUE(MarkOn(moves[2]));
  EXPECT_FALSE(MarkOn(moves[0]));
  EXPECT_FALSE(MarkOn(moves[1]));
  // The two moves taken back are recorded but not drawn: their squares are the clean board.
  for (int m : {moves[3], moves[4]}) {
    EXPECT_FALSE(WhiteStoneOn(m));
    EXPECT_FALSE(BlackStoneOn(m));
  }
  EXPECT_EQ(G().Record.RecordLength, 5);
}

TEST_F(MainWindowTest, PlayOptionCyclesThroughItsImages) {
  int seen[3];
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(Button("csbutton"), Qt::LeftButton);
    seen[i] = ImageOf(Button("csbutton"));
    EXPECT_EQ(ImageOf(Item("enemy")), seen[i]);
    EXPECT_TRUE(Button("csbutton")->isChecked());
  }
  EXPECT_EQ(seen[0], 10);
  EXPECT_EQ(seen[1], 8);
  EXPECT_EQ(seen[2], 9);
  EXPECT_EQ(G().PlayMode, 1);

  QTest::mouseClick(Button("YNbutton"), Qt::LeftButton);
  EXPECT_EQ(G().Reminder, 1);
  EXPECT_EQ(ImageOf(Button("YNbutton")), 12);
  EXPECT_EQ(ImageOf(Item("searchview")), 12);
  Item("ruleset")->trigger();
  EXPECT_EQ(G().RuleSet, 0);
  EXPECT_EQ(ImageOf(Button("rulebutton")), 2);
  EXPECT_EQ(ImageOf(Item("ruleset")), 15);
  EXPECT_TRUE(Button("rulebutton")->isChecked());
}

TEST_F(MainWindowTest, GradeSelectorAndSubmenuStayInStep) {
  QComboBox* combo = Selector();
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);
  ASSERT_EQ(combo->currentText(), "Monkey");
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(Item(("N3" + std::to_string(k)).c_str())->isChecked(), k == 2) << k;
  EXPECT_EQ(G().Grade.Index(), 2);

  Item("N34")->trigger();
  EXPECT_EQ(combo->currentIndex(), 4);
  EXPECT_EQ(combo->currentText(), "Monkru");
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(Item(("N3" + std::to_string(k)).c_str())->isChecked(), k == 4) << k;
  EXPECT_EQ(G().Grade.Index(), 4);
  // Choosing the checked item again leaves it checked.
  Item("N34")->trigger();
  EXPECT_TRUE(Item("N34")->isChecked());
}

// Master, the seventh grade, is chosen from the selector, the grade submenu or the pop-up menu,
// and all three then show it; choosing another grade anywhere takes it from all three.
TEST_F(MainWindowTest, MasterIsChosenFromEachPlaceAndAllThreeStayInStep) {
  const std::vector<const char*> gradeItems = {"N30", "N31", "N32", "N33", "N34", "N35"};
  const auto showsMaster = [&] {
    EXPECT_TRUE(G().Grade.IsMaster());
    EXPECT_EQ(Selector()->currentText(), "Master");
    EXPECT_TRUE(Item("MasterItem")->isChecked());
    EXPECT_TRUE(Item("MasterPopupItem")->isChecked());
    for (const char* name : gradeItems) EXPECT_FALSE(Item(name)->isChecked()) << name;
  };
  const auto showsDomini = [&] {
    EXPECT_EQ(G().Grade.Index(), 5);
    EXPECT_EQ(Selector()->currentText(), "Domini");
    EXPECT_FALSE(Item("MasterItem")->isChecked());
    EXPECT_FALSE(Item("MasterPopupItem")->isChecked());
    for (const char* name : gradeItems)
      EXPECT_EQ(Item(name)->isChecked(), std::string(name) == "N35") << name;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"selector",
       [&] {
         // From Domini, one down; at the last item, nothing further.
         Selector()->setFocus();
         QTest::keyClick(Selector(), Qt::Key_Down);
       }},
      {"submenu", [&] { Item("MasterItem")->trigger(); }},
      {"pop-up menu", [&] { Item("MasterPopupItem")->trigger(); }},
  };
  for (const auto& [place, choose] : ways) {
    SCOPED_TRACE(place);
    Item("N35")->trigger();
    showsDomini();
    choose();
    showsMaster();
    // Chosen again while chosen, it stays chosen.
    choose();
    showsMaster();
  }
  Selector()->setFocus();
  QTest::keyClick(Selector(), Qt::Key_Up);
  showsDomini();
  Item("MasterPopupItem")->trigger();
  Item("N35")->trigger();
  showsDomini();

  // Its own image, in both menus, unlike any of the six grades' faces.
  EXPECT_EQ(ImageOf(Item("MasterItem")), 23);
  EXPECT_EQ(ImageOf(Item("MasterPopupItem")), 23);
  ASSERT_EQ(ToolImages().size(), 24u);
  ASSERT_EQ(ToolImages2x().size(), 24u);
  const QImage master = ToolImages()[23].toImage();
  ASSERT_FALSE(master.isNull());
  EXPECT_FALSE(ToolImages2x()[23].isNull());
  for (int k = 17; k < 23; ++k) EXPECT_NE(ToolImages()[k].toImage(), master) << k;
}

// Under Master the computer's answer comes from the master search after its fixed time, with the
// clock running and the busy state on while it thinks, and the reminder asks about it first.
TEST_F(MainWindowTest, UnderMasterTheComputerAnswersAfterTheReminder) {
  Item("MasterPopupItem")->trigger();
  QTest::mouseClick(Button("YNbutton"), Qt::LeftButton);
  ASSERT_EQ(G().Reminder, 1);
  bool seenBusy = false, clockRuns = false, gradesEnabled = false;
  // Runs inside the search, when it dispatches pending events.
  QTimer::singleShot(0, [&] {
    seenBusy = G().InputBlocked == 1 && !Button("NewGameButton")->isEnabled();
    clockRuns = form_->findChild<QTimer*>("Timer1")->isActive();
    gradesEnabled = Selector()->isEnabled() && Item("MasterItem")->isEnabled() &&
                    Item("MasterPopupItem")->isEnabled() && Button("StopThinkButton")->isEnabled();
  });
  dialogs_->Answers = {true};
  ClickPoint(H8);
  ASSERT_TRUE(seenBusy) << "the search ended before it let any event through";
  EXPECT_TRUE(clockRuns);
  EXPECT_TRUE(gradesEnabled);

  ASSERT_EQ(G().Record.MovesOnBoard, 2);
  const int white = G().Record.Moves[1];
  EXPECT_TRUE(IsValidMoveCode(white));
  EXPECT_NE(white, H8);
  ASSERT_EQ(dialogs_->Questions.size(), 1u);
  EXPECT_EQ(dialogs_->Questions[0], QString::fromStdString("W at" + MoveCodeText(white)));
  EXPECT_EQ(dialogs_->Captions[0], "Best move!");
  EXPECT_TRUE(WhiteStoneOn(white));
  EXPECT_EQ(form_->EngineState().MoveCount(), 2);
  // The master search answered, having finished at least one iteration on the quiet position.
  EXPECT_GT(form_->EngineState().MasterRunner().CompletedDepth(), 0);
  EXPECT_FALSE(form_->findChild<QTimer*>("Timer1")->isActive());
  EXPECT_EQ(form_->PanelText(2), "");
  EXPECT_EQ(G().InputBlocked, 0);
}

// Stop computing ends a Master think at once: the search lets no more events through, nothing is
// played, the window is idle again, and the next request under Master plays a move.
TEST_F(MainWindowTest, StopComputingEndsAMasterThinkAtOnce) {
  G().PlayMode = 2;
  // A quiet position: the search soon lets events through.
  for (const char* m : {"H8", "I9", "G9", "I7"}) G().AddMove(Code(m));
  Item("MasterItem")->trigger();
  bool seenBusy = false;
  // Counts the passes of the search through the pending events after the stop.
  int passesAfterStop = 0;
  QTimer passes;
  passes.setInterval(0);
  QObject::connect(&passes, &QTimer::timeout, [&] { ++passesAfterStop; });
  QTimer::singleShot(0, [&] {
    seenBusy = G().InputBlocked == 1;
    QTest::mouseClick(Button("StopThinkButton"), Qt::LeftButton);
    passes.start();
  });
  QTest::mouseClick(Button("findbestbutton"), Qt::LeftButton);
  passes.stop();
  ASSERT_TRUE(seenBusy) << "the search ended before it let any event through";
  // A search that went on for its time would pass through the events hundreds of times.
  EXPECT_LE(passesAfterStop, 3);
  EXPECT_EQ(G().Record.MovesOnBoard, 4);
  EXPECT_EQ(form_->EngineState().MoveCount(), 4);
  EXPECT_EQ(G().InputBlocked, 0);
  EXPECT_TRUE(Button("NewGameButton")->isEnabled());
  EXPECT_EQ(form_->PanelText(2), "");

  QTest::mouseClick(Button("findbestbutton"), Qt::LeftButton);
  ASSERT_EQ(G().Record.MovesOnBoard, 5);
  const int black = G().Record.Moves[4];
  EXPECT_TRUE(IsValidMoveCode(black));
  EXPECT_TRUE(BlackStoneOn(black));
  EXPECT_EQ(form_->EngineState().MoveCount(), 5);
}

TEST_F(MainWindowTest, HidingToolbar1MovesTheBoardAndKeepsThePoints) {
  G().PlayMode = 2;
  ClickPoint(H8);
  const int top = form_->Geometry().BoardTop;
  const int height = form_->height();
  const int menuBottom = form_->menuBar()->geometry().bottom() + 1;
  EXPECT_EQ(form_->Board()->y() - menuBottom, top);

  Item("ToolBar11")->trigger();
  EXPECT_FALSE(Item("ToolBar11")->isChecked());
  EXPECT_FALSE(form_->findChild<QToolBar*>("ToolBar1")->isVisible());
  const int newTop = form_->Geometry().BoardTop;
  EXPECT_LT(newTop, top);
  EXPECT_EQ(form_->Board()->y() - menuBottom, newTop);
  EXPECT_EQ(form_->height(), height - (top - newTop));
  EXPECT_EQ(form_->Geometry().GridTop, newTop + 19);

  // The stone is still on H8, and a press on H8's new pixel finds it occupied.
  EXPECT_TRUE(BlackStoneOn(H8));
  ClickPoint(H8);
  ASSERT_EQ(dialogs_->Messages.size(), 1u);
  EXPECT_EQ(dialogs_->Messages[0], "No place! ");
  EXPECT_EQ(G().Record.MovesOnBoard, 1);
  const Pixel p = PointCentre(form_->Geometry(), H8);
  form_->PointerMoved(p.X, p.Y);
  EXPECT_EQ(form_->PanelText(0), "H8");

  Item("ToolBar11")->trigger();
  EXPECT_EQ(form_->Geometry().BoardTop, top);
  EXPECT_EQ(form_->height(), height);
}

TEST_F(MainWindowTest, BusyDisablesExactlyTheListedCommandsAndRefusesToClose) {
  const std::set<std::string> disabled = {"NewGameButton",
                                          "OpenGameButton",
                                          "SaveGameButton",
                                          "BackButton",
                                          "ReDoButton",
                                          "ToBeginButton",
                                          "ToEndButton",
                                          "csbutton",
                                          "YNbutton",
                                          "rulebutton",
                                          "findbestbutton",
                                          "aboutbutton",
                                          "N1",
                                          "N2",
                                          "N3",
                                          "N5",
                                          "N6",
                                          "N7",
                                          "N8",
                                          "N12",
                                          "N14",
                                          "N15",
                                          "N16",
                                          "N18",
                                          "N19",
                                          "N20",
                                          "B1",
                                          "N21",
                                          "N24",
                                          "enemy",
                                          "searchview",
                                          "ruleset",
                                          "N13",
                                          "ToolBar11",
                                          "ToolBar12",
                                          "TakeBackItem",
                                          "TakeBackPopupItem",
                                          "CoordinatesItem",
                                          "BoardSize100",
                                          "BoardSize150",
                                          "BoardSize200",
                                          "ForbiddenPointsItem",
                                          "ForbiddenPointsPopup"};
  G().SetBusy(true);
  int checked = 0;
  for (QToolButton* b : form_->findChildren<QToolButton*>()) {
    if (b->objectName().isEmpty() || b->objectName().startsWith("qt_")) continue;
    EXPECT_EQ(b->isEnabled(), disabled.count(b->objectName().toStdString()) == 0)
        << b->objectName().toStdString();
    ++checked;
  }
  for (QAction* a : form_->findChildren<QAction*>()) {
    if (a->objectName().isEmpty() || a->isSeparator()) continue;
    EXPECT_EQ(a->isEnabled(), disabled.count(a->objectName().toStdString()) == 0)
        << a->objectName().toStdString();
    ++checked;
  }
  EXPECT_GE(checked, 14 + 31);
  EXPECT_TRUE(Selector()->isEnabled());
  EXPECT_EQ(form_->Board()->cursor().shape(), Qt::WaitCursor);
  EXPECT_TRUE(form_->findChild<QTimer*>("Timer1")->isActive());

  // The timer shows the thinking time.
  G().BusySeconds = 74;
  form_->ShowThinkingTime();
  EXPECT_EQ(form_->PanelText(2), "CPU. 1:15");

  // A press on the board is ignored, and the close is refused.
  ClickPoint(H8);
  EXPECT_EQ(G().Record.MovesOnBoard, 0);
  EXPECT_FALSE(form_->close());
  EXPECT_TRUE(form_->isVisible());
  ASSERT_EQ(dialogs_->Messages.size(), 1u);
  EXPECT_EQ(dialogs_->Messages[0], "Must stop computing first!");
  EXPECT_TRUE(form_->EngineState().HasTables());

  G().SetBusy(false);
  for (const std::string& name : disabled) {
    if (QToolButton* b = Button(name.c_str())) {
      EXPECT_TRUE(b->isEnabled()) << name;
    }
    if (QAction* a = Item(name.c_str())) {
      EXPECT_TRUE(a->isEnabled()) << name;
    }
  }
  EXPECT_EQ(form_->PanelText(2), "");
  EXPECT_EQ(form_->Board()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(form_->close());
  EXPECT_FALSE(form_->EngineState().HasTables());
  form_->ReleaseResources();  // a second release does nothing
}

// The Forbidden points option: red crosses on exactly the points the exact judge calls fouls for
// Black, as the window shows them, only under Renju with Black to move, kept up to date after
// moves, take-backs, steps and the rule; both menu items switch it and show its state.
TEST_F(MainWindowTest, ForbiddenPointsAreMarkedOnlyWhenAsked) {
  G().PlayMode = 2;
  QTest::mouseClick(Button("rulebutton"), Qt::LeftButton);
  ASSERT_EQ(G().RuleSet, 0);
  // Black F8 G8 H9 H10: H8 and its mirror points make two open threes.
  for (const char* p : {"F8", "M3", "G8", "M4", "H9", "A15", "H10", "M5"}) {
    ASSERT_EQ(G().AddMove(Code(p)), 1) << p;
  }
  // The points crossed on the screen, checked against the judge's fouls of the engine's board.
  const auto crossed = [this] {
    const QImage screen = form_->Board()->grab().toImage();
    std::vector<int> points;
    for (int column = 1; column <= 15; ++column) {
      for (int row = 1; row <= 15; ++row) {
        const int m = column * 16 + row;
        const Pixel c = PointCentre(BoardGeometry::At(0, 0), m);
        // Both arms of a cross, and nothing red between them.
        if (IsRedMark(screen.pixelColor(c.X + 2, c.Y + 2)) &&
            IsRedMark(screen.pixelColor(c.X - 2, c.Y + 2)) &&
            !IsRedMark(screen.pixelColor(c.X, c.Y + 3)))
          points.push_back(m);
      }
    }
    return points;
  };
  const auto fouls = [this] {
    std::array<Square, kBoardPoints> squares;
    const int n = ForbiddenBlackPoints(form_->EngineState().GamePosition().GameBoard().Cells(),
                                       squares.data());
    std::vector<int> points;
    for (int i = 0; i < n; ++i) points.push_back(SquareToMoveCode(squares[i]));
    std::sort(points.begin(), points.end());
    return points;
  };
  const int h8 = Code("H8");
  const auto isFoul = [&](int m) {
    const std::vector<int> points = fouls();
    return std::count(points.begin(), points.end(), m) == 1;
  };
  ASSERT_TRUE(isFoul(h8));
  EXPECT_TRUE(crossed().empty());

  Item("ForbiddenPointsPopup")->trigger();
  EXPECT_TRUE(Item("ForbiddenPointsItem")->isChecked());
  EXPECT_TRUE(Item("ForbiddenPointsPopup")->isChecked());
  EXPECT_EQ(crossed(), fouls());
  // White to move: none; taken back, and stepped onto again: the same again.
  G().AddMove(Code("A1"));
  EXPECT_TRUE(crossed().empty());
  G().StepBack();
  EXPECT_EQ(crossed(), fouls());
  G().StepBack();
  EXPECT_TRUE(crossed().empty());
  G().StepForward();
  EXPECT_EQ(crossed(), fouls());
  form_->RepaintBoard();
  EXPECT_EQ(crossed(), fouls());
  // E8 makes H8 a four-three, which is no foul: its cross goes.
  G().AddMove(Code("E8"));
  G().AddMove(Code("N14"));
  EXPECT_FALSE(isFoul(h8));
  EXPECT_EQ(crossed(), fouls());
  G().StepBack();
  G().StepBack();
  EXPECT_EQ(crossed(), fouls());
  // Gomoku: none; Renju again: back.
  QTest::mouseClick(Button("rulebutton"), Qt::LeftButton);
  EXPECT_TRUE(crossed().empty());
  QTest::mouseClick(Button("rulebutton"), Qt::LeftButton);
  EXPECT_EQ(crossed(), fouls());
  // Off: none, and where the crosses were the board is as a full repaint draws it.
  const std::vector<int> wereCrossed = crossed();
  ASSERT_FALSE(wereCrossed.empty());
  Item("ForbiddenPointsItem")->trigger();
  EXPECT_FALSE(Item("ForbiddenPointsPopup")->isChecked());
  EXPECT_TRUE(crossed().empty());
  const QImage shown = form_->Canvas().copy();
  form_->RepaintBoard();
  for (const int m : wereCrossed) {
    const Pixel c = PointCentre(BoardGeometry::At(0, 0), m);
    const QRect square(c.X - 6, c.Y - 6, 13, 13);
    EXPECT_EQ(shown.copy(square), form_->Canvas().copy(square)) << m;
  }
}

TEST_F(MainWindowTest, StopComputingDuringASearchPlaysNothing) {
  G().PlayMode = 2;
  for (int m : {H8, 9 * 16 + 9, 8 * 16 + 9, 9 * 16 + 8, 7 * 16 + 7, 10 * 16 + 10}) G().AddMove(m);
  Selector()->setCurrentIndex(5);  // Domini searches long enough to let events through
  bool seenBusy = false, newDisabled = false, stopEnabled = false, closeRefused = false;
  // Runs inside the search, when it dispatches pending events.
  QTimer::singleShot(0, [&] {
    seenBusy = G().InputBlocked == 1;
    newDisabled = !Button("NewGameButton")->isEnabled() && !Item("N14")->isEnabled();
    stopEnabled = Button("StopThinkButton")->isEnabled() && Item("N10")->isEnabled();
    closeRefused = !form_->close();
    QTest::mouseClick(Button("StopThinkButton"), Qt::LeftButton);
  });
  QTest::mouseClick(Button("findbestbutton"), Qt::LeftButton);
  ASSERT_TRUE(seenBusy) << "the search ended before it let any event through";
  EXPECT_TRUE(newDisabled);
  EXPECT_TRUE(stopEnabled);
  EXPECT_TRUE(closeRefused);
  EXPECT_EQ(G().Record.MovesOnBoard, 6);
  EXPECT_EQ(G().InputBlocked, 0);
  EXPECT_TRUE(Button("NewGameButton")->isEnabled());
  EXPECT_EQ(form_->PanelText(2), "");
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(MainWindowTest, CloseWithMovesAsksAndCancelCloses) {
  G().PlayMode = 2;
  ClickPoint(H8);
  dialogs_->Answers = {false};
  EXPECT_TRUE(form_->close());
  ASSERT_EQ(dialogs_->Questions.size(), 1u);
  EXPECT_EQ(dialogs_->Questions[0], "Save the game?");
  EXPECT_EQ(dialogs_->SaveDialogs, 0);
}

TEST_F(MainWindowTest, ReleaseHandlersLookAtTheMouseButton) {
  G().PlayMode = 2;
  ClickPoint(H8);
  // New released with the right button does nothing.
  QTest::mouseClick(Button("NewGameButton"), Qt::RightButton);
  EXPECT_EQ(G().Record.RecordLength, 1);
  EXPECT_TRUE(dialogs_->Questions.empty());
  // Save released with the right button saves (the save dialog comes up).
  QTest::mouseClick(Button("SaveGameButton"), Qt::RightButton);
  EXPECT_EQ(dialogs_->SaveDialogs, 1);
  // Backward with the left button takes the stone back and erases it.
  QTest::mouseClick(Button("BackButton"), Qt::LeftButton);
  EXPECT_EQ(G().Record.MovesOnBoard, 0);
  EXPECT_FALSE(BlackStoneOn(H8));
  // New with the left button asks in English (the move is still recorded); Cancel starts anew.
  QTest::mouseClick(Button("NewGameButton"), Qt::LeftButton);
  ASSERT_EQ(dialogs_->Questions.size(), 1u);
  EXPECT_EQ(dialogs_->Questions[0], "Save the current game?      ");
  EXPECT_EQ(G().Record.RecordLength, 0);
  // The menu's New on an empty record starts without a question.
  Item("N1")->trigger();
  EXPECT_EQ(dialogs_->Questions.size(), 1u);
}

TEST_F(MainWindowTest, EachShortcutIsShownInTheMenusAndRunsItsCommand) {
  struct Case {
    const char* keys;
    const char* menuItem;   // the main menu's item
    const char* popupItem;  // the pop-up menu's item, or nullptr
    std::function<void()> check;
  };
  // Before each key: Black H8, White I9, Black A1 recorded, A1 taken back; the computer plays
  // neither side.
  const std::vector<Case> cases = {
      {"Left", "N20", "N5", [&] { EXPECT_EQ(G().Record.MovesOnBoard, 1); }},
      {"Right", "N19", "N6",
       [&] {
         EXPECT_EQ(G().Record.MovesOnBoard, 3);
         EXPECT_TRUE(BlackStoneOn(Code("A1")));
       }},
      {"Home", "B1", "N8", [&] { EXPECT_EQ(G().Record.MovesOnBoard, 0); }},
      {"End", "N21", "N7", [&] { EXPECT_EQ(G().Record.MovesOnBoard, 3); }},
      {"Ctrl+Z", "TakeBackItem", "TakeBackPopupItem",
       [&] {
         EXPECT_EQ(G().Record.MovesOnBoard, 1);
         EXPECT_EQ(G().Record.RecordLength, 3);
       }},
      {"Space", "N24", "N12",
       [&] {
         // The computer's move replaces the recorded A1.
         ASSERT_EQ(G().Record.MovesOnBoard, 3);
         EXPECT_NE(G().Record.Moves[2], Code("A1"));
         EXPECT_EQ(G().Record.RecordLength, 3);
       }},
      {"Ctrl+N", "N14", "N1",
       [&] {
         ASSERT_EQ(dialogs_->Questions.size(), 1u);
         EXPECT_EQ(dialogs_->Questions[0], "进行新棋局之前是否保存棋局？");
         EXPECT_EQ(G().Record.RecordLength, 0);
       }},
      {"Ctrl+O", "N15", "N2", [&] { EXPECT_EQ(dialogs_->OpenDialogs, 1); }},
      {"Ctrl+S", "N16", "N3", [&] { EXPECT_EQ(dialogs_->SaveDialogs, 1); }},
      {"Ctrl+Q", "N18", nullptr,
       [&] {
         ASSERT_EQ(dialogs_->Questions.size(), 1u);
         EXPECT_EQ(dialogs_->Questions[0], "Save the game?");
         EXPECT_FALSE(form_->isVisible());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const QKeySequence keys(QString::fromLatin1(c.keys));
    EXPECT_EQ(Item(c.menuItem)->shortcut(), keys);
    if (c.popupItem) {
      EXPECT_EQ(Item(c.popupItem)->shortcut(), keys);
    }
    G().PlayMode = 2;
    G().NewGame();
    for (const char* m : {"H8", "I9", "A1"}) G().AddMove(Code(m));
    G().StepBack();
    *dialogs_ = ScriptedDialogs();
    // Open asks whether the game may be missed: yes. The other questions get Cancel.
    dialogs_->Answers = {std::string(c.keys) == "Ctrl+O"};
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    QTest::keySequence(form_.get(), keys);
    c.check();
  }
  EXPECT_EQ(Item("N23")->shortcut(), QKeySequence(Qt::Key_Escape));
  EXPECT_EQ(Item("N10")->shortcut(), QKeySequence(Qt::Key_Escape));
}

TEST_F(MainWindowTest, EscapeStopsTheComputer) {
  G().PlayMode = 2;
  for (int m : {H8, 9 * 16 + 9, 8 * 16 + 9, 9 * 16 + 8, 7 * 16 + 7, 10 * 16 + 10}) G().AddMove(m);
  Selector()->setCurrentIndex(5);
  bool seenBusy = false;
  QTimer::singleShot(0, [&] {
    seenBusy = G().InputBlocked == 1;
    QTest::keyClick(form_.get(), Qt::Key_Escape);
  });
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  QTest::keyClick(form_.get(), Qt::Key_Space);
  ASSERT_TRUE(seenBusy) << "the search ended before it let any event through";
  EXPECT_EQ(G().Record.MovesOnBoard, 6);
  EXPECT_EQ(G().InputBlocked, 0);
}

TEST_F(MainWindowTest, TakeBackMyMoveReturnsToTheUsersTurn) {
  struct Case {
    const char* name;
    std::function<void()> play;  // plays the game up to the take-back
    int onBoardAfter;            // after one take-back
    int onBoardAfterSecond;      // after a second one
  };
  const auto addAll = [&](std::initializer_list<const char*> moves) {
    for (const char* m : moves) G().AddMove(Code(m));
  };
  const std::vector<Case> cases = {
      {"computer plays White", [&] { ClickPoint(H8); }, 0, 0},
      {"computer plays Black",
       [&] {
         G().PlayMode = 0;
         G().NewGame();  // the computer opens
         ASSERT_EQ(G().Record.MovesOnBoard, 1);
         ClickPoint(G().Record.Moves[0] == Code("I9") ? Code("G7") : Code("I9"));
       },
       1, 1},
      {"neither",
       [&] {
         G().PlayMode = 2, addAll({"H8", "I9", "H9"});
       },
       2, 1},
      {"at the start", [] {}, 0, 0},
      {"after the user's win",
       [&] {
         G().PlayMode = 2;
         addAll({"H8", "A1", "I8", "A2", "J8", "A3", "K8", "A4", "L8"});
         ASSERT_EQ(G().GameOver, 1);
         G().PlayMode = 1;
       },
       8, 6},
      {"after the computer's win",
       [&] {
         G().PlayMode = 2;
         addAll({"A1", "H8", "A3", "I8", "A5", "J8", "A7", "K8", "A9", "L8"});
         ASSERT_EQ(G().GameOver, 1);
         G().PlayMode = 1;
       },
       8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G().PlayMode = 1;
    G().NewGame();
    c.play();
    *dialogs_ = ScriptedDialogs();
    const int length = G().Record.RecordLength;
    Item("TakeBackItem")->trigger();
    EXPECT_EQ(G().Record.MovesOnBoard, c.onBoardAfter);
    EXPECT_EQ(G().GameOver, 0);
    // Nothing is drawn past the cursor, and the moves stay recorded for Forward.
    for (int i = c.onBoardAfter; i < length; ++i) {
      EXPECT_FALSE(BlackStoneOn(G().Record.Moves[i]) || WhiteStoneOn(G().Record.Moves[i])) << i;
    }
    EXPECT_EQ(G().Record.RecordLength, length);
    Item("TakeBackPopupItem")->trigger();
    EXPECT_EQ(G().Record.MovesOnBoard, c.onBoardAfterSecond);
    EXPECT_TRUE(dialogs_->Messages.empty());
  }
}

// Whether the box of board units holds ink: the coordinates' dark text on the light wood.
bool HasInk(const QImage& canvas, const QRect& box) {
  const double ratio = canvas.devicePixelRatio();
  for (int y = static_cast<int>(box.top() * ratio); y < (box.bottom() + 1) * ratio; ++y)
    for (int x = static_cast<int>(box.left() * ratio); x < (box.right() + 1) * ratio; ++x)
      if (canvas.pixelColor(x, y).red() < 150) return true;
  return false;
}

TEST_F(MainWindowTest, CoordinatesAreDrawnInTheMarginOnlyWhenAskedFor) {
  EXPECT_FALSE(Item("CoordinatesItem")->isChecked());
  for (int k = 1; k <= 15; ++k) {
    EXPECT_FALSE(HasInk(form_->Canvas(), ColumnLetterBox(k))) << k;
    EXPECT_FALSE(HasInk(form_->Canvas(), RowNumberBox(k))) << k;
  }
  const QImage without = form_->Canvas().copy();
  Item("CoordinatesItem")->trigger();
  EXPECT_TRUE(form_->CoordinatesShown());
  G().PlayMode = 2;
  for (const char* m : {"A1", "O15", "A15"}) G().AddMove(Code(m));
  G().StepBack();  // erasing A15 keeps its row number
  for (int k = 1; k <= 15; ++k) {
    EXPECT_TRUE(HasInk(form_->Canvas(), ColumnLetterBox(k))) << k;
    EXPECT_TRUE(HasInk(form_->Canvas(), RowNumberBox(k))) << k;
  }
  // Each letter and number is its own: no two boxes look alike.
  std::set<QByteArray> looks;
  for (int k = 1; k <= 15; ++k) {
    for (const QRect& box : {ColumnLetterBox(k), RowNumberBox(k)}) {
      const QImage part = form_->Canvas().copy(box);
      looks.insert(QByteArray(reinterpret_cast<const char*>(part.constBits()), part.sizeInBytes()));
    }
  }
  EXPECT_EQ(looks.size(), 30u);
  // The stones and the grid are where they were.
  EXPECT_TRUE(BlackStoneOn(Code("A1")));
  EXPECT_TRUE(WhiteStoneOn(Code("O15")));
  const QRect grid(18, 18, 340, 340);
  EXPECT_EQ(form_->Canvas().copy(grid.adjusted(0, 30, 0, -30)),
            without.copy(grid.adjusted(0, 30, 0, -30)));

  Item("CoordinatesItem")->trigger();
  EXPECT_FALSE(HasInk(form_->Canvas(), ColumnLetterBox(1)));
  EXPECT_FALSE(HasInk(form_->Canvas(), RowNumberBox(15)));
}

TEST_F(MainWindowTest, BoardSizeEnlargesTheBoardAndKeepsThePoints) {
  G().PlayMode = 2;
  const QImage at100 = form_->Canvas().copy();
  const int width100 = form_->width();
  EXPECT_TRUE(Item("BoardSize100")->isChecked());
  struct Case {
    const char* item;
    double scale;
  };
  for (const Case& c : {Case{"BoardSize200", 2}, Case{"BoardSize150", 1.5}}) {
    SCOPED_TRACE(c.item);
    G().NewGame();
    Item(c.item)->trigger();
    for (const char* name : {"BoardSize100", "BoardSize150", "BoardSize200"})
      EXPECT_EQ(Item(name)->isChecked(), std::string(name) == c.item) << name;
    EXPECT_EQ(form_->Board()->width(), static_cast<int>(376 * c.scale));
    EXPECT_EQ(form_->width(), width100 + static_cast<int>(376 * (c.scale - 1)));
    EXPECT_EQ(form_->Canvas().width(), static_cast<int>(376 * c.scale));
    // A click on the enlarged centre of each point plays that point; the pointer names it.
    for (const char* name : {"H8", "A1", "O15", "B14"}) {
      const Pixel p = PointCentre(BoardGeometry::At(0, 0), Code(name));
      const QPoint local(static_cast<int>((p.X + 0.5) * c.scale),
                         static_cast<int>((p.Y + 0.5) * c.scale));
      QTest::mouseMove(form_->Board(), local);
      EXPECT_EQ(form_->PanelText(0), name);
      QTest::mouseClick(form_->Board(), Qt::LeftButton, {}, local);
      EXPECT_EQ(G().Record.Moves[G().Record.MovesOnBoard - 1], Code(name)) << name;
    }
    EXPECT_EQ(G().Record.MovesOnBoard, 4);
    EXPECT_TRUE(dialogs_->Messages.empty());
    const Pixel h8 = PointCentre(BoardGeometry::At(0, 0), H8);
    EXPECT_TRUE(IsBlackStone(form_->Canvas().pixelColor(static_cast<int>((h8.X + 4) * c.scale),
                                                        static_cast<int>((h8.Y + 3) * c.scale))));
  }
  // Back at 100 % the board is exactly as before.
  G().NewGame();
  Item("BoardSize100")->trigger();
  EXPECT_EQ(form_->width(), width100);
  EXPECT_EQ(form_->Canvas(), at100);
}

TEST(MainWindowSettingsTest, ViewOptionsAndTheLastFolderAreRemembered) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("olvar.conf");
  const QString games = dir.filePath("games");
  ASSERT_TRUE(QDir().mkpath(games));
  auto open = [&](ScriptedDialogs*& seen) {
    auto dialogs = std::make_unique<ScriptedDialogs>();
    seen = dialogs.get();
    auto window = std::make_unique<MainWindow>(InstallTables, std::move(dialogs));
    window->UseSettings(std::make_unique<QSettings>(file, QSettings::IniFormat));
    EXPECT_TRUE(window->Initialize());
    return window;
  };
  ScriptedDialogs* seen = nullptr;
  {
    auto window = open(seen);
    EXPECT_FALSE(window->CoordinatesShown());
    EXPECT_EQ(window->BoardScale(), 1);
    // Without a folder used before, the dialogs start in the documents folder.
    window->GameLayer().AddMove(H8);
    window->GameLayer().SaveCommand();
    ASSERT_EQ(seen->Folders.size(), 1u);
    EXPECT_EQ(seen->Folders[0],
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    seen->SaveAnswer = games + "/first.gmq";
    window->GameLayer().SaveCommand();
    window->findChild<QAction*>("CoordinatesItem")->trigger();
    window->findChild<QAction*>("BoardSize150")->trigger();
    window->GameLayer().PlayMode = 2;
    window->findChild<QAction*>("ToolBar11")->trigger();
    window->GameLayer().Record = GameRecord();
  }
  auto window = open(seen);
  EXPECT_TRUE(window->CoordinatesShown());
  EXPECT_TRUE(window->findChild<QAction*>("CoordinatesItem")->isChecked());
  EXPECT_EQ(window->BoardScale(), 1.5);
  EXPECT_TRUE(window->findChild<QAction*>("BoardSize150")->isChecked());
  EXPECT_EQ(window->GameLayer().PlayMode, 1);
  EXPECT_TRUE(window->findChild<QAction*>("ToolBar11")->isChecked());
  window->GameLayer().OpenCommand();
  ASSERT_EQ(seen->Folders.size(), 1u);
  EXPECT_EQ(seen->Folders[0], games);
}

TEST(MainWindowFileTest, OpenGameFileOpensWithTheOpenCommandsMessages) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto write = [&](const char* name, const char* text) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return dir.filePath(name);
  };
  auto dialogs = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs* seen = dialogs.get();
  MainWindow window(InstallTables, std::move(dialogs));
  ASSERT_TRUE(window.Initialize());
  EXPECT_EQ(window.OpenGameFile(write("good.gmq", "H8 I9 H9")), 1);
  EXPECT_EQ(window.GameLayer().Record.MovesOnBoard, 3);
  EXPECT_EQ(seen->OpenDialogs, 0);
  EXPECT_EQ(window.GameLayer().PlayMode, 1);  // restored after the file is read
  // A bad file says so, as the Open command does; the game already there is offered first.
  seen->Answers = {true};
  EXPECT_EQ(window.OpenGameFile(write("bad.gmq", "H8 Z99")), 0);
  ASSERT_EQ(seen->Questions.size(), 1u);
  EXPECT_EQ(seen->Questions[0], "This game will be missed! ");
  ASSERT_EQ(seen->Messages.size(), 1u);
  EXPECT_EQ(seen->Messages[0], "谱文件不正确");
  seen->Answers = {true};
  EXPECT_EQ(window.OpenGameFile(dir.filePath("missing.gmq")), 0);
  EXPECT_EQ(seen->Messages.back(), "文件打开错");
  EXPECT_EQ(seen->OpenDialogs, 0);
}

// The real Qt boxes: the caption is exactly the one given, the program's title for messages.
TEST(MainWindowCaptionTest, MessageBoxesCarryExactlyTheirCaptions) {
  MainWindow window(InstallTables);
  ASSERT_TRUE(window.Initialize());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::vector<std::pair<QString, QString>> boxes;  // caption, text
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      boxes.emplace_back(box->windowTitle(), box->text());
    } else if (modal) {
      boxes.emplace_back(modal->metaObject()->className(), modal->windowTitle());
    }
    // Cancel, or OK for a box with OK alone.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  answer.start();
  Game& g = window.GameLayer();
  g.PlayMode = 2;
  g.AddMove(H8);
  g.AddMove(H8);                                 // "No place! "
  window.findChild<QAction*>("N15")->trigger();  // Open: "Note"
  window.findChild<QAction*>("N14")->trigger();  // New: "Note"
  answer.stop();
  const std::vector<std::pair<QString, QString>> expected = {
      {"Olvar6_8", "No place! "},
      {"Note", "This game will be missed! "},
      {"Note", "进行新棋局之前是否保存棋局？"},
  };
  EXPECT_EQ(boxes, expected);
  EXPECT_EQ(window.windowTitle(), "Olvar6_8");
}

TEST(MainWindowCreateTest, MissingTablesAreReportedAndEndTheProgram) {
  auto dialogs = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs* seen = dialogs.get();
  MainWindow form(
      [](Engine&, std::string& message) {
        message = "Alloc Mem error";
        return 0;
      },
      std::move(dialogs));
  EXPECT_FALSE(form.Initialize());
  ASSERT_EQ(seen->Messages.size(), 1u);
  EXPECT_EQ(seen->Messages[0], "Alloc Mem error");
  EXPECT_FALSE(form.EngineState().HasTables());
}

}  // namespace
}  // namespace olvar

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
