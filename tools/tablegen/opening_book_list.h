// The positions of the opening book, each in its canonical frame, as the generator turns them into
// records. Points are written as the user interface names them: column letter A..O (left to
// right), row number 1..15 counted from the bottom; H8 is the centre.
#ifndef OLVAR_TOOLS_TABLEGEN_OPENING_BOOK_LIST_H
#define OLVAR_TOOLS_TABLEGEN_OPENING_BOOK_LIST_H

#include <cstddef>

namespace olvar::tablegen {

// One book position: Black's and White's stones and the replies stored for it, each a list of
// points separated by single blanks (empty when there is none). Every reply becomes one record.
struct BookPosition {
  const char* Black;
  const char* White;
  const char* Replies;
};

// The 167 book positions in record order; the first is the empty board.
const BookPosition* OpeningBookPositions();
constexpr size_t kBookPositionCount = 167;

}  // namespace olvar::tablegen

#endif  // OLVAR_TOOLS_TABLEGEN_OPENING_BOOK_LIST_H
