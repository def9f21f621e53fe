// Pixel to point and back, without a window.
#include <gtest/gtest.h>

#include "ui/board_geometry.h"

namespace olvar {
namespace {

// The offsets are relative to the grid's top-left crossing, which is A15, so dy grows downward
// while row numbers fall.
struct PointAtCase {
  const char* what;
  int dx, dy;  // offset from (GridLeft, GridTop)
  // Point code, column * 16 + row with both counted from 1, or -1 where no point is hit.
  int expected;
};

class PointAtTest : public ::testing::TestWithParam<PointAtCase> {};

// The same table holds for any board placement: the board is placed below a tool-bar area of
// 59 pixels here, and at the origin in the second run.
TEST_P(PointAtTest, MapsPixelsToPoints) {
  const PointAtCase& c = GetParam();
  for (const BoardGeometry& g : {BoardGeometry::At(0, 59), BoardGeometry::At(0, 0)}) {
    EXPECT_EQ(PointAt(g, g.GridLeft + c.dx, g.GridTop + c.dy), c.expected)
        << c.what << " with BoardTop " << g.BoardTop;
  }
}

// H8 is 8 * 16 + 8 = 136; the low four bits hold the row, which is enough for 1 to 15.
constexpr int A15 = 1 * 16 + 15, B15 = 2 * 16 + 15, H8 = 8 * 16 + 8, O1 = 15 * 16 + 1;
constexpr int A14 = 1 * 16 + 14, O15 = 15 * 16 + 15, A1 = 1 * 16 + 1;

// The rows fit (offset + 12) / 24 truncated toward zero: 11 gives 23 / 24 = 0, column A, and 12
// gives 24 / 24 = 1, column B. Truncation widens the left and top edges: -35 gives -23 / 24 = 0,
// still A, while -36 gives -1, off the board. At the far side 347 gives 14, column O, and 348
// gives 15, past the last column.
INSTANTIATE_TEST_SUITE_P(
    Table, PointAtTest,
    ::testing::Values(
        PointAtCase{"A15 on its lines", 0, 0, A15}, PointAtCase{"H8 centre", 168, 168, H8},
        PointAtCase{"O1 corner", 336, 336, O1},
        PointAtCase{"11 pixels right of A stays A", 11, 0, A15},
        PointAtCase{"12 pixels right of A is B", 12, 0, B15},
        PointAtCase{"11 pixels below row 15 stays 15", 0, 11, A15},
        PointAtCase{"12 pixels below row 15 is 14", 0, 12, A14},
        PointAtCase{"12 pixels left of H stays H", 168 - 12, 168, H8},
        PointAtCase{"13 pixels left of H is G", 168 - 13, 168, 7 * 16 + 8},
        PointAtCase{"picture's top-left pixel", -19, -19, A15},
        PointAtCase{"-5 truncates to column A", -5, 0, A15},
        PointAtCase{"-13 still A (half cell -1)", -13, 0, A15},
        PointAtCase{"-35 still A", -35, 0, A15}, PointAtCase{"-36 is off the board", -36, 0, -1},
        PointAtCase{"-36 above is off the board", 0, -36, -1},
        PointAtCase{"last point before the right strip", 347, 347, O1},
        PointAtCase{"right strip of 9 pixels", 348, 0, -1},
        PointAtCase{"bottom strip of 9 pixels", 0, 348, -1},
        PointAtCase{"last pixel of the picture", 356, 356, -1},
        PointAtCase{"left margin beside row 10", -10, 5 * 24, 1 * 16 + 10},
        PointAtCase{"O15 corner", 336, 0, O15}, PointAtCase{"A1 corner", 0, 336, A1}));

TEST(PointCentreTest, CornersAndCentre) {
  const BoardGeometry g = BoardGeometry::At(0, 59);
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // inside the braces.
  EXPECT_EQ(PointCentre(g, A15), (Pixel{g.GridLeft, g.GridTop}));
  EXPECT_EQ(PointCentre(g, H8), (Pixel{g.GridLeft + 168, g.GridTop + 168}));
  EXPECT_EQ(PointCentre(g, A1), (Pixel{g.GridLeft, g.GridTop + 336}));
  EXPECT_EQ(PointCentre(g, O15), (Pixel{g.GridLeft + 336, g.GridTop}));
  // The stone's square starts 10 pixels left of and 11 above the centre at 168, so it is not
  // placed symmetrically.
  EXPECT_EQ(StoneSquareCorner(g, H8), (Pixel{g.GridLeft + 158, g.GridTop + 157}));
}

// Covers exact centres only; the cell edges are left to the PointAtCase table.
TEST(PointCentreTest, PointAtInvertsPointCentreOnEveryPoint) {
  for (const BoardGeometry& g : {BoardGeometry::At(0, 0), BoardGeometry::At(0, 59)}) {
    for (int col = 1; col <= 15; ++col) {
      for (int row = 1; row <= 15; ++row) {
        const int m = col * 16 + row;
        const Pixel p = PointCentre(g, m);
        EXPECT_EQ(PointAt(g, p.X, p.Y), m) << "col " << col << " row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace olvar
