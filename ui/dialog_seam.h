// The modal boxes and file dialogs of the main window behind one interface, so that tests answer
// them from a script instead of by hand. The program uses the Qt boxes of MakeQtDialogs.
#ifndef OLVAR_UI_DIALOG_SEAM_H
#define OLVAR_UI_DIALOG_SEAM_H

#include <QString>
#include <memory>

class QDialog;
class QWidget;

namespace olvar {

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;
  // A modal message box with an OK button and the program's title as its caption.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // A modal OK/Cancel question; true only for OK.
  virtual bool AskOkCancel(QWidget* parent, const QString& text, const QString& caption) = 0;
  // The save and open dialogs for game files; the chosen path, or "" when cancelled.
  virtual QString ChooseSaveFile(QWidget* parent) = 0;
  virtual QString ChooseOpenFile(QWidget* parent) = 0;
  // Shows a dialog of the program (the About box) modally until it is ended.
  virtual void RunModal(QDialog& dialog) = 0;
};

// The real boxes: QMessageBox and QFileDialog with the game-file filter and the gmq extension.
std::unique_ptr<DialogSeam> MakeQtDialogs();

}  // namespace olvar

#endif  // OLVAR_UI_DIALOG_SEAM_H
