// The ValueTables: what the mover's new stone on the centre is worth in one line, composed of a
// part for the mover's own shapes, a part for the opponent's shapes it cuts, and a base.
#include <algorithm>
#include <array>

#include "tools/tablegen/line_fields.h"
#include "tools/tablegen/tablegen.h"

namespace olvar::tablegen {
namespace {

constexpr int kNeutral = 40;

// The eleven cells -5..+5 of a line (index k + 5), centre included.
using Cells = std::array<uint32_t, 11>;

Cells CellsOf(uint32_t index, uint32_t centre) {
  Cells cells{};
  for (int k : kCellOffsets) cells[k + 5] = CellAt(index, k);
  cells[5] = centre;
  return cells;
}

// The ShapeClass of the mover's stone on cell p (which must be empty), read in the eleven cells
// centred on p; cells outside the line count as off the board.
uint8_t ClassAt(const Table& shapes, const Cells& cells, int p) {
  uint32_t window = 0;
  for (int k : kCellOffsets) {
    const int q = p + k;
    window = WithCell(window, k, q < -5 || q > 5 ? kOffBoardCell : cells[q + 5]);
  }
  return shapes[window];
}

// Weight of an empty cell by the class a mover's stone there would make.
int PointWeight(uint8_t shape_class) {
  switch (shape_class) {
    case 0x02: case 0x03: case 0x04: return 2;
    case 0x10: return 3;
    case 0x12: return 5;
    case 0x14: return 6;
    case 0x18: return 3;
    case 0x30: return 12;
    case 0x32: return 18;
    case 0x50: return 16;
    case 0x80: return 18;
    case 0x90: return 43;
    case 0xA0: return 40;
    case 0xC0: return 70;
    default: return 0;
  }
}

// The mover's point potential of a line: the weights of all its empty cells.
int Potential(const Table& shapes, const Cells& cells) {
  int sum = 0;
  for (int p = -5; p <= 5; ++p) {
    if (cells[p + 5] == kEmptyCell) sum += PointWeight(ClassAt(shapes, cells, p));
  }
  return sum;
}

// The value of the mover's stone in a line holding no opponent stones.
int OwnPart(const Table& shapes, uint32_t line) {
  const Cells with_stone = CellsOf(line, kOwnCell);
  const Cells without_stone = CellsOf(line, kEmptyCell);
  int made = 0;
  switch (shapes[line]) {
    case 0xC0: made = 100; break;
    case 0xA0: made = 40; break;
    case 0x80: case 0x90: made = 10; break;
    case 0xE0: made = -60; break;
    default: break;
  }
  return kNeutral + Potential(shapes, with_stone) - Potential(shapes, without_stone) + made;
}

// The value of taking the centre from the opponent in a line holding no other mover's stones.
// `line` is seen from the opponent's side: its own stones are the opponent's.
int BlockPart(const Table& shapes, uint32_t line, int base) {
  Cells before = CellsOf(line, kEmptyCell);
  Cells after = CellsOf(line, kOffBoardCell);
  int cut = 0;
  for (int p = -5; p <= 5; ++p) {
    if (p == 0 || before[p + 5] != kEmptyCell) continue;
    cut += PointWeight(ClassAt(shapes, before, p)) - PointWeight(ClassAt(shapes, after, p));
  }
  int threat = 0;
  switch (shapes[line]) {
    case 0xC0: threat = 100; break;
    case 0xA0: threat = 30; break;
    case 0x80: case 0x90: threat = 10; break;
    default: break;
  }
  return base + cut + threat;
}

// Base of a line of empty and off-board cells only: 40 plus 2 for each cell that would make a two.
int BasePart(const Table& free_shapes, uint32_t line) {
  const Cells cells = CellsOf(line, kOwnCell);
  int base = kNeutral;
  for (int p = -5; p <= 5; ++p) {
    if (cells[p + 5] != kEmptyCell) continue;
    const uint8_t c = ClassAt(free_shapes, cells, p);
    if (c >= 0x02 && c <= 0x04) base += 2;
  }
  return base;
}

// The line with every cell of the code `from` replaced by an off-board cell.
uint32_t OffBoardInsteadOf(uint32_t index, uint32_t from) {
  for (int k : kCellOffsets) {
    if (CellAt(index, k) == from) index = WithCell(index, k, kOffBoardCell);
  }
  return CutBeyondOffBoard(index);
}

}  // namespace

Table GenerateValueTable(LineRule own, LineRule opponent) {
  const Table own_shapes = GenerateShapeTable(own);
  const Table opponent_shapes =
      opponent == own ? own_shapes : GenerateShapeTable(opponent);
  const Table& free_shapes = own == LineRule::Free ? own_shapes : opponent_shapes;

  // One-sided parts, filled for the cut lines that hold stones of one side only.
  std::vector<int16_t> own_part(kLineIndexCount, 0), block_part(kLineIndexCount, 0),
      base_part(kLineIndexCount, 0);
  for (uint32_t index = 0; index < kLineIndexCount; ++index) {
    bool has_opponent = false;
    for (int k : kCellOffsets) has_opponent |= CellAt(index, k) == kOpponentCell;
    if (has_opponent || CutBeyondOffBoard(index) != index) continue;
    own_part[index] = int16_t(OwnPart(own_shapes, index));
    const uint32_t empty_only = OffBoardInsteadOf(index, kOwnCell);
    base_part[index] = int16_t(BasePart(free_shapes, empty_only));
  }
  for (uint32_t index = 0; index < kLineIndexCount; ++index) {
    bool has_opponent = false;
    for (int k : kCellOffsets) has_opponent |= CellAt(index, k) == kOpponentCell;
    if (has_opponent || CutBeyondOffBoard(index) != index) continue;
    block_part[index] = int16_t(
        BlockPart(opponent_shapes, index, base_part[OffBoardInsteadOf(index, kOwnCell)]));
  }

  Table table(kLineIndexCount);
  for (uint32_t index = 0; index < kLineIndexCount; ++index) {
    const uint32_t own_line = OffBoardInsteadOf(index, kOpponentCell);
    const uint32_t opponent_line = NormaliseColour(OffBoardInsteadOf(index, kOwnCell));
    const uint32_t empty_line = OffBoardInsteadOf(own_line, kOwnCell);
    const int value = own_part[own_line] + block_part[opponent_line] - base_part[empty_line];
    table[index] = uint8_t(std::clamp(value, 0, 255));
  }
  return table;
}

}  // namespace olvar::tablegen
