/*
 * Converts between MoveCodes and client pixels with integer arithmetic on a BoardGeometry alone;
 * under At(0, 0), code 136 (column 8, row 8) has its centre at (187, 187) and its stone square
 * starts at (177, 176).
 */
#include "ui/board_geometry.h"

namespace olvar {

BoardGeometry BoardGeometry::At(int left, int top) {
  BoardGeometry g;
  g.BoardLeft = left;
  g.BoardTop = top;
  g.GridLeft = left + 19;
  g.GridTop = top + 19;
  g.CellWidth = 24;
  g.CellHeight = 24;
  g.StoneOffset = 10;
  return g;
}

Pixel PointCentre(const BoardGeometry& g, int m) {
  const int col = m / 16;
  const int row = m % 16;
  return {(col - 1) * g.CellWidth + g.GridLeft, (15 - row) * g.CellHeight + g.GridTop};
}

int PointAt(const BoardGeometry& g, int x, int y) {
  const int dx = x - g.GridLeft;
  const int dy = y - g.GridTop;
  // C++ integer division truncates toward zero, which is what the mapping is built on.
  const int hx = dx / (g.CellWidth / 2);
  const int hy = dy / (g.CellHeight / 2);
  // Rounds half cells to the nearest line: dx 11 gives hx 0 and i 0, dx 12 gives hx 1 and i 1.
  const int i = (hx + 1) / 2;
  const int j = (hy + 1) / 2;
  if (i < 0 || i > 14 || j < 0 || j > 14) return -1;
  return (i + 1) * 16 + (15 - j);
}

Pixel StoneSquareCorner(const BoardGeometry& g, int m) {
  const Pixel c = PointCentre(g, m);
  return {c.X - g.StoneOffset, c.Y - g.StoneOffset - 1};
}

}  // namespace olvar
