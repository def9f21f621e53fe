// The dialog seam as the program uses it: Qt's own boxes.
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "ui/dialog_seam.h"

namespace olvar {
namespace {

// Implements the dialog interface with modal Qt boxes, each call blocking in exec() until the user
// answers. Both file choosers share one helper, so they differ only in accept mode, and callers
// reach the class solely through the factory at the end.
const char kGameFileFilter[] = "Olvar games (*.gmq);;All files(*.*)";

// Runs a file dialog for game files starting in `folder`; the chosen path or "".
QString ChooseGameFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& folder) {
  QFileDialog dialog(parent, QString(), folder);
  dialog.setAcceptMode(mode);
  // Saving must accept a name that does not exist yet; opening insists on an existing file.
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  // Splitting at ";;" yields two filters, the *.gmq one first and therefore preselected.
  dialog.setNameFilters(QString::fromLatin1(kGameFileFilter).split(";;"));
  // A name typed without an extension gets this one: "game" becomes "game.gmq".
  dialog.setDefaultSuffix("gmq");
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

class QtDialogs : public DialogSeam {
 public:
  void ShowMessage(QWidget* parent, const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), text, QMessageBox::Ok,
                    parent);
    box.exec();
  }
  bool AskOkCancel(QWidget* parent, const QString& text, const QString& caption) override {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    // Closing the box or pressing Escape counts as Cancel and gives false.
    return box.exec() == QMessageBox::Ok;
  }
  QString ChooseSaveFile(QWidget* parent, const QString& folder) override {
    return ChooseGameFile(parent, QFileDialog::AcceptSave, folder);
  }
  QString ChooseOpenFile(QWidget* parent, const QString& folder) override {
    return ChooseGameFile(parent, QFileDialog::AcceptOpen, folder);
  }
  // The dialog stays the caller's, and its result code is dropped.
  void RunModal(QDialog& dialog) override { dialog.exec(); }
};

}  // namespace

std::unique_ptr<DialogSeam> MakeQtDialogs() {
  return std::make_unique<QtDialogs>();
}

}  // namespace olvar
