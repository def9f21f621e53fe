// The 20-bit LineIndex: the ten cells around a Square along one line, two bits each.
//
// Bit layout, most significant first: s-5d (bits 19-18), s-4d, s-3d, s-2d, s-d (11-10),
// s+d (9-8), s+2d, s+3d, s+4d, s+5d (1-0). Codes: 00 empty, 11 the mover's stone, 10 the
// opponent's stone, 01 off the board. The centre cell is not part of the index.
//
// The tables are written from the mover's point of view. Black's index is used as read; White's is
// colour-normalised: in every field the low bit is replaced by the exclusive or of both bits, so
// 11 and 10 swap while 00 and 01 stay.
#ifndef OLVAR_ENGINE_LINE_INDEX_H
#define OLVAR_ENGINE_LINE_INDEX_H

#include <cstdint>

namespace olvar {

constexpr uint32_t kLineIndexCount = 1u << 20;
constexpr uint32_t kHighBitsOfFields = 0xAAAAAu;

// Bit position of the field of the cell at offset k (-5..-1, 1..5) from the centre.
constexpr int FieldShift(int k) {
  return k < 0 ? 8 - 2 * k : 2 * (5 - k);
}

// Builds the LineIndex of s along step d from a board whose cell of Square 0 is `cells`.
// The board must be readable from s - 5d to s + 5d (the engine's boards carry padding for this).
inline uint32_t BuildLineIndex(const uint8_t* cells, int s, int d) {
  return (uint32_t(cells[s - 5 * d] & 3) << 18) | (uint32_t(cells[s - 4 * d] & 3) << 16) |
         (uint32_t(cells[s - 3 * d] & 3) << 14) | (uint32_t(cells[s - 2 * d] & 3) << 12) |
         (uint32_t(cells[s - d] & 3) << 10) | (uint32_t(cells[s + d] & 3) << 8) |
         (uint32_t(cells[s + 2 * d] & 3) << 6) | (uint32_t(cells[s + 3 * d] & 3) << 4) |
         (uint32_t(cells[s + 4 * d] & 3) << 2) | uint32_t(cells[s + 5 * d] & 3);
}

// Exchanges the mover's and the opponent's stones in every field (11 <-> 10).
constexpr uint32_t NormaliseColour(uint32_t index) {
  return index ^ ((index & kHighBitsOfFields) >> 1);
}

}  // namespace olvar

#endif  // OLVAR_ENGINE_LINE_INDEX_H
