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
    case 0x02:
    case 0x03:
    case 0x04:
      return 2;
    case 0x10:
      return 3;
    case 0x12:
      return 5;
    case 0x14:
      return 6;
    case 0x18:
      return 3;
    case 0x30:
      return 12;
    case 0x32:
      return 18;
    case 0x50:
      return 16;
    case 0x80:
      return 18;
    case 0x90:
      return 43;
    case 0xA0:
      return 40;
    case 0xC0:
      return 70;
    default:
      return 0;
  }
}

// Weight of an empty cell counting only the four-level classes (a four, an open four, a five).
int FourLevelWeight(uint8_t shape_class) {
  return shape_class >= 0x80 ? PointWeight(shape_class) : 0;
}

// The mover's point potential of a line: the weights of all its empty cells except `skip`.
int Potential(const Table& shapes, const Cells& cells, int (*weight)(uint8_t), int skip = 99) {
  int sum = 0;
  for (int p = -5; p <= 5; ++p) {
    if (p != skip && cells[p + 5] == kEmptyCell) sum += weight(ClassAt(shapes, cells, p));
  }
  return sum;
}

// Number of empty cells other than the centre where a mover's stone would make `shape_class`.
int CellsMaking(const Table& shapes, const Cells& cells, uint8_t shape_class) {
  int count = 0;
  for (int p = -5; p <= 5; ++p) {
    if (p != 0 && cells[p + 5] == kEmptyCell && ClassAt(shapes, cells, p) == shape_class) ++count;
  }
  return count;
}

// True when the own stones beside the empty centre already hold a run of five or more.
bool HoldsFiveAlready(const Cells& cells) {
  for (int side : {-1, 1}) {
    int run = 0;
    for (int k = side; k >= -5 && k <= 5 && cells[k + 5] == kOwnCell; k += side) ++run;
    if (run >= 5) return true;
  }
  return false;
}

// The value of the mover's stone in a line holding no opponent stones: the change of the point
// potential, with terms of their own for a made four or five, since a made threat is worth more
// than the cells it leaves.
int OwnPartUnbounded(const Table& shapes, uint32_t line) {
  const Cells with_stone = CellsOf(line, kOwnCell);
  const Cells without_stone = CellsOf(line, kEmptyCell);
  const uint8_t made = shapes[line];
  const int change =
      Potential(shapes, with_stone, PointWeight) - Potential(shapes, without_stone, PointWeight);
  switch (made) {
    case 0xE0:
      // A foul spoils the line whatever else it holds.
      return -255;
    case 0xC0:
      if (HoldsFiveAlready(without_stone)) return kNeutral;
      // A five is worth what the line did not already threaten: little when another cell
      // already completed five, less when the line could already become an open four.
      if (CellsMaking(shapes, without_stone, 0xC0) > 0) return kNeutral + 32;
      return kNeutral + 220 - 50 * CellsMaking(shapes, without_stone, 0xA0);
    case 0xA0:
      return kNeutral + change + 108;
    case 0x90:
      return kNeutral + change + 2;
    case 0x80:
      return kNeutral + change - 20;
    default:
      return kNeutral + change;
  }
}

// Under the free rule nothing the mover adds can spoil its own line, so its own part never falls
// more than five points below neutral; under the Renju-Black rule it can fall to nothing.
int OwnPart(const Table& shapes, LineRule rule, uint32_t line) {
  const int value = OwnPartUnbounded(shapes, line);
  return rule == LineRule::Free ? std::max(value, kNeutral - 5) : value;
}

// The value of taking the centre from the opponent in a line holding no other mover's stones.
// `line` is seen from the opponent's side: its own stones are the opponent's. It is the loss of
// the opponent's point potential on the other cells plus a term for the threat the opponent
// would have made on the centre itself.
int BlockPart(const Table& shapes, uint32_t line, int base) {
  const Cells before = CellsOf(line, kEmptyCell);
  const Cells after = CellsOf(line, kOffBoardCell);
  const uint8_t threat = shapes[line];
  switch (threat) {
    case 0xE0:
      return base;
    case 0xC0:
      return base + (CellsMaking(shapes, before, 0xC0) > 0 ? 188 : 100);
    default:
      break;
  }
  int (*weight)(uint8_t) = threat >= 0x80 ? FourLevelWeight : PointWeight;
  const int cut = Potential(shapes, before, weight, 0) - Potential(shapes, after, weight);
  switch (threat) {
    case 0xA0:
      return base + cut + 30;
    case 0x80:
    case 0x90:
      return base + cut + 32;
    case 0x50:
      return base + cut + 14;
    default:
      return base + cut;
  }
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
  const Table opponent_shapes = opponent == own ? own_shapes : GenerateShapeTable(opponent);
  const Table& free_shapes = own == LineRule::Free ? own_shapes : opponent_shapes;

  // One-sided parts, filled for the cut lines that hold stones of one side only.
  std::vector<int16_t> own_part(kLineIndexCount, 0), block_part(kLineIndexCount, 0),
      base_part(kLineIndexCount, 0);
  for (uint32_t index = 0; index < kLineIndexCount; ++index) {
    bool has_opponent = false;
    for (int k : kCellOffsets) has_opponent |= CellAt(index, k) == kOpponentCell;
    if (has_opponent || CutBeyondOffBoard(index) != index) continue;
    own_part[index] = int16_t(OwnPart(own_shapes, own, index));
    const uint32_t empty_only = OffBoardInsteadOf(index, kOwnCell);
    base_part[index] = int16_t(BasePart(free_shapes, empty_only));
  }
  for (uint32_t index = 0; index < kLineIndexCount; ++index) {
    bool has_opponent = false;
    for (int k : kCellOffsets) has_opponent |= CellAt(index, k) == kOpponentCell;
    if (has_opponent || CutBeyondOffBoard(index) != index) continue;
    block_part[index] =
        int16_t(BlockPart(opponent_shapes, index, base_part[OffBoardInsteadOf(index, kOwnCell)]));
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
