// The names of the board's columns and rows drawn in its margin: the letters A..O under the
// columns and the numbers 1..15 left of the rows, as the status panel and the hints name points.
#ifndef OLVAR_UI_BOARD_COORDINATES_H
#define OLVAR_UI_BOARD_COORDINATES_H

#include <QImage>
#include <QRect>

namespace olvar {

// Draws the coordinates onto `board`, a picture of the board in board units (its device pixel
// ratio gives its pixels per unit). They stay in the margin outside every stone's square.
void DrawCoordinates(QImage& board);

// The rectangles, in board units, in which the letter of column `column` (1..15) and the number
// of row `row` (1..15) are drawn.
QRect ColumnLetterBox(int column);
QRect RowNumberBox(int row);

}  // namespace olvar

#endif  // OLVAR_UI_BOARD_COORDINATES_H
