// ShapeClass: what a ShapeTable entry says of a line through an own stone on its centre.
//
//   0x00             nothing
//   below 0x80       a shape that can still grow: threes are 0x30..0x5F (bit 0x20 or 0x40 set;
//                    0x50 when two open fours can follow), lines that can grow into a four
//                    0x10..0x18, and counts of threes below that
//   0x80 .. 0x9F     a four: 0x80 plus the class of the line once its five point is blocked
//   0xA0             an open four: two five points (under Renju only the straight four)
//   0xC0             five in a row (exactly five for Renju Black)
//   0xE0             Renju Black only: an overline, or two fours in one line
#ifndef OLVAR_ENGINE_SHAPE_CLASS_H
#define OLVAR_ENGINE_SHAPE_CLASS_H

#include <array>
#include <cstdint>

namespace olvar {

constexpr uint8_t kThreeClassBits = 0x60;
// The lowest class of a line that one more stone makes a four: a closed three (0x10..0x18);
// the threes above it are such lines too.
constexpr uint8_t kClosedThreeClass = 0x10;
constexpr uint8_t kFourClass = 0x80;
constexpr uint8_t kOpenFourClass = 0xA0;
constexpr uint8_t kFiveClass = 0xC0;
constexpr uint8_t kOverlineClass = 0xE0;

// True for every four class, the open four included (0x80 up to the five).
constexpr bool IsFourOrOpenFourClass(uint8_t q) {
  return q >= kFourClass && q < kFiveClass;
}
// True for a class below the fours that counts as a three.
constexpr bool IsThreeClass(uint8_t q) {
  return q < kFourClass && (q & kThreeClassBits) != 0;
}
// True for a line that one more stone makes a four: a three, open or closed.
constexpr bool IsOpenOrClosedThreeClass(uint8_t q) {
  return q >= kClosedThreeClass && q < kFourClass;
}

// A table of what `of` says of every ShapeClass, for code that reads one per line: a lookup in
// place of a chain of tests.
template <typename T, typename F>
constexpr std::array<T, 256> ByShapeClass(F of) {
  std::array<T, 256> table{};
  for (int q = 0; q < 256; ++q) table[q] = of(static_cast<uint8_t>(q));
  return table;
}

}  // namespace olvar

#endif  // OLVAR_ENGINE_SHAPE_CLASS_H
