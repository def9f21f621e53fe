#include "ui/board_coordinates.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include "ui/board_geometry.h"

namespace olvar {
namespace {

// The strips between the stones' squares and the picture's edges: 9 units on the left, 11 below.
constexpr int kLeftStrip = 9;
constexpr int kBottomStripTop = 365;

}  // namespace

QRect ColumnLetterBox(int column) {
  const Pixel c = PointCentre(BoardGeometry::At(0, 0), column * 16 + 1);
  return QRect(c.X - 6, kBottomStripTop, 12, kBoardPictureSize - kBottomStripTop);
}

QRect RowNumberBox(int row) {
  const Pixel c = PointCentre(BoardGeometry::At(0, 0), 16 + row);
  return QRect(0, c.Y - 5, kLeftStrip, 10);
}

void DrawCoordinates(QImage& board) {
  QPainter p(&board);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(9);
  font.setBold(true);
  p.setPen(QColor(60, 36, 16));
  for (int column = 1; column <= 15; ++column) {
    p.setFont(font);
    p.drawText(ColumnLetterBox(column), Qt::AlignCenter, QString(QChar('A' + column - 1)));
  }
  // Two digits have to fit into the narrow left strip: a smaller, condensed face.
  QFont numbers = font;
  numbers.setPixelSize(8);
  numbers.setStretch(QFont::SemiCondensed);
  numbers.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
  p.setFont(numbers);
  for (int row = 1; row <= 15; ++row) {
    const QRect box = RowNumberBox(row);
    p.drawText(box.adjusted(-2, 0, 2, 0), Qt::AlignCenter, QString::number(row));
  }
}

}  // namespace olvar
