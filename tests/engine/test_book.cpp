// The opening book: every listed position is found in all eight orientations and answers on the
// correspondingly turned point; positions outside the book give -1; the pick is uniform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/opening_book.h"
#include "engine/point.h"
#include "tests/support/generated_tables.h"
#include "tools/tablegen/opening_book_list.h"

namespace olvar {
namespace {

Point ParsePoint(const std::string& text) {
  return *ParsePointText(text);
}

std::vector<Point> ParsePoints(const std::string& list) {
  std::vector<Point> points;
  std::istringstream in(list);
  for (std::string word; in >> word;) points.push_back(ParsePoint(word));
  return points;
}

std::string PointName(Point p) {
  return PointText(p);
}

// The board point that orientation k puts the point (row, column) of the canonical frame on.
Point Turn(int k, Point p) {
  return SymmetryImage(k, p);
}

Point PointOf(Square s) {
  return Point::OfSquare(s);
}

// A board for the book with its random source: the book reads the board's stones and nothing
// else.
struct BookReader {
  explicit BookReader(uint32_t seed) : Book(*testing::SharedTables()) {
    Board.Storage.fill(kOffBoard);
    Random.Seed(seed);
  }
  int BookLookup(Square& reply) { return Book.BookLookup(Board, Random, reply); }
  int CanonicalBookKey(uint8_t* key) const { return olvar::CanonicalBookKey(Board, key); }

  CellBoard Board;
  OpeningBook Book;
  RandomSource Random;
};

// Black's and White's stones as sets of points.
using Stones = std::pair<std::set<Point>, std::set<Point>>;

Stones TurnStones(int k, const std::vector<Point>& black, const std::vector<Point>& white) {
  Stones turned;
  for (Point p : black) turned.first.insert(Turn(k, p));
  for (Point p : white) turned.second.insert(Turn(k, p));
  return turned;
}

// Empties the reader's board and puts the stones on it.
void SetGameBoard(BookReader& reader, const Stones& stones) {
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column)
      reader.Board[SquareAt(row, column)] = kEmpty;
  }
  for (Point p : stones.first) reader.Board[p.ToSquare()] = kBlack;
  for (Point p : stones.second) reader.Board[p.ToSquare()] = kWhite;
}

// The set of replies that BookLookup offers: draws until `expected` has been seen in full (or
// enough draws that a missing reply cannot be chance), failing on any result other than 128.
std::set<Point> OfferedReplies(BookReader& engine, const std::set<Point>& expected) {
  std::set<Point> seen;
  for (int draw = 0; draw < 64 * int(expected.size()) + 64 && seen != expected; ++draw) {
    Square reply = 0;
    const int weight = engine.BookLookup(reply);
    EXPECT_EQ(weight, 128);
    if (weight != 128) break;
    seen.insert(PointOf(reply));
  }
  return seen;
}

std::string Names(const std::set<Point>& points) {
  std::string text;
  for (Point p : points) text += PointName(p) + " ";
  return text;
}

TEST(OpeningBook, GeneratedRecordsHaveTheStoredLayout) {
  const tablegen::Table& book = testing::GeneratedTables()[5];
  ASSERT_EQ(book.size(), 13664u);
  for (int r = 0; r < 244; ++r) {
    const uint8_t* record = book.data() + 56 * r;
    SCOPED_TRACE("record " + std::to_string(r));
    EXPECT_EQ(record[45], 128);
    EXPECT_EQ(record[48], 0);
    EXPECT_EQ(record[49], 0);
    for (int i = 50; i < 56; ++i) EXPECT_EQ(record[i], r == 0 ? 0 : 0xCC);
  }
  // Record 0 is the empty board with its reply H8 (row 7, column 7).
  EXPECT_TRUE(std::all_of(book.begin(), book.begin() + 45, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(book[46] | (book[47] << 8), 7 * 32 + 7);
}

TEST(OpeningBook, LoadedBookIsOrderedByKey) {
  const EngineTables& tables = *testing::SharedTables();
  const auto& order = tables.BookOrder();
  const OpeningBook book(tables);
  EXPECT_EQ(order[0], 0);
  std::set<int> records(order.begin(), order.end());
  EXPECT_EQ(records.size(), 244u);
  const uint8_t* records56 = tables.Book();
  for (int i = 1; i < 244; ++i) {
    EXPECT_LE(book.CompareBookKeys(order[i - 1], records56 + 56 * order[i]), 0) << "position " << i;
  }
}

// Every listed position in each of its eight orientations: the key's symmetry is the lowest one
// that shows the position as listed, and the replies are exactly the listed ones turned with it.
TEST(OpeningBook, EveryPositionIsAnsweredInEveryOrientation) {
  BookReader engine(7);
  const tablegen::BookPosition* positions = tablegen::OpeningBookPositions();
  // Position 0, the empty board, is never looked up (it stands first in the order).
  for (size_t n = 1; n < tablegen::kBookPositionCount; ++n) {
    const auto black = ParsePoints(positions[n].Black);
    const auto white = ParsePoints(positions[n].White);
    const auto replies = ParsePoints(positions[n].Replies);
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE("position " + std::to_string(n) + " (" + positions[n].Black + " / " +
                   positions[n].White + ") orientation " + std::to_string(k));
      const Stones board = TurnStones(k, black, white);
      int lowest = 0;
      while (TurnStones(lowest, black, white) != board) ++lowest;
      std::set<Point> expected;
      for (Point p : replies) expected.insert(Turn(lowest, p));

      SetGameBoard(engine, board);
      uint8_t key[45];
      EXPECT_EQ(engine.CanonicalBookKey(key), lowest);
      EXPECT_EQ(Names(OfferedReplies(engine, expected)), Names(expected));
    }
  }
}

struct NamedCase {
  const char* Black;
  const char* White;
  int Symmetry;
  const char* Replies;
};

TEST(OpeningBook, NamedPositionsUseTheirSymmetry) {
  const NamedCase cases[] = {
      {"H8", "H7", 0, "G7 F10 F6 F7 H9 G10 G9 H10 F8 F9 H6"},
      {"H8", "G8", 1, "G9 J10 F10 G10 I8 J9 I9 J8 H10 I10 F8"},
      // Symmetric under every turn: keyed under 0, so the replies are not turned.
      {"H8", "", 0, "H9 I9"},
      // Half a turn of Black H8, White H7; symmetry 6 shows it too, but 2 is the lower index and
      // the replies are turned through 2 (through 6 G7 would come back as G9, not I9).
      {"H8", "H9", 2, "I9 J6 J10 J9 H7 I6 I7 H6 J8 J7 H10"},
  };
  BookReader engine(3);
  for (const NamedCase& c : cases) {
    SCOPED_TRACE(std::string(c.Black) + " / " + c.White);
    const auto black = ParsePoints(c.Black), white = ParsePoints(c.White);
    SetGameBoard(engine, {{black.begin(), black.end()}, {white.begin(), white.end()}});
    uint8_t key[45];
    EXPECT_EQ(engine.CanonicalBookKey(key), c.Symmetry);
    const auto listed = ParsePoints(c.Replies);
    const std::set<Point> expected(listed.begin(), listed.end());
    EXPECT_EQ(Names(OfferedReplies(engine, expected)), Names(expected));
  }
}

TEST(OpeningBook, PositionsOutsideTheBookGiveMinusOne) {
  BookReader engine(1);
  const std::pair<const char*, const char*> cases[] = {
      {"H8", "A1"},
      // The empty board stands first in the order and is never found.
      {"", ""},
      // A nine-stone book position with its reply played by White: ten stones.
      {"F6 G8 H6 H8 I7", "F8 G5 G7 H7 I8"},
      // A listed position with a White stone added in the corner.
      {"F6 H8", "G7 A1"},
  };
  for (const auto& [black, white] : cases) {
    SCOPED_TRACE(std::string(black) + " / " + white);
    const auto b = ParsePoints(black), w = ParsePoints(white);
    SetGameBoard(engine, {{b.begin(), b.end()}, {w.begin(), w.end()}});
    Square reply = 12345;
    EXPECT_EQ(engine.BookLookup(reply), -1);
  }
}

TEST(OpeningBook, PickIsUniformOverTheGroup) {
  BookReader engine(11);
  const auto white = ParsePoints("G7");
  SetGameBoard(engine, {{ParsePoint("H8")}, {white.begin(), white.end()}});
  std::map<Square, int> counts;
  constexpr int kDraws = 12000;
  for (int i = 0; i < kDraws; ++i) {
    Square reply = 0;
    ASSERT_EQ(engine.BookLookup(reply), 128);
    ++counts[reply];
  }
  // Twelve replies, about 1000 each; a spread of more than 20 % would not be chance.
  ASSERT_EQ(counts.size(), 12u);
  for (const auto& [reply, count] : counts) {
    EXPECT_GT(count, 800) << PointName(PointOf(reply));
    EXPECT_LT(count, 1200) << PointName(PointOf(reply));
  }
}

}  // namespace
}  // namespace olvar
