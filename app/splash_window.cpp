/*
 * Sets up a frameless window filled by one picture label that is stretched to its size. The
 * constructor fixes the size before it calls CentreOnScreen, which computes the position from that
 * size.
 */
#include "app/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "ui/pictures.h"

namespace olvar {

Tlogform::Tlogform() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("logform");
  setFixedSize(188, 188);
  setCursor(Qt::BlankCursor);
  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setGeometry(0, 0, 188, 188);
  image1_->setPixmap(SplashPicture());
  image1_->setScaledContents(true);
  image1_->setCursor(Qt::BlankCursor);
  CentreOnScreen();
}

// Uses the full area of the primary screen, and leaves the window where it is when there is none.
// On a 1920 x 1080 screen at the origin the centre is (959, 539) and the window's corner lands at
// (866, 446).
void Tlogform::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect r(QPoint(0, 0), size());
  r.moveCenter(screen->geometry().center());
  move(r.topLeft());
}

}  // namespace olvar
