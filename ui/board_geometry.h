// Where the board picture and its 15 x 15 grid lie in the window's client area, and the
// conversions between a MoveCode and a client pixel. Plain arithmetic: no window needed.
#ifndef OLVAR_UI_BOARD_GEOMETRY_H
#define OLVAR_UI_BOARD_GEOMETRY_H

namespace olvar {

constexpr int kBoardPictureSize = 376;

// The layout members of the main window, in client pixels.
struct BoardGeometry {
  int BoardLeft = 0;    // left edge of the board picture
  int BoardTop = 0;     // top edge of the board picture: the height of the tool-bar area
  int GridLeft = 19;    // x of the line of column A
  int GridTop = 19;     // y of the line of row 15 (the top line)
  int CellWidth = 24;   // distance between two vertical lines
  int CellHeight = 24;  // distance between two horizontal lines
  int StoneOffset =
      10;  // a stone image starts StoneOffset left of and StoneOffset + 1 above its point

  // The standard layout for a board picture whose top-left corner is at (left, top).
  static BoardGeometry At(int left, int top);
};

struct Pixel {
  int X = 0;
  int Y = 0;
  bool operator==(const Pixel& o) const { return X == o.X && Y == o.Y; }
};

// The client pixel of point m (column m / 16 in 1..15, row m % 16 in 1..15 from the bottom).
Pixel PointCentre(const BoardGeometry& g, int m);

// The MoveCode of the point nearest to client pixel (x, y) by half cells, or -1 when the pixel is
// not near a point. Every division truncates toward zero, so a pixel up to 35 pixels left of
// column A (or above row 15) still selects it, and the last 9 pixels right of (below) the last
// line select nothing.
int PointAt(const BoardGeometry& g, int x, int y);

// The top-left corner of the 21 x 21 square in which the stone of point m is drawn.
Pixel StoneSquareCorner(const BoardGeometry& g, int m);

}  // namespace olvar

#endif  // OLVAR_UI_BOARD_GEOMETRY_H
