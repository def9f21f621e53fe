// Point texts.
#include "engine/point.h"

namespace olvar {

std::string PointText(Point p) {
  if (!p.IsOnBoard()) return "";
  // Rows run from the top but texts count from the bottom: Point{7, 7} gives 'H' and 15 - 7 = 8,
  // so "H8".
  return std::string(1, char('A' + p.Column)) + std::to_string(kBoardSize - p.Row);
}

std::string SquareName(Square s) {
  return IsBoardSquare(s) ? PointText(Point::OfSquare(s)) : "";
}

std::string MoveCodeText(int moveCode) {
  return IsValidMoveCode(moveCode) ? PointText(Point::OfMoveCode(moveCode)) : "";
}

std::optional<Point> ParsePointText(std::string_view text) {
  // The length is tested first, so text[0] and text[1] exist below.
  if (text.size() < 2 || text.size() > 3 || text[0] < 'A' || text[0] > 'O') return std::nullopt;
  int number = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    number = number * 10 + (text[i] - '0');
  }
  // "H08" would parse as 8, so the leading zero needs its own test; "H16" fails the range.
  if (text[1] == '0' || number < 1 || number > kBoardSize) return std::nullopt;
  return Point{kBoardSize - number, text[0] - 'A'};
}

}  // namespace olvar
