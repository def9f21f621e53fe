// The program's entry: the splash window for three seconds, then the main window and the About
// box, then the message loop until the main window closes.
//
// OLVAR_SPLASH_MS, when set, replaces the three seconds of the splash (tests set it to 0).
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/about_box.h"
#include "app/splash_window.h"
#include "engine/engine.h"
#include "resources/packed_tables.h"
#include "ui/main_form.h"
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

int Run(QApplication& app) {
  olvar::Tlogform logform;
  logform.show();
  logform.repaint();
  QApplication::processEvents();
  // Nothing is processed while the splash is up.
  QThread::msleep(SplashMilliseconds());
  QApplication::processEvents();
  logform.hide();
  logform.close();

  QApplication::setApplicationDisplayName("Olvar6_8");
  QApplication::setWindowIcon(olvar::ProgramIcon());

  olvar::TMainForm mainForm(LoadEmbeddedTables);
  // Without tables no game can be played: the message has been shown, the program ends.
  if (!mainForm.FormCreate()) return 1;
  olvar::TAboutBox aboutBox(&mainForm);
  mainForm.SetAboutBox(&aboutBox);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r(QPoint(0, 0), mainForm.size());
    r.moveCenter(screen->availableGeometry().center());
    mainForm.move(r.topLeft());
  }
  mainForm.show();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a write to a pipe nobody reads is an error, never a death
  QApplication app(argc, argv);
  try {
    return Run(app);
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Olvar6_8", QString::fromLocal8Bit(e.what()));
    return 0;
  }
}
