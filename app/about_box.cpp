/*
 * Builds the whole dialog in its constructor from fixed pixel positions, without a layout, so a
 * longer text or another font size means adjusting the numbers by hand. Each widget has the dialog
 * or the panel as its parent and is deleted with it. A click on OK goes to QDialog::accept, which
 * hides the dialog but keeps the object, so its owner can show it again.
 */
#include "app/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "ui/pictures.h"

namespace olvar {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle("About Olvar6");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(309, 204);

  auto* image1 = new QLabel(this);
  image1->setObjectName("Image1");
  image1->setGeometry(141, 9, 152, 153);
  image1->setPixmap(SplashPicture());
  image1->setScaledContents(true);

  auto* panel1 = new QFrame(this);
  panel1->setObjectName("Panel1");
  panel1->setGeometry(7, 11, 130, 155);
  panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel1->setLineWidth(2);

  // Being a child of the panel, the memo is placed relative to the panel's corner, not the
  // dialog's.
  auto* memo = new QPlainTextEdit(panel1);
  memo->setObjectName("AboutMemo");
  memo->setGeometry(7, 7, 117, 137);
  memo->setReadOnly(true);
  memo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font = memo->font();
  // Seven lines of 15 pixels take 105 pixels plus line spacing, which has to fit the memo's height
  // of 137 because the scroll bars are off.
  font.setPixelSize(15);
  memo->setFont(font);
  QPalette pal = memo->palette();
  pal.setColor(QPalette::Text, Qt::blue);
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  memo->setPalette(pal);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->document()->setDocumentMargin(2);
  memo->setPlainText(
      "[Olvar]\n"
      "For friends\n"
      "of Gomoku\n"
      "and Renju.\n"
      "Window, book\n"
      "and tables\n"
      "made anew.");

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKButton");
  ok->setGeometry(111, 174, 75, 24);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace olvar
