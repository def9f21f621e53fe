// A board point as a value: its row (0..14 from the top) and column (0..14 from the left, A..O),
// with the conversions to the engine's Square and the game's MoveCode, its text ("H8": the column
// letter and the row counted from the bottom) and the eight symmetries of the board.
#ifndef OLVAR_ENGINE_POINT_H
#define OLVAR_ENGINE_POINT_H

#include <optional>
#include <string>
#include <string_view>

#include "engine/types.h"

namespace olvar {

struct Point {
  int Row = 0;     // 0..14 from the top
  int Column = 0;  // 0..14 from the left

  // True when both coordinates are on the board.
  constexpr bool IsOnBoard() const {
    return Row >= 0 && Row < kBoardSize && Column >= 0 && Column < kBoardSize;
  }
  // The engine Square of the point (on-board points only).
  constexpr Square ToSquare() const { return SquareAt(Row, Column); }
  // The game's MoveCode of the point (on-board points only).
  constexpr MoveCode ToMoveCode() const { return 16 * (Column + 1) + (kBoardSize - Row); }
  // The point of a board Square.
  static constexpr Point OfSquare(Square s) {
    return {(s - kFirstSquare) / 32, (s - kFirstSquare) % 32};
  }
  // The point of a valid MoveCode.
  static constexpr Point OfMoveCode(MoveCode m) { return {kBoardSize - m % 16, m / 16 - 1}; }

  constexpr bool operator==(const Point& o) const { return Row == o.Row && Column == o.Column; }
  constexpr bool operator!=(const Point& o) const { return !(*this == o); }
  constexpr bool operator<(const Point& o) const {
    return Row != o.Row ? Row < o.Row : Column < o.Column;
  }
};

// "H8": the column letter A..O and the row 1..15 counted from the bottom; "" off the board.
std::string PointText(Point p);
// PointText of a Square; "" for a frame entry.
std::string SquareName(Square s);
// PointText of a MoveCode; "" for a code that is not a board point.
std::string MoveCodeText(int moveCode);
// The point named by `text` (capital column letter A..O, then 1..15 without leading zeros), or
// nothing for any other text.
std::optional<Point> ParsePointText(std::string_view text);

// The eight symmetries of the board, numbered as the opening book keys them: 0 the identity,
// 1..3 the quarter turns, 4..7 the four reflections. Returns the point that cell (row, column) of
// a frame seen under symmetry k reads from the board.
constexpr Point SymmetryImage(int k, Point p) {
  const int r = p.Row, c = p.Column, last = kBoardSize - 1;
  switch (k) {
    case 0:
      return {r, c};
    case 1:
      return {c, last - r};
    case 2:
      return {last - r, last - c};
    case 3:
      return {last - c, r};
    case 4:
      return {r, last - c};
    case 5:
      return {last - c, last - r};
    case 6:
      return {last - r, c};
    default:
      return {c, r};
  }
}

}  // namespace olvar

#endif  // OLVAR_ENGINE_POINT_H
