// Line entries: the pattern tables rearranged, when they are loaded, for the inner loop of move
// making. For every LineIndex one 32-bit entry gathers what a stone's line needs from the tables of
// its colour, so that one read replaces the ValueTable read, the ShapeTable read and the up to ten
// ShapeTable reads of the threat scan.
//
// Entry layout (uint32_t, one per LineIndex, indexed like the tables):
//   bits 0-7    the ValueTable entry
//   bits 8-15   the ShapeTable entry (ShapeClass)
//   bits 16-31  the number of the line's scan word in ScanWords, or kNoScanWord when the line
//               gets no threat scan by its ShapeClass (0, 0x80, 0xA0 and 0xC0 up) or when the
//               dictionary is full; move making then builds the word from the ShapeTable itself.
//
// Scan word layout (20 bits): what the threat scan does with each of the ten cells of the line,
// two bits per cell in the order of the scan: s+d .. s+5d in bits 1-0 .. 9-8, then s-d .. s-5d in
// bits 11-10 .. 19-18. Each code is the list the cell joins (its ShapeClass with an own stone on
// it decides): 0 none, 1 ThreeList (a three class: below 0x80 with bit 0x20 or 0x40), 2 FourList
// (0x80 and up but 0xA0), 3 OpenFourList (0xA0). A cell the scan never reaches from the line's own
// cells holds 0: on each side the scan passes own stones and ends at the first opponent or
// off-board cell, so only empty cells up to that point can hold a code.
//
// The three combinations of tables in use (Renju Black DICT1 + DICT4, Renju White DICT2 + DICT5,
// Gomoku DICT3 + DICT5) each get their own entries; the scan words are shared.
#ifndef OLVAR_ENGINE_LINE_ENTRIES_H
#define OLVAR_ENGINE_LINE_ENTRIES_H

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/shape_class.h"

namespace olvar {

constexpr uint32_t kNoScanWord = 0xFFFF;
constexpr int kLineEntrySets = 3;
enum LineEntrySet : int { kRenjuBlackEntries = 0, kRenjuWhiteEntries = 1, kGomokuEntries = 2 };

// The cells the threat scan visits from the LineIndex `index`, one bit per cell in the order of
// the scan word (bit i for the cell of bits 2i+1..2i): on each side the empty cells reached over
// own stones before the first opponent or off-board cell.
uint32_t ScanReach(uint32_t index);

// The scan word of the LineIndex `index` with the cells of `reach` (a ScanReach result) from the
// ShapeTable `shape`: each reached cell's code comes from shape[index with an own stone on it].
uint32_t BuildScanWord(const uint8_t* shape, uint32_t index, uint32_t reach);

// True when move making scans a line of ShapeClass q for threats.
constexpr bool IsScannedClass(uint8_t q) {
  return q != 0 && q < kFiveClass && q != kFourClass && q != kOpenFourClass;
}

// Entries of the three table combinations and their shared scan words.
struct LineEntries {
  std::unique_ptr<uint32_t[]> Sets[kLineEntrySets];
  std::vector<uint32_t> ScanWords;
};

// Builds the line entries from the five pattern tables (DICT1..DICT5 in `patternTables`). Returns
// null when memory cannot be had.
std::unique_ptr<LineEntries> BuildLineEntries(const uint8_t* const patternTables[5]);

}  // namespace olvar

#endif  // OLVAR_ENGINE_LINE_ENTRIES_H
