// Cell-level access to a LineIndex for the table generator: reading and writing one cell,
// cutting a line at its first off-board cell on each side, and mirroring it.
// Cells are addressed by their offset k from the centre, -5..-1 and 1..5.
#ifndef OLVAR_TOOLS_TABLEGEN_LINE_FIELDS_H
#define OLVAR_TOOLS_TABLEGEN_LINE_FIELDS_H

#include <cstdint>

#include "engine/line_index.h"

namespace olvar::tablegen {

// Two-bit cell codes, from the mover's point of view.
constexpr uint32_t kEmptyCell = 0;
constexpr uint32_t kOffBoardCell = 1;
constexpr uint32_t kOpponentCell = 2;
constexpr uint32_t kOwnCell = 3;

// The ten cell offsets in index order, from -5 to +5 without the centre.
constexpr int kCellOffsets[10] = {-5, -4, -3, -2, -1, 1, 2, 3, 4, 5};

// The code of the cell at offset k.
constexpr uint32_t CellAt(uint32_t index, int k) {
  return (index >> FieldShift(k)) & 3u;
}

// The index with the cell at offset k set to `code`.
constexpr uint32_t WithCell(uint32_t index, int k, uint32_t code) {
  return (index & ~(3u << FieldShift(k))) | (code << FieldShift(k));
}

// The index with every cell beyond the first off-board cell on each side made off-board too.
// No table entry depends on those cells, so every generator works on the cut line.
constexpr uint32_t CutBeyondOffBoard(uint32_t index) {
  for (int side = -1; side <= 1; side += 2) {
    bool cut = false;
    for (int distance = 1; distance <= 5; ++distance) {
      const int k = side * distance;
      if (cut) index = WithCell(index, k, kOffBoardCell);
      if (CellAt(index, k) == kOffBoardCell) cut = true;
    }
  }
  return index;
}

// The same line read the other way round (cell -k exchanged with +k).
constexpr uint32_t MirrorLine(uint32_t index) {
  uint32_t mirrored = 0;
  for (int k : kCellOffsets) mirrored = WithCell(mirrored, -k, CellAt(index, k));
  return mirrored;
}

}  // namespace olvar::tablegen

#endif  // OLVAR_TOOLS_TABLEGEN_LINE_FIELDS_H
