// The opening book (DICT6): one 56-byte record per stored reply of every book position.
//
// Record layout: bytes 0..44 the position's key, 45 the weight (128: one of several equal replies),
// 46..47 the reply as row * 32 + column (row 0..14 from the top) little-endian, 48..49 reserved
// (0), 50..55 filler: zeros in the first record, 0xCC in every other.
//
// Key: 15 rows of 3 bytes; byte 3 * row + g is the base-3 number of the cells in columns
// 5g..5g+4 of that row, read left to right, the first cell most significant, each cell counting
// 0 empty, 1 White, 2 Black. Every position below is written in the frame whose key is the
// greatest of its eight rotations and reflections (comparing byte 44 first, down to byte 0), so
// the key is simply taken as the board stands; the generator checks that this holds.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/book_record.h"
#include "engine/point.h"
#include "tools/tablegen/opening_book_list.h"
#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {
namespace {

// Black's stones, White's stones, the replies.
constexpr BookPosition kPositions[] = {
    {"", "", "H8"},
    {"H8", "", "H9 I9"},
    {"H8", "G7", "G9 F10 I9 F6 F7 H10 G8 G10 H9 F9 I10 F8"},
    {"H8", "H7", "G7 F10 F6 F7 H9 G10 G9 H10 F8 F9 H6"},
    {"F6 H8", "G7", "H6 G5"},
    {"F6 H8", "H7", "G7"},
    {"F6 H8", "I7", "H9 I9"},
    {"F6 H8", "I8", "I9"},
    {"G6 H8", "G7", "H6 H7"},
    {"G6 H8", "G8", "H7 H6"},
    {"G6 H8", "G9", "G8 G10 F8 F9"},
    {"G6 H8", "H9", "J7 G8 G10"},
    {"G6 H8", "I7", "G8 F7 H6"},
    {"G6 H8", "I8", "G7 H9 J9 I7"},
    {"G6 H8", "I9", "G9 I8 I10 J7 J8"},
    {"G7 H8", "H7", "F6 G8"},
    {"G7 H8", "I7", "F6 G8 I9"},
    {"G7 H8", "I8", "I9"},
    {"G7 H8", "I9", "H9 I10"},
    {"H6 H8", "G7", "G5 J8 H7 G6"},
    {"H6 H8", "G8", "H9 F9 F7"},
    {"H6 H8", "G9", "I9"},
    {"H6 H8", "H7", "G6 G5"},
    {"H6 H8", "H9", "I9"},
    {"H7 H8", "G7", "I8 G8 H9 H6"},
    {"H7 H8", "H9", "H6 J8"},
    {"H8 I8", "G7", "H6 J8 G8 I7"},
    {"F6 H8", "G5 G7", "G8 F8"},
    {"F6 H8", "G7 H6", "F8"},
    {"F6 H8", "G7 H7", "G8 I7 G5"},
    {"F6 H8", "H9 I7", "H6"},
    {"F6 H8", "I7 I9", "I6 H6"},
    {"F6 H8", "I8 I9", "I7"},
    {"F8 H8", "G6 H7", "G9"},
    {"G6 H8", "F7 I7", "G7"},
    {"G6 H8", "F8 G9", "H7"},
    {"G6 H8", "F9 G9", "H7"},
    {"G6 H8", "G7 H6", "F8"},
    {"G6 H8", "G7 H7", "I7"},
    {"G6 H8", "G7 I8", "F7"},
    {"G6 H8", "G8 G9", "H6"},
    {"G6 H8", "G8 H6", "I7"},
    {"G6 H8", "G8 H7", "I6"},
    {"G6 H8", "G8 H9", "F7"},
    {"G6 H8", "G8 I7", "F7"},
    {"G6 H8", "G9 G10", "H7"},
    {"G6 H8", "G9 I9", "F7"},
    {"G6 H8", "G10 H9", "I8"},
    {"G6 H8", "H6 I7", "G5"},
    {"G6 H8", "H9 I8", "J7"},
    {"G6 H8", "H9 J7", "I8"},
    {"G6 H8", "I7 I8", "G7"},
    {"G6 H8", "I8 I9", "H6"},
    {"G6 H8", "I8 J9", "H6"},
    {"G6 H8", "I9 I10", "G9"},
    {"G6 H8", "I9 J7", "H6"},
    {"G6 H8", "I9 J8", "F7"},
    {"G7 H8", "I8 I9", "I10 I7"},
    {"G8 H8", "H6 I8", "F7"},
    {"H6 H8", "G5 G7", "I7"},
    {"H6 H8", "G5 H7", "G7"},
    {"H6 H8", "G6 G7", "I7"},
    {"H6 H8", "G6 H7", "I7"},
    {"H6 H8", "G7 H7", "I7"},
    {"H6 H8", "G7 J8", "H7"},
    {"H6 H8", "G8 H9", "F7"},
    {"H6 H8", "G9 H9", "I9"},
    {"H6 H8", "G9 I9", "J9"},
    {"H7 H8", "G7 G8", "H9"},
    {"H7 H8", "G7 G9", "I8"},
    {"H7 H8", "G7 H6", "F8"},
    {"H7 H8", "G7 H9", "I8"},
    {"H7 H8", "G7 I8", "F9"},
    {"H7 H8", "G9 H6", "I8"},
    {"H7 H8", "H6 H9", "I8"},
    {"H8 H9", "G7 H7", "I7"},
    {"H8 I8", "G7 H6", "I7"},
    {"H8 I9", "G6 G7", "G9"},
    {"H8 J8", "G6 H7", "I7"},
    {"F6 F8 H8", "G5 G7", "G8"},
    {"F6 G5 H8", "G7 H7", "E7"},
    {"F6 G8 H8", "G5 G7", "F8"},
    {"F6 H6 H8", "F8 G7", "G6"},
    {"F6 H7 H8", "G7 G8", "G6"},
    {"F6 H8 I6", "I7 I9", "H6"},
    {"F6 H8 I7", "G7 H7", "G9"},
    {"F7 G6 H8", "G9 H7", "F9"},
    {"F7 G6 H8", "H7 I8", "I6"},
    {"F8 G6 H8", "H7 I8", "I9 G9 G8 F9"},
    {"F8 G9 H8", "G6 H7", "I7"},
    {"G6 G7 H8", "F7 I7", "F6"},
    {"G6 G7 H8", "I7 I8", "F6"},
    {"G6 G9 H8", "I9 I10", "I7"},
    {"G6 H6 H8", "I9 J7", "H9 G9 I6"},
    {"G6 H7 H8", "F8 G9", "I9"},
    {"G6 H7 H8", "F8 H9", "I8"},
    {"G6 H8 I6", "G8 H7", "H6"},
    {"G6 H8 I7", "G7 H7", "I6"},
    {"G6 H8 I7", "G8 H6", "G9 I8 G7 J6"},
    {"G6 H8 I8", "G10 H9", "G8"},
    {"G6 H8 I8", "H9 I7", "H7 G8"},
    {"G6 H8 I9", "G7 G8", "H7 H6"},
    {"G7 G9 H8", "H7 I7", "I9"},
    {"G7 H6 H8", "G5 H7", "F8"},
    {"G7 H8 H9", "H7 I7", "G9 I9"},
    {"G8 H6 H8", "F8 G7", "H7 H9"},
    {"G8 H7 H8", "H6 H9", "I8"},
    {"G8 H7 H8", "H6 I9", "I7"},
    {"G9 H6 H8", "H9 I9", "I7"},
    {"G9 H8 I9", "G6 G7", "I7"},
    {"H6 H7 H8", "G7 J8", "H5"},
    {"H7 H8 H9", "G7 G8", "H10"},
    {"H7 H8 I8", "G7 G9", "H6 G8"},
    {"H7 H8 I8", "G7 H9", "J8"},
    {"F6 F8 H8", "G5 G7 G8", "G9"},
    {"F6 G5 H8", "E7 G7 H7", "F7"},
    {"F6 G8 H8", "F8 G5 G7", "H6"},
    {"F6 H6 H8", "F8 G6 G7", "G5"},
    {"F6 H7 H8", "G6 G7 G8", "G5"},
    {"F6 H8 I6", "H6 I7 I9", "J8"},
    {"F7 G6 H8", "H7 I6 I8", "I9"},
    {"F8 G6 H8", "F9 H7 I8", "G7"},
    {"F8 G6 H8", "G8 H7 I8", "F6"},
    {"F8 G6 H8", "G9 H7 I8", "F6"},
    {"F8 G6 H8", "H7 I8 I9", "I7"},
    {"G6 G9 H8", "I7 I9 I10", "I8"},
    {"G6 H6 H8", "I6 I9 J7", "G7"},
    {"G6 H7 H8", "F8 G9 I9", "H5"},
    {"G6 H7 H8", "F8 H9 I8", "F7"},
    {"G6 H8 I6", "G8 H6 H7", "H5"},
    {"G6 H8 I8", "G8 G10 H9", "I10"},
    {"G6 H8 I8", "G8 H9 I7", "F7"},
    {"G6 H8 I8", "H7 H9 I7", "F7"},
    {"G6 H8 I9", "G7 G8 H6", "I5"},
    {"G6 H8 I9", "G7 G8 H7", "I7"},
    {"G7 G9 H8", "H7 I7 I9", "G8 F8"},
    {"G8 H6 H8", "F8 G7 H7", "I7"},
    {"G8 H6 H8", "F8 G7 H9", "I7"},
    {"G8 H7 H8", "H6 H9 I8", "J7"},
    {"H6 H7 H8", "G7 H5 J8", "F8"},
    {"H6 H8 I9", "G7 G9 H9", "G6"},
    {"H7 H8 H9", "G8 G9 H6", "I8"},
    {"H7 H8 I8", "G7 G8 G9", "G6"},
    {"H7 H8 I8", "G7 G9 H6", "G6"},
    {"F6 F7 G5 H8", "E7 G7 H7", "F5"},
    {"F6 F8 G9 H8", "G5 G7 G8", "E7 I7"},
    {"F6 G5 H7 H8", "G6 G7 G8", "H5"},
    {"F6 G8 H6 H8", "F8 G5 G7", "H7"},
    {"F7 G6 H8 H9", "G9 H7 I8", "F6"},
    {"F8 G6 G7 H8", "F9 H7 I8", "G8"},
    {"G6 G8 H8 H9", "F8 H7 I8", "G9"},
    {"G6 G9 H8 I8", "I7 I9 I10", "H7"},
    {"G6 H5 H8 I6", "G8 H6 H7", "G4"},
    {"G6 H7 H8 I8", "G7 G8 G9", "J9"},
    {"G6 H7 H8 I8", "G7 G9 H6", "J9"},
    {"G6 H8 I7 I9", "G7 G8 H7", "I6"},
    {"G7 H6 H8 I8", "H7 I7 J8", "G8"},
    {"G7 H7 H8 I7", "G8 G9 I9", "J7"},
    {"G8 H7 H8 H9", "H6 I8 I9", "F7"},
    {"F6 G5 H7 H8", "G6 G7 G8 H5", "G9"},
    {"F6 G8 H6 H8", "F8 G5 G7 H7", "I7"},
    {"G6 G8 H8 H9", "F8 G9 H7 I8", "F7"},
    {"G6 G9 H8 I8", "H7 I7 I9 I10", "E8"},
    {"G6 H8 I7 I9", "G7 G8 H7 I6", "F9"},
    {"F6 G8 H6 H8 I7", "F8 G5 G7 H7", "I8"},
    {"F7 G6 H7 H8 I8", "G8 H6 H9 I7", "F5"},
    {"F9 G6 H8 I7 I9", "G7 G8 H7 I6", "H10"},
};

// Number of blank-separated points in a list.
constexpr int CountPoints(const char* list) {
  // Counts the places where a point begins, so repeated blanks add nothing: "H9 I9" gives 2 and an
  // empty list 0. It is constexpr so that the assertions below can check the book while compiling,
  // and it splits at blanks just as ParsePoints does, which keeps both counts equal.
  int count = 0;
  bool inPoint = false;
  for (const char* c = list; *c != '\0'; ++c) {
    if (*c == ' ') {
      inPoint = false;
    } else if (!inPoint) {
      inPoint = true;
      ++count;
    }
  }
  return count;
}

// Each reply becomes one record, so this sum is the number of records GenerateOpeningBook writes.
// It has to match kBookRecordCount, which sizes the output table.
constexpr int CountRecords() {
  int records = 0;
  for (const BookPosition& p : kPositions) records += CountPoints(p.Replies);
  return records;
}

constexpr int CountPositionsWithStones(int stones) {
  int positions = 0;
  for (const BookPosition& p : kPositions) {
    if (CountPoints(p.Black) + CountPoints(p.White) == stones) ++positions;
  }
  return positions;
}

// True when every position has as many Black stones as White ones, or one more.
constexpr bool StonesAlternate() {
  for (const BookPosition& p : kPositions) {
    // The difference also tells whose replies are stored: with 0 Black is to move, with 1 White
    // is. For Black "H8" and no White stone it is 1, so "H9 I9" are moves for White.
    const int extra = CountPoints(p.Black) - CountPoints(p.White);
    if (extra != 0 && extra != 1) return false;
  }
  return true;
}

static_assert(std::size(kPositions) == kBookPositionCount, "the book has 167 positions");
static_assert(CountRecords() == kBookRecordCount, "the book has 244 replies");
// The ten counts add up to 167, the whole book, so no position has more than nine stones. A
// position added, dropped or given another stone has to be reflected here.
static_assert(CountPositionsWithStones(0) == 1 && CountPositionsWithStones(1) == 1 &&
                  CountPositionsWithStones(2) == 2 && CountPositionsWithStones(3) == 23 &&
                  CountPositionsWithStones(4) == 52 && CountPositionsWithStones(5) == 35 &&
                  CountPositionsWithStones(6) == 30 && CountPositionsWithStones(7) == 15 &&
                  CountPositionsWithStones(8) == 5 && CountPositionsWithStones(9) == 3,
              "positions per stone count");
// GenerateOpeningBook treats record 0 differently from the others when it writes the filler, so
// the empty board must stay first in the list.
static_assert(CountPoints(kPositions[0].Black) + CountPoints(kPositions[0].White) == 0,
              "the first record is the empty board");
static_assert(StonesAlternate(), "Black has as many stones as White, or one more");

// A 15 x 15 board of cell digits (0 empty, 1 White, 2 Black), row 0 at the top.
using Board = std::array<std::array<int, 15>, 15>;
using Key = std::array<uint8_t, kBookKeySize>;

// Parses "H8"-style points; throws on anything that is not a board point.
Point ParsePoint(const std::string& text) {
  const std::optional<Point> point = ParsePointText(text);
  // The points come from the list compiled in above, so a bad one is a mistake in that list;
  // throwing stops the generation before a wrong record can be written.
  if (!point) throw std::logic_error("bad book point " + text);
  return *point;
}

// Splits the list at blanks and keeps its order, which for replies becomes the record order. An
// empty list gives an empty vector.
std::vector<Point> ParsePoints(const char* list) {
  std::vector<Point> points;
  std::string text(list);
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find(' ', begin);
    if (end == std::string::npos) end = text.size();
    // An empty piece, as two blanks in a row would leave, is skipped instead of being parsed as a
    // point.
    if (end > begin) points.push_back(ParsePoint(text.substr(begin, end - begin)));
    // Steps over the blank. After the last point this goes one past the end of the text and ends
    // the loop: for "H9 I9" `begin` runs 0, 3, 6 with a text size of 5.
    begin = end + 1;
  }
  return points;
}

// Builds the key of the board seen through symmetry k. The board stays as it is; only the cell
// read for each key position changes, so one board serves for all eight keys.
Key MakeKey(const Board& board, int k) {
  Key key{};
  for (int row = 0; row < 15; ++row) {
    for (int group = 0; group < 3; ++group) {
      int number = 0;
      for (int i = 0; i < 5; ++i) {
        const Point p = SymmetryImage(k, {row, 5 * group + i});
        // Each step shifts the earlier cells up one base-3 digit, which makes the leftmost cell
        // the most significant. A lone Black stone on H8 (row 7, column 7) is the third cell of
        // group 1, so the digits 0 0 2 0 0 give 18 in byte 3 * 7 + 1 = 22.
        number = 3 * number + board[p.Row][p.Column];
      }
      // Five cells of digit 2 give 242, the largest number possible, so the cast loses nothing.
      key[3 * row + group] = static_cast<uint8_t>(number);
    }
  }
  return key;
}

// True when a is greater than b, byte 44 being the most significant.
bool KeyGreater(const Key& a, const Key& b) {
  // The reverse iterators start the comparison at byte 44, and the swapped arguments turn "less"
  // into "greater". Equal keys give false, which lets symmetric positions pass the frame check.
  return std::lexicographical_compare(b.rbegin(), b.rend(), a.rbegin(), a.rend());
}

// Sets up a listed position; throws when two stones share a point.
Board SetUp(const BookPosition& position) {
  Board board{};
  const auto place = [&board](const char* list, int digit) {
    for (const Point& p : ParsePoints(list)) {
      // The board is shared by both calls below, so this catches a point repeated within one
      // colour as well as one listed for both.
      if (board[p.Row][p.Column] != 0) throw std::logic_error("two book stones on one point");
      board[p.Row][p.Column] = digit;
    }
  };
  // The digits go straight into the base-3 key, so 2 for Black and 1 for White are part of the
  // record format.
  place(position.Black, 2);
  place(position.White, 1);
  return board;
}

}  // namespace

// The array has static storage, so the pointer stays valid for the whole run. It carries no
// length; callers pair it with kBookPositionCount, which the assertion above ties to the array.
const BookPosition* OpeningBookPositions() {
  return kPositions;
}

// Sets up and checks each position, then writes one record per reply. Replies of one position give
// neighbouring records with the same key, in the order listed. Any failed check throws, so a table
// is returned only when the whole book has passed.
Table GenerateOpeningBook() {
  Table book(size_t(kBookRecordSize) * kBookRecordCount, 0);
  int record = 0;
  for (const BookPosition& position : kPositions) {
    const Board board = SetUp(position);
    const Key key = MakeKey(board, 0);
    for (int k = 1; k < 8; ++k) {
      // A greater key under another symmetry means the position is written in the wrong frame.
      // With Black on H8, White on G7 puts 27 in byte 25, while I7 would put 3 there and G9 or I9
      // would leave it 0, so G7 is the listed form. The empty board has eight equal keys and
      // passes.
      if (KeyGreater(MakeKey(board, k), key)) {
        throw std::logic_error("book position not in its canonical frame");
      }
    }
    for (const Point& reply : ParsePoints(position.Replies)) {
      // The board holds the stones of both colours, so a reply on either one is refused.
      if (board[reply.Row][reply.Column] != 0) throw std::logic_error("book reply on a stone");
      uint8_t* out = book.data() + size_t(kBookRecordSize) * record;
      std::copy(key.begin(), key.end(), out);
      // A position with a single reply gets this weight too.
      out[kBookWeightOffset] = kRandomPickWeight;
      // The factor 32 leaves five bits for the column, enough for 0 to 14. H7 is row 8, column 7,
      // so the value is 263, stored as the bytes 7 and 1. The largest value, 14 * 32 + 14 = 462,
      // fits in two bytes.
      const int replyValue = reply.Row * 32 + reply.Column;
      out[kBookReplyOffset] = static_cast<uint8_t>(replyValue & 0xFF);
      out[kBookReplyOffset + 1] = static_cast<uint8_t>(replyValue >> 8);
      out[kBookReservedOffset] = 0;
      out[kBookReservedOffset + 1] = 0;
      // The choice goes by record number, not by position. The empty board has one reply, so its
      // record is the only one with zero filler.
      std::fill(out + kBookFillerOffset, out + kBookRecordSize, record == 0 ? 0 : kBookFiller);
      ++record;
    }
  }
  // The assertion on CountRecords compares the list as counted while compiling; this compares the
  // records really written, so no unfilled record can remain at the end of the table.
  if (record != kBookRecordCount) throw std::logic_error("book record count");
  return book;
}

}  // namespace olvar::tablegen
