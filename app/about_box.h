// TAboutBox, the About box: the splash picture, a memo with the program's name and six lines of
// dedication and credits, and an OK button.
#ifndef OLVAR_APP_ABOUT_BOX_H
#define OLVAR_APP_ABOUT_BOX_H

#include <QDialog>

namespace olvar {

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace olvar

#endif  // OLVAR_APP_ABOUT_BOX_H
