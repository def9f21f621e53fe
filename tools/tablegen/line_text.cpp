/*
 * Converts between a line index and its eleven-token text by walking the cells from -5 to +5; the
 * centre is checked or printed but has no bits in the index.
 */
#include "tools/tablegen/line_text.h"

#include <sstream>

#include "tools/tablegen/line_fields.h"

namespace olvar::tablegen {

std::optional<uint32_t> ParseLineText(const std::string& text) {
  std::istringstream in(text);
  std::string token;
  uint32_t index = 0;
  int position = -5;
  while (in >> token) {
    // A twelfth token is refused here, while fewer than eleven leave `position` below 6 and fail
    // after the loop.
    if (position > 5 || token.size() != 1) return std::nullopt;
    const char c = token[0];
    if (position == 0) {
      if (c != '*') return std::nullopt;
    } else if (c == '.') {
      index = WithCell(index, position, kEmptyCell);
    } else if (c == 'x') {
      index = WithCell(index, position, kOwnCell);
    } else if (c == 'o') {
      index = WithCell(index, position, kOpponentCell);
    } else if (c == '#') {
      index = WithCell(index, position, kOffBoardCell);
    } else {
      return std::nullopt;
    }
    ++position;
  }
  if (position != 6) return std::nullopt;
  return index;
}

std::string FormatLineText(uint32_t index) {
  // Indexed by the two-bit cell code, so the order must follow the constants in line_fields.h.
  static const char kSymbols[4] = {'.', '#', 'o', 'x'};
  std::string text;
  for (int k = -5; k <= 5; ++k) {
    if (k != -5) text += ' ';
    text += k == 0 ? '*' : kSymbols[CellAt(index, k)];
  }
  return text;
}

}  // namespace olvar::tablegen
