// The modal boxes and file dialogs of the main window behind one interface, so that tests answer
// them from a script instead of by hand. The program uses the Qt boxes of MakeQtDialogs.
#ifndef OLVAR_UI_DIALOG_SEAM_H
#define OLVAR_UI_DIALOG_SEAM_H

#include <QString>
#include <memory>

class QDialog;
class QWidget;

namespace olvar {

// The program's title: the main window's caption and the caption of its message boxes.
inline constexpr char kProgramTitle[] = "Olvar6_8";

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;
  // A modal message box with an OK button and the program's title as its caption.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // A modal OK/Cancel question; true only for OK.
  virtual bool AskOkCancel(QWidget* parent, const QString& text, const QString& caption) = 0;
  // The save and open dialogs for game files, starting in `folder`; the chosen path, or "" when
  // cancelled.
  virtual QString ChooseSaveFile(QWidget* parent, const QString& folder) = 0;
  virtual QString ChooseOpenFile(QWidget* parent, const QString& folder) = 0;
  // Shows a dialog of the program (the About box) modally until it is ended.
  virtual void RunModal(QDialog& dialog) = 0;
};

// The real boxes: QMessageBox and QFileDialog with the game-file filter and the gmq extension.
// Their captions are exactly the given ones: the program sets no application display name, which
// the window system would append to every caption.
std::unique_ptr<DialogSeam> MakeQtDialogs();

}  // namespace olvar

#endif  // OLVAR_UI_DIALOG_SEAM_H
