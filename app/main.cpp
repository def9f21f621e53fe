// The program's entry: the command line (olvar [FILE], --help, --version), the splash window for
// three seconds, then the main window and the About box, the game FILE when one is named, then
// the message loop until the main window closes.
//
// OLVAR_SPLASH_MS, when set, replaces the three seconds of the splash (tests set it to 0).
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/about_box.h"
#include "app/splash_window.h"
#include "engine/engine.h"
#include "resources/packed_tables.h"
#include "ui/main_window.h"
#include "ui/pictures.h"

namespace {

unsigned long SplashMilliseconds() {
  const char* value = std::getenv("OLVAR_SPLASH_MS");
  if (value == nullptr || *value == '\0') return 3000;
  char* end = nullptr;
  const unsigned long ms = std::strtoul(value, &end, 10);
  return (end != nullptr && *end == '\0' && ms <= 60000) ? ms : 3000;
}

int LoadEmbeddedTables(olvar::Engine& engine, std::string& message) {
  return engine.LoadTables(olvar::EmbeddedTableStreams(), message);
}

int Run(QApplication& app, const QString& gameFile) {
  olvar::Tlogform logform;
  logform.show();
  logform.repaint();
  QApplication::processEvents();
  // Nothing is processed while the splash is up.
  QThread::msleep(SplashMilliseconds());
  QApplication::processEvents();
  logform.hide();
  logform.close();

  // No application display name: the window system would append it to every caption.
  QApplication::setWindowIcon(olvar::ProgramIcon());

  olvar::MainWindow mainWindow(LoadEmbeddedTables);
  mainWindow.UseSettings(std::make_unique<QSettings>());
  // Without tables no game can be played: the message has been shown, the program ends.
  if (!mainWindow.Initialize()) return 1;
  olvar::TAboutBox aboutBox(&mainWindow);
  mainWindow.SetAboutBox(&aboutBox);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r(QPoint(0, 0), mainWindow.size());
    r.moveCenter(screen->availableGeometry().center());
    mainWindow.move(r.topLeft());
  }
  mainWindow.show();
  if (!gameFile.isEmpty()) mainWindow.OpenGameFile(gameFile);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a write to a pipe nobody reads is an error, never a death
  QApplication app(argc, argv);
  // The names under which the view options are kept (~/.config/Olvar/olvar.conf).
  QApplication::setOrganizationName("Olvar");
  QApplication::setApplicationName("olvar");
  QApplication::setApplicationVersion("6.8");
  // Lets the desktop match the window to its menu entry (dist/org.olvar.Olvar.desktop).
  QApplication::setDesktopFileName("org.olvar.Olvar");
  QCommandLineParser parser;
  parser.setApplicationDescription("Five in a row (Gomoku and Renju) against the computer.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("FILE", "A game file (.gmq) to open at start.", "[FILE]");
  parser.process(app);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    std::fprintf(stderr, "olvar: one game file at most\n");
    return 2;
  }
  try {
    return Run(app, files.isEmpty() ? QString() : files.first());
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Olvar6_8", QString::fromLocal8Bit(e.what()));
    return 0;
  }
}
