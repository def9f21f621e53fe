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

// The default weight of a cell in the mover's potential: the point weights, with round values
// for the four-level classes that no measured line fixes more closely.
int DefaultWeight(uint8_t shape_class) {
  switch (shape_class) {
    case 0x80:
      return 20;
    case 0x90:
      return 40;
    case 0xA0:
      return 45;
    case 0xC0:
      return 70;
    case 0xE0:
      return 0;
    default:
      return PointWeight(shape_class);
  }
}

// What one empty cell adds to the mover's potential when the move changes its class from
// `before` to `after` and a four-level class takes part. A four or five cell is not a point of
// a sum like the smaller shapes: what it is worth depends on what it was, so the measured
// transitions have values of their own. Under the Renju-Black rule a four or five cell that
// the move turns into nothing or into a six is a heavy loss.
int FourLevelTransition(LineRule rule, uint8_t before, uint8_t after) {
  struct Transition {
    uint8_t before, after;
    int16_t value;
  };
  static constexpr Transition kFree[] = {{0x10, 0x80, 39}, {0x12, 0x80, 11}, {0x12, 0x90, 38},
                                         {0x30, 0x80, 22}, {0x30, 0xA0, 4},  {0x50, 0xA0, 8},
                                         {0x80, 0x80, 0},  {0x80, 0xC0, 70}, {0x90, 0xC0, 50},
                                         {0xA0, 0xC0, 30}, {0xC0, 0xC0, 0}};
  static constexpr Transition kRenjuBlack[] = {
      {0x10, 0x80, 19},  {0x10, 0x90, 9},  {0x12, 0x90, 16},  {0x30, 0x80, 20},
      {0x30, 0xA0, 20},  {0x50, 0xA0, 20}, {0x80, 0x00, -60}, {0x80, 0xC0, 47},
      {0x80, 0xE0, -60}, {0x90, 0xC0, 50}, {0xA0, 0xC0, 75},  {0xC0, 0xE0, -150}};
  if (rule == LineRule::Free) {
    for (const Transition& t : kFree) {
      if (t.before == before && t.after == after) return t.value;
    }
  } else {
    for (const Transition& t : kRenjuBlack) {
      if (t.before == before && t.after == after) return t.value;
    }
  }
  return DefaultWeight(after) - DefaultWeight(before);
}

// The term of the class the move makes on the centre. Below the four level it is minus the
// point weight (the centre leaves the potential); a made four or open four has a value of its
// own, since it forces the opponent's reply. Under the Renju-Black rule a blocked three on the
// centre costs one point more than its weight.
int MadeClassTerm(LineRule rule, uint8_t made) {
  const bool free = rule == LineRule::Free;
  switch (made) {
    case 0x80:
      return free ? -59 : 3;
    case 0x90:
      return free ? -38 : 12;
    case 0xA0:
      return free ? 29 : 106;
    case 0x10:
      return free ? -3 : -4;
    default:
      return -PointWeight(made);
  }
}

// The value of completing five. It is what the line did not already threaten: little when the
// line already held an open four (another five cell; under the Renju-Black rule only the other
// end of a straight four counts, since two fours in one line were never both playable), more
// when the opponent's stone on the centre would still leave a four, most when it would leave
// nothing. Under the Renju-Black rule each own stone beside the five is lost: it can only make
// six.
int FiveValue(const Table& shapes, LineRule rule, const Cells& with_stone,
              const Cells& without_stone) {
  bool open_four = false, other_five_cell = false;
  for (int p = -5; p <= 5; ++p) {
    if (p == 0 || without_stone[p + 5] != kEmptyCell) continue;
    if (ClassAt(shapes, without_stone, p) != 0xC0) continue;
    other_five_cell = true;
    open_four |= rule == LineRule::Free || p == -5 || p == 5;
  }
  if (open_four) return kNeutral + 32;
  if (other_five_cell) return 255;
  Cells blocked = without_stone;
  blocked[5] = kOpponentCell;
  bool rest = false;
  for (int p = -5; p <= 5; ++p) {
    if (blocked[p + 5] != kEmptyCell) continue;
    const uint8_t c = ClassAt(shapes, blocked, p);
    rest |= c >= 0x80 && c != 0xE0;
  }
  if (!rest) return 255;
  int value = kNeutral + 170;
  if (rule == LineRule::RenjuBlack) {
    int lo = 0, hi = 0;
    while (lo > -5 && with_stone[lo - 1 + 5] == kOwnCell) --lo;
    while (hi < 5 && with_stone[hi + 1 + 5] == kOwnCell) ++hi;
    for (int k = -5; k <= 5; ++k) {
      if ((k < lo || k > hi) && with_stone[k + 5] == kOwnCell) value -= 3;
    }
  }
  return value;
}

// The value of the mover's stone in a line holding no opponent stones: 40 plus the change of
// the mover's point potential over the other empty cells plus the term of the class made on the
// centre. When the move makes a four or an open four the opponent must answer it, so only the
// cells at the four level count. Under the Renju-Black rule a cell that would make a three with
// two open threes under the free rule, but only a three because the rest could only become six,
// keeps one point more than its class weight.
int OwnPartUnbounded(const Table& shapes, const Table& free_shapes, LineRule rule, uint32_t line) {
  const Cells with_stone = CellsOf(line, kOwnCell);
  const Cells without_stone = CellsOf(line, kEmptyCell);
  const uint8_t made = shapes[line];
  if (made == 0xE0) return -255;  // a foul spoils the line whatever else it holds
  if (made == 0xC0) {
    if (HoldsFiveAlready(without_stone)) return kNeutral;
    return FiveValue(shapes, rule, with_stone, without_stone);
  }
  int value = kNeutral + MadeClassTerm(rule, made);
  for (int p = -5; p <= 5; ++p) {
    if (p == 0 || without_stone[p + 5] != kEmptyCell) continue;
    const uint8_t before = ClassAt(shapes, without_stone, p);
    const uint8_t after = ClassAt(shapes, with_stone, p);
    if (before >= 0x80 || after >= 0x80) {
      value += FourLevelTransition(rule, before, after);
    } else if (made < 0x80) {
      value += PointWeight(after) - PointWeight(before);
      if (rule == LineRule::RenjuBlack) {
        value += (after == 0x30 && ClassAt(free_shapes, with_stone, p) == 0x32) -
                 (before == 0x30 && ClassAt(free_shapes, without_stone, p) == 0x32);
      }
    }
  }
  return value;
}

// Under the free rule nothing the mover adds can spoil its own line, so its own part never falls
// more than five points below neutral; under the Renju-Black rule it can fall to nothing.
int OwnPart(const Table& shapes, const Table& free_shapes, LineRule rule, uint32_t line) {
  const int value = OwnPartUnbounded(shapes, free_shapes, rule, line);
  return rule == LineRule::Free ? std::max(value, kNeutral - 5) : value;
}

// Length of the run of own stones through the centre, the centre counted as own.
int RunThroughCentre(const Cells& cells) {
  int run = 1;
  for (int k = 1; k <= 5 && cells[k + 5] == kOwnCell; ++k) ++run;
  for (int k = -1; k >= -5 && cells[k + 5] == kOwnCell; --k) ++run;
  return run;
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
      // A five already threatened elsewhere is worth more to cut; a six somewhat less.
      if (CellsMaking(shapes, before, 0xC0) > 0) return base + 188;
      return base + (RunThroughCentre(before) >= 6 ? 91 : 100);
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
    own_part[index] = int16_t(OwnPart(own_shapes, free_shapes, own, index));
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
