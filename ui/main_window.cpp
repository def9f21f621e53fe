// The main window's components, its creation sequence, the board view and the GameView side.
#include "ui/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>

#include "engine/renju_judge.h"
#include "ui/board_canvas.h"
#include "ui/board_coordinates.h"
#include "ui/pictures.h"

namespace olvar {
namespace {

// Together 400 units: the last panel starts at x 300 and ends 24 units past the 376-unit width of
// the board picture.
constexpr int kPanelWidths[4] = {50, 150, 100, 100};

// The canvas has its own origin: the board picture's top-left corner.
const BoardGeometry& CanvasGeometry() {
  // Drawing on the canvas uses this geometry, while pointer input uses geometry_, whose origin
  // lies higher by the tool-bar area; mixing the two would shift everything by BoardTop.
  static const BoardGeometry g = BoardGeometry::At(0, 0);
  return g;
}

}  // namespace

MainWindow::MainWindow(TableLoader loader, std::unique_ptr<DialogSeam> dialogs, QWidget* parent)
    : QMainWindow(parent),
      loader_(std::move(loader)),
      dialogs_(dialogs ? std::move(dialogs) : MakeQtDialogs()),
      engine_(std::make_unique<Engine>()) {
  // The game holds on to the engine and to this window as its GameView, so the engine has to exist
  // first.
  game_ = std::make_unique<Game>(*engine_, *this);
  // The search lets the window live by dispatching pending events every so many nodes.
  engine_->SetPump([] { QCoreApplication::processEvents(); });
  setObjectName("MainForm");
  setWindowTitle(kProgramTitle);
  setWindowIcon(ProgramIcon());
  // A single border with the system menu and the minimise box; the size is fixed by the layout.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  BuildComponents();
}

// Defined here because the unique_ptr to QSettings needs the complete type, which the header only
// declares. Members go in reverse order of declaration, so game_ is destroyed before the engine_
// it was built on.
MainWindow::~MainWindow() = default;

void MainWindow::BuildComponents() {
  menuBar()->setObjectName("MainMenu");
  // Keeps the menu bar inside the window on platforms that would otherwise move it to a global
  // bar.
  menuBar()->setNativeMenuBar(false);

  toolBar1_ = new QToolBar("ToolBar1", this);
  toolBar1_->setObjectName("ToolBar1");
  toolBar2_ = new QToolBar("ToolBar2", this);
  toolBar2_->setObjectName("ToolBar2");
  for (QToolBar* bar : {toolBar1_, toolBar2_}) {
    bar->setMovable(false);
    bar->setFloatable(false);
  }
  addToolBar(Qt::TopToolBarArea, toolBar1_);
  // Puts the second tool bar on a row of its own instead of beside the first.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, toolBar2_);
  BuildToolBar(toolBar1_, Place::kToolBar1, QSize(25, 25), QSize(16, 16));
  BuildToolBar(toolBar2_, Place::kToolBar2, QSize(28, 28), QSize(21, 21));

  for (const MenuEntry& m : MainMenus()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.Text));
    menu->setObjectName(m.Name);
    BuildMenu(menu, m.Where);
  }
  popupMenu_ = new QMenu(this);
  popupMenu_->setObjectName("mainPopupMenu");
  BuildMenu(popupMenu_, Place::kPopupMenu);

  board_ = new BoardCanvas(this);
  board_->setObjectName("BoardPicture");
  board_->setCursor(Qt::PointingHandCursor);
  // The canvas reports positions from its own corner, and adding BoardLeft and BoardTop turns them
  // into the units PointAt expects. The lambdas read geometry_ at each event, so a later layout is
  // followed. With BoardTop 60, canvas y 19 becomes 79, which is GridTop, the line of row 15.
  board_->SetHandlers(
      [this](int x, int y) { PointerMoved(x + geometry_.BoardLeft, y + geometry_.BoardTop); },
      [this](Qt::MouseButton b, int x, int y) {
        BoardPressed(b, x + geometry_.BoardLeft, y + geometry_.BoardTop);
      },
      [this] { RepaintBoard(); });
  setCentralWidget(board_);
  BuildStatusBar();

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(1000);
  connect(timer1_, &QTimer::timeout, this, &MainWindow::ShowThinkingTime);

  // The window always takes the size its contents ask for: the user cannot resize it, and it grows
  // or shrinks when the board does.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Adds the table's entries for `place` in table order, so the table alone decides the sequence on
// the bar. An entry that is neither a separator nor the selector becomes a tool button.
void MainWindow::BuildToolBar(QToolBar* bar, Place place, QSize buttonSize, QSize iconSize) {
  bar->setIconSize(iconSize);
  for (const ActionEntry& e : ActionTable()) {
    if (e.Where != place) continue;
    if (e.What == Kind::kSeparator) {
      bar->addSeparator();
      continue;
    }
    if (e.What == Kind::kSelector) {
      personComboBox_ = new QComboBox(bar);
      personComboBox_->setObjectName(e.Name);
      personComboBox_->setEditable(false);
      personComboBox_->setFixedWidth(145);
      QFont f = personComboBox_->font();
      f.setPixelSize(17);
      personComboBox_->setFont(f);
      for (const char* name : GradeNames()) personComboBox_->addItem(name);
      // Its hint is never shown; it is kept where assistive tools find it.
      personComboBox_->setAccessibleName(QString::fromUtf8(e.Text));
      // activated comes only from a choice by the user, while currentIndexChanged also comes when
      // code sets another index, so game_->Grade follows the selector in both cases.
      connect(personComboBox_, &QComboBox::activated, this, [this] { CheckGradeOfSelector(); });
      connect(personComboBox_, &QComboBox::currentIndexChanged, this,
              [this](int index) { game_->Grade = GradeChoice::AtIndex(index); });
      bar->addWidget(personComboBox_);
      continue;
    }
    auto* button = new QToolButton(bar);
    button->setObjectName(e.Name);
    button->setToolTip(QString::fromUtf8(e.Text));
    button->setIconSize(iconSize);
    button->setFixedSize(buttonSize);
    button->setAutoRaise(true);
    button->setCheckable(e.Checkable);
    button->setChecked(e.Checked);
    // Must come before SetButtonImage, which finds the button through this map and does nothing
    // for an unknown name.
    buttons_[e.Name] = button;
    SetButtonImage(e.Name, e.List, e.Image);
    if (e.What == Kind::kButton) {
      if (e.On == Trigger::kClick) {
        const QString name = e.Name;
        // The lambda here and releaseButtons_ below keep references into ActionTable(), so its
        // entries must stay in place as long as the window lives.
        connect(button, &QToolButton::clicked, this, [this, &e, name] {
          RunCommand(e);
          // The option buttons are always shown pressed: only their images tell the state.
          auto it = buttons_.find(name);
          if (it != buttons_.end() && it->second->isCheckable()) it->second->setChecked(true);
        });
      } else {
        // Release commands are dispatched by eventFilter, which sees the released mouse button;
        // the right button must reach it rather than open the pop-up menu.
        button->setContextMenuPolicy(Qt::PreventContextMenu);
        button->installEventFilter(this);
        releaseButtons_[button] = &e;
      }
    }
    bar->addWidget(button);
  }
}

// Fills `menu` with the entries of one place. A submenu entry names in Items the place that holds
// its own entries, and the function calls itself for that; a place must therefore never lead back
// to itself, or the recursion would not end.
QMenu* MainWindow::BuildMenu(QMenu* menu, Place place) {
  for (const ActionEntry& e : ActionTable()) {
    if (e.Where != place) continue;
    if (e.What == Kind::kSeparator) {
      QAction* sep = menu->addSeparator();
      sep->setObjectName(e.Name);
    } else if (e.What == Kind::kSubmenu) {
      QMenu* sub = menu->addMenu(QString::fromUtf8(e.Text));
      sub->setObjectName(e.Name);
      sub->menuAction()->setObjectName(QString(e.Name) + "Action");
      BuildMenu(sub, e.Items);
    } else {
      BuildMenuItem(menu, e);
    }
  }
  return menu;
}

QAction* MainWindow::BuildMenuItem(QMenu* menu, const ActionEntry& e) {
  QAction* item = menu->addAction(QString::fromUtf8(e.Text));
  item->setObjectName(e.Name);
  item->setCheckable(e.Checkable);
  item->setChecked(e.Checked);
  // Registered first, since SetItemImage looks the item up by name.
  items_[e.Name] = item;
  // A negative image number means an item without an icon.
  if (e.Image >= 0) SetItemImage(e.Name, e.Image);
  if (e.Keys) item->setShortcut(QKeySequence(QString::fromLatin1(e.Keys)));
  if (e.Does == Command::kChooseGrade) gradeItems_.emplace_back(item, e.Value);
  // setChecked does not emit triggered, so code can change a check mark without running the item's
  // command. The entry is captured by reference and must outlive the item.
  connect(item, &QAction::triggered, this, [this, &e] { RunCommand(e); });
  return item;
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(false);
  // The panels keep their widths side by side, as on the form; the last one runs past the
  // window's edge and is cut there rather than squeezed.
  auto* strip = new QWidget(bar);
  strip->setObjectName("StatusPanels");
  int x = 0;
  int height = 0;
  // The first pass finds the tallest panel, so that the second can give all four the same height;
  // x runs through 0, 50, 200 and 300.
  for (int i = 0; i < 4; ++i) {
    panels_[i] = new QLabel(strip);
    panels_[i]->setObjectName(QString("Panel%1").arg(i));
    panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panels_[i]->setTextFormat(Qt::PlainText);
    height = std::max(height, panels_[i]->sizeHint().height());
  }
  for (int i = 0; i < 4; ++i) {
    panels_[i]->setGeometry(x, 0, kPanelWidths[i], height);
    x += kPanelWidths[i];
  }
  strip->setFixedHeight(height);
  // The strip has no layout, so its panels make no demand on the window's width.
  strip->setMinimumWidth(0);
  bar->addWidget(strip, 1);
}

// An index outside the chosen list gives an empty icon, and setting that on a button or item
// removes its picture.
QIcon MainWindow::ImageOf(Images list, int index) const {
  // Both sizes: the icon engine picks the one for the screen's device pixel ratio.
  QIcon icon;
  if (list == Images::kTools && index >= 0 && index < static_cast<int>(ToolImages().size())) {
    icon.addPixmap(ToolImages()[index]);
    icon.addPixmap(ToolImages2x()[index]);
  }
  if (list == Images::kStones && index >= 0 && index < static_cast<int>(StoneImages().size())) {
    icon.addPixmap(QPixmap::fromImage(StoneImages()[index]));
    icon.addPixmap(QPixmap::fromImage(StoneImages2x()[index]));
  }
  return icon;
}

void MainWindow::SetButtonImage(const char* name, Images list, int index) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return;
  it->second->setIcon(ImageOf(list, index));
  // A QIcon cannot tell which picture it was made from, so the number is kept as a property that
  // can be read back.
  it->second->setProperty("imageIndex", index);
}

void MainWindow::SetItemImage(const char* name, int index) {
  auto it = items_.find(name);
  if (it == items_.end()) return;
  it->second->setIcon(ImageOf(Images::kTools, index));
  it->second->setProperty("imageIndex", index);
}

void MainWindow::UseSettings(std::unique_ptr<QSettings> settings) {
  settings_ = std::move(settings);
}

bool MainWindow::Initialize() {
  // Seeds std::rand with the time in whole seconds, so two starts within the same second get the
  // same sequence.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // If the picture cannot be read this stays null, and BuildCleanBoard and DrawCleanBoard then
  // show a white board.
  boardPicture_ =
      QImage::fromData(BoardPictureBytes(), "BMP").convertToFormat(QImage::Format_RGB32);
  LayOutWindow();
  personComboBox_->setCurrentIndex(0);

  std::string message;
  // Without a loader the second test is skipped and the message stays empty, so the user gets the
  // fallback text. On failure the function leaves before the engine is reset, the settings are
  // read or the board is drawn.
  if (!loader_ || loader_(*engine_, message) != 1) {
    ShowMessage(message.empty() ? std::string("Alloc Mem error") : message);
    return false;
  }
  engine_->ResetEngine();
  engine_->ClearPosition();
  engine_->SelectRuleTables(RuleOfOption(game_->RuleSet));
  // Only the view options and the last folder are remembered; the game's options start anew.
  if (settings_) {
    // Keys not yet stored give an empty folder, no coordinates and 100 percent.
    lastFolder_ = settings_->value("files/lastFolder").toString();
    coordinates_ = settings_->value("view/coordinates", false).toBool();
    // CoordinatesItem has to be in the action table, since operator[] yields a null pointer for a
    // missing name. coordinates_ is set directly because setChecked does not run the command.
    items_["CoordinatesItem"]->setChecked(coordinates_);
    SetBoardSize(settings_->value("view/boardSize", 100).toInt());
  }
  RepaintBoard();
  return true;
}

// Leaves the path in pendingOpenPath_, where ChooseOpenFile picks it up when the Open command asks
// for a file. An empty path leaves nothing pending, so that request would bring up the dialog.
int MainWindow::OpenGameFile(const QString& path) {
  pendingOpenPath_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  const int result = game_->OpenCommand();
  // If the command ended without asking for a file, the path is still here and would otherwise
  // answer the user's next Open.
  pendingOpenPath_.clear();
  return result;
}

int MainWindow::ToolBarAreaHeight() const {
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: a menu bar 22 high at y 0
  // has bottom 21, and a board at y 82 then leaves 60 for the tool bars. isVisibleTo also gives
  // the right answer before the window itself is shown.
  const int menuBottom =
      menuWidget() && menuWidget()->isVisibleTo(this) ? menuWidget()->geometry().bottom() + 1 : 0;
  return board_->geometry().top() - menuBottom;
}

void MainWindow::LayOutWindow() {
  // The window's layout fixes its size around the tool bars, the board and the status bar; run
  // it now so that the board's place is known before anything is drawn.
  const double ratio = devicePixelRatioF();
  // Sets the resolution only when scale or ratio has changed. At 150 percent on a screen of ratio
  // 2, the canvas ratio is 3 pixels per unit.
  if (board_->Scale() != BoardScale() || board_->Ratio() != BoardScale() * ratio) {
    board_->SetResolution(BoardScale(), ratio);
  }
  // activate() does nothing on a layout that counts as up to date, so it is invalidated first.
  // geometry_ can be taken only afterwards, because it depends on where the layout has put the
  // board.
  layout()->invalidate();
  layout()->activate();
  geometry_ = BoardGeometry::At(0, ToolBarAreaHeight());
}

const QImage& MainWindow::Canvas() const {
  return board_->Canvas();
}

double MainWindow::CanvasRatio() const {
  return board_->Ratio();
}

void MainWindow::RepaintBoard() {
  // The window may have moved to a screen with another pixel ratio since the last repaint.
  if (board_->Ratio() != BoardScale() * board_->devicePixelRatioF()) {
    board_->SetResolution(BoardScale(), board_->devicePixelRatioF());
  }
  // The order is that of the layers: the clean board wipes everything, stones cover the grid, the
  // last-move mark lies on its stone, and the crosses come last. DrawCleanBoard also empties
  // forbiddenMarks_, so no old cross is looked for on the fresh canvas.
  BuildCleanBoard();
  DrawCleanBoard();
  const GameRecord& r = game_->Record;
  for (int i = 0; i < r.MovesOnBoard; ++i) DrawStone(i, r.Moves[i]);
  if (r.MovesOnBoard > 0) DrawLastMoveMark(r.MovesOnBoard - 1, r.Moves[r.MovesOnBoard - 1]);
  UpdateForbiddenMarks();
  board_->update();
}

void MainWindow::BuildCleanBoard() {
  const double ratio = CanvasRatio();
  if (boardPicture_.isNull()) {
    cleanBoard_ = QImage();
    return;
  }
  if (ratio == 1) {
    // QImage shares its pixels until one copy is painted on, so coordinates drawn below go into
    // cleanBoard_ and boardPicture_ stays as loaded.
    cleanBoard_ = boardPicture_;
  } else {
    // The 2x picture, scaled to the canvas when the canvas is not exactly 2x.
    const QImage picture = BoardPicture2x();
    const int pixels = board_->Canvas().width();
    cleanBoard_ = picture.width() == pixels ? picture
                                            : picture.scaled(pixels, pixels, Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation);
  }
  // Lets the picture cover 376 units whatever its pixel count: 1128 pixels at ratio 3. It must
  // precede DrawCoordinates, which works in board units, and it makes later copies onto the canvas
  // line up at (0, 0).
  cleanBoard_.setDevicePixelRatio(ratio);
  if (coordinates_) DrawCoordinates(cleanBoard_);
}

// Works out the new marks first, then wipes the old crosses, draws the new ones and stores the
// list. Black moves first, so an even move count means Black is to move; when any condition fails
// the new list is empty and only the wiping remains.
void MainWindow::UpdateForbiddenMarks() {
  std::vector<int> marks;
  const Engine& e = *engine_;
  // With no move on the board the engine may still hold the last game (a new game clears the
  // record first); an empty board has no fouls anyway.
  if (showForbidden_ && game_->RuleSet == 0 && e.HasTables() && game_->Record.MovesOnBoard > 0 &&
      e.MoveCount() % 2 == 0) {
    std::array<Square, kBoardPoints> points;
    const int count = ForbiddenBlackPoints(e.GamePosition().GameBoard().Cells(), points.data());
    for (int i = 0; i < count; ++i) marks.push_back(SquareToMoveCode(points[i]));
  }
  // With nothing to wipe and nothing to draw, the canvas is not touched.
  if (marks.empty() && forbiddenMarks_.empty()) return;
  QPainter p(&board_->Canvas());
  for (const int m : forbiddenMarks_) {
    // A stone on a marked point has covered its mark.
    if (!e.HasTables() || e.IsEmptySquare(MoveCodeToSquare(m)) == 0) continue;
    const Pixel c = PointCentre(CanvasGeometry(), m);
    // The square spans 6 units either side of the point and holds the whole cross. Points are 24
    // apart and a neighbour's stone starts 13 units away at the nearest, so wiping it leaves other
    // stones intact.
    const QRect square(c.X - 6, c.Y - 6, 13, 13);
    // The clip limits the copy to this square, so the clean board can be drawn at its own origin
    // without working out a source rectangle.
    p.setClipRect(square);
    p.drawImage(0, 0, cleanBoard_);
    board_->Changed(square);
  }
  // Otherwise the new crosses would be cut to the last wiped square.
  p.setClipping(false);
  // At 1x the crosses keep their exact pixels; with more pixels they are drawn smooth.
  if (CanvasRatio() > 1) p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(255, 0, 0), 2));
  for (const int m : marks) {
    const Pixel c = PointCentre(CanvasGeometry(), m);
    p.drawLine(c.X - 4, c.Y - 4, c.X + 4, c.Y + 4);
    p.drawLine(c.X - 4, c.Y + 4, c.X + 4, c.Y - 4);
    board_->Changed(QRect(c.X - 6, c.Y - 6, 13, 13));
  }
  forbiddenMarks_ = std::move(marks);
}

void MainWindow::PointerMoved(int x, int y) {
  const int m = PointAt(geometry_, x, y);
  // Off the grid the empty text clears the panel, so no old point name stays behind.
  SetPanel(0, m == -1 ? std::string() : MoveCodeText(m));
}

void MainWindow::BoardPressed(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton) return;
  // A press off the grid is passed on as -1 rather than dropped, so the game layer has to expect
  // it.
  game_->BoardPress(PointAt(geometry_, x, y));
}

// ---- GameView ----

void MainWindow::DrawStone(int index, int move) {
  const Pixel corner = StoneSquareCorner(CanvasGeometry(), move);
  const bool sharp = CanvasRatio() > 1;
  // Moves are numbered from 0 and Black begins, so even indexes take image 0 (black) and odd ones
  // image 1 (white).
  const QImage& stone = (sharp ? StoneImages2x() : StoneImages())[index % 2];
  {
    QPainter p(&board_->Canvas());
    if (sharp) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      // The target rectangle is in board units, so the 2x picture fills the same 21 x 21 square at
      // any canvas ratio.
      p.drawImage(QRectF(corner.X, corner.Y, 21, 21), stone);
    } else {
      p.drawImage(corner.X, corner.Y, stone);
    }
  }
  board_->Changed(QRect(corner.X, corner.Y, 21, 21));
}

void MainWindow::DrawLastMoveMark(int, int move) {
  const Pixel c = PointCentre(CanvasGeometry(), move);
  {
    QPainter p(&board_->Canvas());
    // At 1x the mark keeps its exact pixels; with more pixels it is drawn smooth.
    if (CanvasRatio() > 1) p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 0, 0));
    // A 1-unit outline adds one unit to the 8 x 8 rectangle, so the disc reaches from 4 units
    // before the point to 4 after it and is centred; the 11 x 11 area reported below leaves a unit
    // to spare around it.
    p.drawEllipse(QRect(c.X - 4, c.Y - 4, 8, 8));
  }
  board_->Changed(QRect(c.X - 5, c.Y - 5, 11, 11));
}

// Copies the clean board back over the stone's square. The last-move mark lies within that square
// and goes with the stone; neighbouring squares are 24 apart and 21 wide, so they are not touched.
void MainWindow::EraseStone(int move) {
  const Pixel corner = StoneSquareCorner(CanvasGeometry(), move);
  const QRect square(corner.X, corner.Y, 21, 21);
  {
    QPainter p(&board_->Canvas());
    p.setClipRect(square);
    p.drawImage(0, 0, cleanBoard_);
  }
  board_->Changed(square);
}

void MainWindow::DrawCleanBoard() {
  QImage& canvas = board_->Canvas();
  QPainter p(&canvas);
  if (cleanBoard_.isNull())
    canvas.fill(Qt::white);
  else
    p.drawImage(0, 0, cleanBoard_);
  p.end();
  // The crosses were wiped with everything else, so the list must be emptied to match the canvas.
  forbiddenMarks_.clear();
  board_->update();
}

void MainWindow::SetPanel(int panel, const std::string& text) {
  if (panel >= 0 && panel < 4) panels_[panel]->setText(QString::fromStdString(text));
}

std::string MainWindow::PanelText(int panel) const {
  if (panel < 0 || panel >= 4) return std::string();
  return panels_[panel]->text().toStdString();
}

// The image number indexes the stone list. The marks are refreshed here because this call
// accompanies a change of the side to move.
void MainWindow::SetSideIndicator(int image) {
  SetButtonImage("viewbutton", Images::kStones, image);
  UpdateForbiddenMarks();
}

void MainWindow::ShowMessage(const std::string& text) {
  dialogs_->ShowMessage(this, QString::fromStdString(text));
}

bool MainWindow::AskOkCancel(const std::string& text, const std::string& caption) {
  return dialogs_->AskOkCancel(this, QString::fromStdString(text), QString::fromStdString(caption));
}

std::string MainWindow::ChooseSaveFile() {
  const QString path = dialogs_->ChooseSaveFile(this, StartFolder());
  RememberFolder(path);
  return path.toStdString();
}

std::string MainWindow::ChooseOpenFile() {
  // The pending path answers one request only: it is cleared before it is returned, so a second
  // request shows the dialog. It does not change the remembered folder either.
  if (!pendingOpenPath_.isEmpty()) {
    const QString path = pendingOpenPath_;
    pendingOpenPath_.clear();
    return path.toStdString();
  }
  const QString path = dialogs_->ChooseOpenFile(this, StartFolder());
  RememberFolder(path);
  return path.toStdString();
}

QString MainWindow::StartFolder() const {
  // The remembered folder may have been removed since, so it is used only while it exists;
  // otherwise the dialog starts in the documents folder.
  if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return lastFolder_;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void MainWindow::RememberFolder(const QString& path) {
  // A cancelled dialog gives an empty path, which must not replace the remembered folder.
  if (path.isEmpty()) return;
  lastFolder_ = QFileInfo(path).absolutePath();
  if (settings_) settings_->setValue("files/lastFolder", lastFolder_);
}

// The search dispatches events while it runs, so clicks still arrive; the entries flagged
// BusyDisabled are therefore switched off for that time. Each name is looked up among both buttons
// and menu items, and one found in neither is passed over.
void MainWindow::SetBusyLook(BusyLook look) {
  const bool on = look != BusyLook::kOff;
  board_->setCursor(on ? Qt::WaitCursor : Qt::PointingHandCursor);
  for (const ActionEntry& e : ActionTable()) {
    if (!e.BusyDisabled) continue;
    if (auto b = buttons_.find(e.Name); b != buttons_.end()) b->second->setEnabled(!on);
    if (auto i = items_.find(e.Name); i != items_.end()) i->second->setEnabled(!on);
  }
  // start() on a running timer begins a new full second, so repeating kWithClock delays the next
  // tick. Every other look stops the clock.
  if (look == BusyLook::kWithClock)
    timer1_->start();
  else
    timer1_->stop();
}

void MainWindow::ProcessPendingEvents() {
  // Handlers of the window can run inside this call, so a caller must expect the game's state to
  // have changed when it returns.
  QCoreApplication::processEvents();
}

}  // namespace olvar
