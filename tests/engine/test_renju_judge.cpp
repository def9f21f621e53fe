// The exact Renju judge: textbook shapes, three game positions where the pattern tables call a
// legal move a double three, and random positions compared point by point with the tables.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/renju_judge.h"
#include "engine/types.h"
#include "tests/support/engine_state.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::SquareName;

// The pattern tables' flags for the side to move's stone on a point, asked through the engine's
// game moves only.
class TableFlags {
 public:
  TableFlags() : engine_(testing::MakeReadyEngine(Rule::kRenju)) {}

  // Makes `moves` (Black's first) the game under the Renju tables. False when one of them makes
  // five, which leaves the game with the moves before it.
  bool SetGame(const std::vector<Square>& moves) {
    engine_->ClearPosition();
    engine_->SelectRuleTables(Rule::kRenju);
    for (const Square s : moves) {
      if (!Play(s)) return false;
    }
    return true;
  }
  // Adds one move to the game; false (and the move taken back) when it makes five.
  bool Play(Square s) {
    if (engine_->MakeMove(s) & kFive) {
      engine_->TakeBackMove();
      return false;
    }
    return true;
  }
  uint8_t Flags(Square s) {
    const uint8_t flags = engine_->MakeMove(s);
    engine_->TakeBackMove();
    return flags;
  }

 private:
  std::unique_ptr<Engine> engine_;
};

constexpr uint8_t kFoulFlags = kDoubleThree | kDoubleFour | kOverline;

// A position as the judge reads it: Square-indexed cells.
struct Board {
  Board() {
    Cells.fill(kOffBoard);
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
      if (IsBoardSquare(s)) Cells[s] = kEmpty;
    }
  }
  // Alternating stones from Black.
  explicit Board(const std::vector<Square>& moves) : Board() {
    for (size_t i = 0; i < moves.size(); ++i) Cells[moves[i]] = i % 2 == 0 ? kBlack : kWhite;
  }
  std::array<uint8_t, kArraySize> Cells;
};

// Gomocup points "x,y x,y ..." (x the column, y the row from the top) as Squares.
std::vector<Square> GomocupMoves(const std::string& text) {
  std::vector<Square> moves;
  std::istringstream in(text);
  int x, y;
  char comma;
  while (in >> x >> comma >> y) moves.push_back(SquareAt(y, x));
  return moves;
}

const char* VerdictName(RenjuVerdict v) {
  static const char* const kNames[] = {"five", "legal", "double three", "double four", "overline"};
  return kNames[static_cast<int>(v)];
}

// The board as text, rows from the top with their numbers, * on `point`.
std::string Picture(const Board& board, Square point) {
  std::string text = "   ABCDEFGHIJKLMNO\n";
  for (int row = 0; row < kBoardSize; ++row) {
    const std::string number = std::to_string(kBoardSize - row);
    text += std::string(3 - number.size(), ' ') + number;
    for (int column = 0; column < kBoardSize; ++column) {
      const Square s = SquareAt(row, column);
      const uint8_t c = board.Cells[s];
      text += s == point ? '*' : c == kBlack ? 'X' : c == kWhite ? 'O' : '.';
    }
    text += '\n';
  }
  return text;
}

// A shape drawn around the point: X Black, O White, * the point judged for Black, anything else
// empty. The drawing's top-left corner lies on row `row`, column `column` of the board.
struct DrawnCase {
  const char* Name;
  std::vector<std::string> Rows;
  RenjuVerdict Expected;
  int row = 3;
  int column = 3;
};

const std::vector<DrawnCase> kDrawnCases = {
    {"PlainDoubleThree", {"...X...", "...X...", ".XX*..."}, RenjuVerdict::kDoubleThree},
    {"SplitThreeWithThree", {"...X...", "...X...", "X.X*..."}, RenjuVerdict::kDoubleThree},
    {"ThreeBlockedAtADistanceWithThree",
     {"....X...", "....X...", "O.XX*..."},
     RenjuVerdict::kDoubleThree},
    {"DeadThreeWithThree", {"...X...", "...X...", "OXX*..."}, RenjuVerdict::kLegal},
    {"ThreeBlockedAtADistanceOnBothSidesWithThree",
     {"....X...", "....X...", "O.XX*.O."},
     RenjuVerdict::kLegal},
    {"ThreeWhoseFoursWouldBeSixWithThree",
     {".....X...", ".....X...", "X..XX*..X"},
     RenjuVerdict::kLegal},
    {"ThreeAgainstTheEdgeWithThree", {"..X..", "..X..", "XX*.."}, RenjuVerdict::kLegal, 3, 0},
    {"ThreesInThreeLines", {"X.X", ".XX", "XX*"}, RenjuVerdict::kDoubleThree},
    {"DoubleFourInOneLine", {"XXX.*.XXX"}, RenjuVerdict::kDoubleFour},
    {"DoubleFourInOneLineSplit", {"XX.X*.XX"}, RenjuVerdict::kDoubleFour},
    {"DoubleFourInTwoLines", {"....X", "....X", "....X", "OXXX*."}, RenjuVerdict::kDoubleFour},
    {"StraightFourIsOneFour", {"...X...", "...X...", "...X...", ".XX*..."}, RenjuVerdict::kLegal},
    {"Overline", {"XXX*XX"}, RenjuVerdict::kOverline},
    {"OverlineWithDoubleFour", {"...X", "...X", "...X", "XXX*XX"}, RenjuVerdict::kOverline},
    {"FiveWithDoubleFour", {".X..X", "..X.X", "...XX", "XXXX*"}, RenjuVerdict::kFive},
    {"FiveWithOverline", {"...X", "...X", "XXX*X", "...X", "...X", "...X"}, RenjuVerdict::kFive},
    {"FourThree", {"...X...", "...X...", "OXX*X.."}, RenjuVerdict::kLegal},
};

// Puts a drawn case on a board; returns the point.
Square Draw(const DrawnCase& c, Board& board) {
  Square point = 0;
  for (size_t r = 0; r < c.Rows.size(); ++r) {
    for (size_t k = 0; k < c.Rows[r].size(); ++k) {
      const Square s = SquareAt(c.row + int(r), c.column + int(k));
      const char mark = c.Rows[r][k];
      if (mark == 'X') board.Cells[s] = kBlack;
      if (mark == 'O') board.Cells[s] = kWhite;
      if (mark == '*') point = s;
    }
  }
  return point;
}

class DrawnCaseTest : public ::testing::TestWithParam<DrawnCase> {};

// The verdict, and the same verdict on the board turned a quarter and mirrored.
TEST_P(DrawnCaseTest, HasItsVerdict) {
  const DrawnCase& c = GetParam();
  Board board;
  const Square point = Draw(c, board);
  ASSERT_NE(point, 0) << "the drawing has no point";
  EXPECT_EQ(VerdictName(JudgeBlackStone(board.Cells.data(), point)), VerdictName(c.Expected));
  Board turned;
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      turned.Cells[SquareAt(column, row)] = board.Cells[SquareAt(row, column)];
    }
  }
  const int row = (point - kFirstSquare) / 32;
  const int column = (point - kFirstSquare) % 32;
  EXPECT_EQ(VerdictName(JudgeBlackStone(turned.Cells.data(), SquareAt(column, row))),
            VerdictName(c.Expected))
      << "mirrored on the diagonal";
}

INSTANTIATE_TEST_SUITE_P(RenjuJudge, DrawnCaseTest, ::testing::ValuesIn(kDrawnCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Game positions (Gomocup x,y from the top, Black first) where one of two threes can only become
// a straight four on a point that is itself a foul: the tables call the point a double three,
// the judge finds one real three and the move legal.
struct GameCase {
  const char* Name;
  const char* Moves;
  const char* Point;
};

const GameCase kFalseDoubleThrees[] = {
    {"FourBehindTheThreeMakesDoubleFour",
     "5,6 4,8 6,6 4,9 3,6 6,5 2,7 1,7 8,7 10,9 1,4 2,11 2,4 11,10", "2,5"},
    {"FourBehindTheThreeMakesOverline",
     "4,6 3,6 5,4 5,8 2,8 0,10 3,7 4,2 5,5 3,8 4,7 1,4 5,6 5,3 4,5 5,2 7,3 5,1 4,4 6,3 2,10 3,9 "
     "6,6 3,3",
     "3,4"},
    {"FourBehindTheThreeMakesFourThreeThree",
     "7,8 6,8 6,7 5,9 5,7 8,7 5,8 4,10 9,8 7,9 5,6 5,11 4,6 7,6 10,8 10,7 3,9 8,10 10,6 8,9 5,5 "
     "3,11 11,5 2,11 9,5 7,11 6,5 1,12 0,13 6,12 0,11 2,10 4,5 11,4",
     "3,7"},
};

TEST(RenjuJudge, FalseDoubleThreesOfTheTablesAreLegal) {
  TableFlags tables;
  for (const GameCase& c : kFalseDoubleThrees) {
    SCOPED_TRACE(c.Name);
    const std::vector<Square> moves = GomocupMoves(c.Moves);
    const Square point = GomocupMoves(c.Point).at(0);
    ASSERT_TRUE(tables.SetGame(moves));
    EXPECT_EQ(tables.Flags(point) & kFoulFlags, kDoubleThree);
    const RenjuJudgement judgement = JudgeBlackStoneInDetail(Board(moves).Cells.data(), point);
    EXPECT_EQ(VerdictName(judgement.Verdict), VerdictName(RenjuVerdict::kLegal));
    EXPECT_EQ(judgement.ShapeThrees, 2);
    EXPECT_EQ(judgement.RealThrees, 1);
  }
}

TEST(RenjuJudge, OccupiedPointsAreNotJudged) {
  Board board;
  board.Cells[kCentre] = kBlack;
  board.Cells[kCentre + 1] = kWhite;
  for (const Square s : {kCentre, kCentre + 1}) {
    EXPECT_EQ(JudgeBlackStone(board.Cells.data(), s), RenjuVerdict::kLegal);
    EXPECT_FALSE(BlackMayPlay(board.Cells.data(), s));
  }
  EXPECT_FALSE(BlackMayPlay(board.Cells.data(), kFirstSquare - 1));
  EXPECT_TRUE(BlackMayPlay(board.Cells.data(), kCentre + 2));
}

// Random middle-game positions with Black to move, every empty point judged both ways: every
// foul of the judge is flagged by the tables, of the same kind, and every point the tables flag
// but the judge clears is a double three by shape with fewer than two real threes. The points
// listed for display are exactly the judge's fouls.
TEST(RenjuJudge, AgreesWithTheTablesExceptOnFalseThrees) {
  constexpr int kPositions = 4000;
  TableFlags tables;
  std::mt19937 random(12);
  int pointsTried = 0, tableFouls = 0, judgeFouls = 0, falseDoubleThrees = 0;
  for (int position = 0; position < kPositions; ++position) {
    // Stones near the centre and near each other, Black's and White's alternately, no five.
    const int length = 2 * int(8 + random() % 28);
    std::vector<Square> moves;
    std::array<bool, kArraySize> taken{};
    tables.SetGame({});
    while (int(moves.size()) < length) {
      const int row = 7 + int(random() % 9) - 4 + int(random() % 5) - 2;
      const int column = 7 + int(random() % 9) - 4 + int(random() % 5) - 2;
      const Square s = SquareAt(row, column);
      if (taken[s] || !tables.Play(s)) continue;
      taken[s] = true;
      moves.push_back(s);
    }
    const Board board(moves);
    std::array<Square, kBoardPoints> listed{};
    const int listedCount = ForbiddenBlackPoints(board.Cells.data(), listed.data());
    int fouls = 0;
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
      if (!IsBoardSquare(s) || taken[s]) continue;
      ++pointsTried;
      const uint8_t flags = tables.Flags(s);
      const RenjuJudgement judgement = JudgeBlackStoneInDetail(board.Cells.data(), s);
      const RenjuVerdict v = judgement.Verdict;
      // Built only when an assertion fails.
      const auto where = [&] {
        return "position " + std::to_string(position) + ", point " + SquareName(s) + " judged " +
               VerdictName(v) + ", table flags " + std::to_string(flags) + "\n" + Picture(board, s);
      };
      ASSERT_EQ(v == RenjuVerdict::kFive, (flags & kFive) != 0) << where();
      // The tables class a double four inside one line with the overlines.
      const uint8_t expectedFlags = v == RenjuVerdict::kOverline      ? kOverline
                                    : v == RenjuVerdict::kDoubleFour  ? kDoubleFour | kOverline
                                    : v == RenjuVerdict::kDoubleThree ? kDoubleThree
                                                                      : 0;
      ASSERT_TRUE(expectedFlags == 0 || (flags & expectedFlags) != 0) << where();
      if (v == RenjuVerdict::kLegal && (flags & kFoulFlags)) {
        ASSERT_EQ(flags & kFoulFlags, kDoubleThree) << where();
        ASSERT_GE(judgement.ShapeThrees, 2) << where();
        ASSERT_LT(judgement.RealThrees, 2) << where();
        ++falseDoubleThrees;
      }
      ASSERT_EQ(JudgeBlackStone(board.Cells.data(), s), v) << where();
      if (IsFoul(v)) {
        ASSERT_LT(fouls, listedCount) << where();
        ASSERT_EQ(listed[fouls], s) << where();
        ++fouls;
      }
      tableFouls += (flags & kFoulFlags) != 0 && (flags & kFive) == 0;
    }
    ASSERT_EQ(fouls, listedCount) << "position " << position;
    judgeFouls += fouls;
  }
  // The positions must hold enough fouls and false threes for the comparison to mean something.
  EXPECT_GT(judgeFouls, kPositions / 4);
  EXPECT_GT(falseDoubleThrees, kPositions / 100);
  std::printf(
      "%d positions, %d points: the tables flag %d fouls, the judge %d; %d false double "
      "threes\n",
      kPositions, pointsTried, tableFouls, judgeFouls, falseDoubleThrees);
}

}  // namespace
}  // namespace olvar
