// Shared vocabulary of the engine: board points, cell codes, move flags, marks and list kinds.
//
// Square layout. Every Square-indexed array has 736 entries: 23 rows of 32. The board is rows
// 4..18 and columns 0..14 of that array, so Square = 32 * (row + 4) + column with row 0..14 from
// the top; the board runs from 128 (A15) to 606 (O1) and 359 is the centre H8. Every other entry
// is frame: four rows above, four below, and columns 15..31 of each row, which also serve as the
// frame left of column 0 of the next row. The four line directions are the steps 32 (down),
// 1 (right), 33 (down-right) and 31 (down-left), always walked in that order.
//
// MoveCode is the game layer's form of a point: column 1..15 times 16 plus row 1..15 counted from
// the bottom; 0 is no move.
#ifndef OLVAR_ENGINE_TYPES_H
#define OLVAR_ENGINE_TYPES_H

#include <cstdint>

namespace olvar {

using Square = int32_t;
using MoveCode = int32_t;

constexpr int kArraySize = 736;
constexpr int kBoardSize = 15;
constexpr int kBoardPoints = 225;
constexpr Square kFirstSquare = 128;
constexpr Square kLastSquare = 606;
constexpr Square kCentre = 359;
constexpr int kDirections[4] = {32, 1, 33, 31};

// One engine board byte; the same two-bit code repeats in all four bit pairs.
enum CellCode : uint8_t {
  kEmpty = 0x00,
  kBlack = 0xFF,
  kWhite = 0xAA,
  kOffBoard = 0x55,
};

// Flags of one stone, as move making returns them.
enum MoveFlag : uint8_t {
  kOpenThree = 0x01,
  kFour = 0x02,
  kOpenFour = 0x04,
  kFive = 0x08,
  kDoubleThree = 0x10,
  kDoubleFour = 0x20,
  kOverline = 0x40,
};

// Bits of BlackMarks / WhiteMarks. Off-board entries hold 0xFF.
enum MarkBit : uint8_t {
  kInNear = 0x01,
  kInThree = 0x02,
  kInFour = 0x04,
  kInOpenFour = 0x08,
  kInFive = 0x10,
  kOccupied = 0x20,
};

// The five point lists of a colour, in list-kind order; White's lists are numbered 5..9.
enum ListKind : int {
  kNearList = 0,
  kThreeList = 1,
  kFourList = 2,
  kOpenFourList = 3,
  kFiveList = 4,
  kListKinds = 5,
};

enum Colour : int { kBlackSide = 0, kWhiteSide = 1 };

// True when s is one of the 225 board Squares.
constexpr bool IsBoardSquare(int s) {
  return s >= kFirstSquare && s <= kLastSquare && ((s - kFirstSquare) & 31) < kBoardSize;
}

// MoveCode (column 1..15, row 1..15 from the bottom) to Square.
constexpr Square MoveCodeToSquare(MoveCode m) {
  return 32 * (15 - (m % 16)) + (m / 16 - 1) + kFirstSquare;
}

// Square to MoveCode; the inverse of MoveCodeToSquare on board Squares.
constexpr MoveCode SquareToMoveCode(Square s) {
  return 16 * ((s - kFirstSquare) % 32 + 1) + 15 - (s - kFirstSquare) / 32;
}

// True when m names a board point: column 1..15 and row 1..15.
constexpr bool IsValidMoveCode(int m) {
  return m / 16 >= 1 && m / 16 <= 15 && m % 16 >= 1 && m % 16 <= 15 && m < 256 && m > 0;
}

// Square of the point at row (0..14 from the top) and column (0..14).
constexpr Square SquareAt(int row, int column) {
  return kFirstSquare + 32 * row + column;
}

}  // namespace olvar

#endif  // OLVAR_ENGINE_TYPES_H
