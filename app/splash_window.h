// Tlogform, the splash window: borderless, 188 x 188, centred, the pointer hidden over it.
#ifndef OLVAR_APP_SPLASH_WINDOW_H
#define OLVAR_APP_SPLASH_WINDOW_H

#include <QWidget>

class QLabel;

namespace olvar {

class Tlogform : public QWidget {
 public:
  Tlogform();
  // Puts the window in the middle of the screen it is on.
  void CentreOnScreen();

 private:
  QLabel* image1_ = nullptr;
};

}  // namespace olvar

#endif  // OLVAR_APP_SPLASH_WINDOW_H
