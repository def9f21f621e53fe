// Move making and threat bookkeeping: stones on SearchBoard (and, through MakeMove, GameBoard),
// their exact undo, and the open-four test.
//
// Black and White share one routine per operation, instantiated for each colour. They differ
// only in the stone code, the tables, the marks and lists, the sign of the Score change and the
// colour normalisation of the LineIndex (engine/line_index.h); White never gets DoubleThree or
// DoubleFour.
//
// Making a stone s, number n = Ply, of colour c:
//   1. PlyMove[n], SavedScore[n], SavedDepthLimit[n], SavedQuietLimit[n] record the state before.
//   2. Occupied is set in both mark arrays at s and the stone goes onto SearchBoard.
//   3. SavedListEnd[0..4][n] record the fill counts of c's five lists (Near, Three, Four,
//      OpenFour, Five).
//   4. The directions are visited in the order 32, 1, 33, 31. In each, the LineIndex of s gives
//      Score += value - 40 (White: -=) and the line's ShapeClass q:
//      - q >= 0xC0: Five (exactly 0xC0) or Overline; nothing else in this line.
//      - 0x80 <= q < 0xC0: Four, or OpenFour for 0xA0. The five cells are found forward, then
//        backward: walk over own stones to the first other cell t; when t is neither occupied nor
//        already InFive and an own stone there makes exactly 0xC0, t goes onto FiveList and the
//        index gets an opponent stone on t for the rest of this direction. 0xA0 ends the line
//        here (no near points), 0x80 skips the threat scan, anything else is scanned.
//      - Threat scan: q & 0x60 counts a three (OpenThree). Forward, then backward: from s over own
//        stones to distance 5, ending at the first opponent or off-board cell of the board (the
//        five cell just listed stays empty here); every empty cell t is looked up in the changed
//        index with an own stone on it (e): a three class (e < 0x80, e & 0x60) goes onto
//        ThreeList unless t has any of InThree..InFive; 0xA0 onto OpenFourList unless InOpenFour
//        or InFive; any other e >= 0x80 onto FourList unless InFour, InOpenFour or InFive.
//      - Near points, while c's NearBudget >= 0: s+d, s+2d, s-d, s-2d, each pushed onto NearList
//        when its whole mark byte is 0.
//      Every push sets the list's mark bit, so a Square stands at most once in each list, and the
//      order of pushes above fixes the order of every list.
//   5. Black under Renju adds DoubleFour for more than one four (open fours included) and
//      DoubleThree for more than one three.
//   6. PlyFlags[n] = the flags; a Four or OpenFour raises QuietLimit and DepthLimit by one.
//   7. Ply = n + 1.
//
// Undoing stone n = Ply - 1 restores Score, DepthLimit and QuietLimit, truncates c's lists in the
// order Five, OpenFour, Four, Three, Near back to SavedListEnd (clearing each removed Square's
// mark bit), clears Occupied at s in both mark arrays, empties s on SearchBoard and sets Ply = n.
// NearBudget and PlyFlags[n] are left alone: NearBudget's owners save and restore it.
#include <cassert>

#include "engine/engine.h"
#include "engine/line_index.h"

namespace olvar {
namespace {

constexpr uint8_t kThreeBits = 0x60;
constexpr uint8_t kAboveNear = kInThree | kInFour | kInOpenFour | kInFive;  // 0x1E
constexpr uint8_t kFourOrAbove = kInFour | kInOpenFour | kInFive;           // 0x1C
constexpr uint8_t kOpenFourOrFive = kInOpenFour | kInFive;                  // 0x18

// BuildLineIndex (engine/line_index.h) for a step known at compile time. Every CellCode repeats
// its two-bit code in all four bit pairs, so each cell's field is cut straight out of its byte
// at the place it takes within its byte of the index: s-5d and s-4d fill bits 19-16, s-3d .. s+d
// bits 15-8 and s+2d .. s+5d bits 7-0.
template <int D>
inline uint32_t LineIndexAlong(const uint8_t* cells, Square s) {
  const uint8_t* c = cells + s;
  const uint32_t high = (c[-5 * D] & 0x0Cu) | (c[-4 * D] & 0x03u);
  const uint32_t middle =
      (c[-3 * D] & 0xC0u) | (c[-2 * D] & 0x30u) | (c[-D] & 0x0Cu) | (c[D] & 0x03u);
  const uint32_t low =
      (c[2 * D] & 0xC0u) | (c[3 * D] & 0x30u) | (c[4 * D] & 0x0Cu) | (c[5 * D] & 0x03u);
  const uint32_t index = (high << 16) | (middle << 8) | low;
  assert(index == BuildLineIndex(cells, s, D));
  return index;
}

// What differs between the colours, resolved at compile time.
template <int C>
struct Side {
  static constexpr bool kIsBlack = C == kBlackSide;
  static constexpr uint8_t kStone = kIsBlack ? kBlack : kWhite;
  static constexpr int kFirstList = C * kListKinds;

  static const uint8_t* ValueTable(const Engine& e) {
    return kIsBlack ? e.BlackValueTable : e.WhiteValueTable;
  }
  static const uint8_t* ShapeTable(const Engine& e) {
    return kIsBlack ? e.BlackShapeTable : e.WhiteShapeTable;
  }
  static uint8_t* Marks(Engine& e) { return kIsBlack ? e.BlackMarks.data() : e.WhiteMarks.data(); }
  // The LineIndex of s along D from the mover's point of view.
  template <int D>
  static uint32_t Index(const uint8_t* cells, Square s) {
    const uint32_t index = LineIndexAlong<D>(cells, s);
    return kIsBlack ? index : NormaliseColour(index);
  }
};

// Bit position of the field of the cell k steps (1..5) from the centre, forward or backward.
template <bool kForward>
constexpr uint32_t Shift(int k) {
  return kForward ? uint32_t(10 - 2 * k) : uint32_t(8 + 2 * k);
}

// Looks for the five cell on one side of s (see the file comment); lists it and returns the index
// with an opponent stone on it, or returns the index unchanged.
template <int C, int D, bool kForward>
inline uint32_t ListFiveCell(const uint8_t* cells, const uint8_t* shape, uint8_t* marks,
                             PointList& fiveList, Square s, uint32_t index) {
  constexpr int step = kForward ? D : -D;
  int k = 1;
  Square t = s + step;
  while (cells[t] == Side<C>::kStone && k < 5) {
    ++k;
    t += step;
  }
  // Stones and off-board cells (marks 0xFF) both carry Occupied.
  if ((marks[t] & (kOccupied | kInFive)) != 0) return index;
  const uint32_t shift = Shift<kForward>(k);
  if (shape[index | (3u << shift)] != 0xC0) return index;
  marks[t] |= kInFive;
  fiveList.Push(t);
  return index | (2u << shift);
}

// Pushes t onto `list` when `push` is set, without a branch: the slot after the last entry is
// always free, since a list never holds more than the 225 board Squares.
inline void PushIf(PointList& list, Square t, bool push) {
  list.Entries[list.Count] = t;
  list.Count += push;
}

// What the threat scan does with a cell whose ShapeClass with an own stone on it is e: the list
// and mark bit it joins, and the mark bits that keep it out (kNoAction: it joins nothing).
struct ScanAction {
  uint8_t Mark;
  uint8_t List;
  uint16_t Blockers;
};
constexpr uint16_t kNoAction = 0x100;

constexpr ScanAction ScanActionOf(int e) {
  if (e < 0x80 && (e & kThreeBits) != 0) return {kInThree, kThreeList, kAboveNear};
  if (e == 0xA0) return {kInOpenFour, kOpenFourList, kOpenFourOrFive};
  if (e >= 0x80) return {kInFour, kFourList, kFourOrAbove};
  return {0, kThreeList, kNoAction};
}

struct ScanActionTable {
  ScanAction Entries[256];
  constexpr ScanActionTable() : Entries() {
    for (int e = 0; e < 256; ++e) Entries[e] = ScanActionOf(e);
  }
  constexpr const ScanAction& operator[](int e) const { return Entries[e]; }
};
constexpr ScanActionTable kScanActions;

// The cells the threat scan visits on one side of s, from the five fields of that side of the
// LineIndex: bit k - 1 is set for the empty cell k steps away when only own stones lie between
// it and s (the first opponent or off-board cell ends the side). Forward fields are the low ten
// bits of the index, s + d highest; backward fields the high ten bits, s - d lowest.
struct ScanMasks {
  uint8_t Forward[1024];
  uint8_t Backward[1024];
  constexpr ScanMasks() : Forward(), Backward() {
    for (int half = 0; half < 1024; ++half) {
      for (int k = 1; k <= 5; ++k) {
        const int code = (half >> (2 * (5 - k))) & 3;
        if (code == 3) continue;
        if (code != 0) break;
        Forward[half] |= uint8_t(1u << (k - 1));
      }
      for (int k = 1; k <= 5; ++k) {
        const int code = (half >> (2 * (k - 1))) & 3;
        if (code == 3) continue;
        if (code != 0) break;
        Backward[half] |= uint8_t(1u << (k - 1));
      }
    }
  }
};
constexpr ScanMasks kScanMasks;

// The cells of the threat scan in order, with their ShapeClasses once an own stone is added.
struct ScanCells {
  Square Points[10];
  uint8_t Classes[10];
  int Count = 0;
};

// Adds the cells of one side of the scan, by increasing distance. `mask` comes from the board's
// own index; the lookups use `index`, which may have an opponent stone on a five cell listed by
// this stone. An own stone is added with OR, which keeps such a cell inside the table.
template <int D, bool kForward>
inline void CollectScanCells(const uint8_t* shape, Square s, uint32_t index, uint32_t mask,
                             ScanCells& scan) {
  constexpr int step = kForward ? D : -D;
  while (mask != 0) {
    const int k = __builtin_ctz(mask) + 1;
    mask &= mask - 1;
    scan.Points[scan.Count] = s + k * step;
    scan.Classes[scan.Count] = shape[index | (3u << Shift<kForward>(k))];
    ++scan.Count;
  }
}

// Lists the empty cells on both sides of s (forward first, each by increasing distance) where a
// further own stone would make a three, a four or an open four in this line. The table reads are
// all issued before the lists change, so that their cache misses overlap.
template <int D>
inline void ScanThreats(const uint8_t* shape, uint8_t* marks, PointList* lists, Square s,
                        uint32_t boardIndex, uint32_t index) {
  ScanCells scan;
  CollectScanCells<D, true>(shape, s, index, kScanMasks.Forward[boardIndex & 1023], scan);
  CollectScanCells<D, false>(shape, s, index, kScanMasks.Backward[boardIndex >> 10], scan);
  for (int i = 0; i < scan.Count; ++i) {
    const Square t = scan.Points[i];
    const ScanAction action = kScanActions[scan.Classes[i]];
    const uint8_t mark = marks[t];
    const bool push = ((mark | kNoAction) & action.Blockers) == 0;
    marks[t] = mark | (push ? action.Mark : 0);
    PushIf(lists[action.List], t, push);
  }
}

// Pushes t onto the near list when its mark byte is 0 (empty, on the board, in no list).
inline void AddNear(uint8_t* marks, PointList& nearList, Square t) {
  const uint8_t mark = marks[t];
  const bool add = mark == 0;
  marks[t] = mark | (add ? kInNear : 0);
  PushIf(nearList, t, add);
}

// One stone being made: what every line of it reads and gathers.
template <int C>
struct StoneMaking {
  const uint8_t* Cells;
  const uint8_t* Shape;
  uint8_t* Marks;
  PointList* Lists;
  Square S;
  bool AddNear;
  uint8_t Flags = 0;
  int FoursMade = 0;
  int ThreesMade = 0;

  // Flags, five cells, threat scan and near points of the line along step D, whose LineIndex is
  // `boardIndex` and ShapeClass q.
  template <int D>
  inline void Line(const uint32_t boardIndex, uint8_t q) {
    uint32_t index = boardIndex;
    if (q != 0) {
      if (q >= 0xC0) {
        Flags |= q == 0xC0 ? kFive : kOverline;
        return;
      }
      bool scan = true;
      if (q >= 0x80) {
        Flags |= q == 0xA0 ? kOpenFour : kFour;
        ++FoursMade;
        index = ListFiveCell<C, D, true>(Cells, Shape, Marks, Lists[kFiveList], S, index);
        index = ListFiveCell<C, D, false>(Cells, Shape, Marks, Lists[kFiveList], S, index);
        if (q == 0xA0) return;
        scan = q != 0x80;
      }
      if (scan) {
        if ((q & kThreeBits) != 0) {
          Flags |= kOpenThree;
          ++ThreesMade;
        }
        ScanThreats<D>(Shape, Marks, Lists, S, boardIndex, index);
      }
    }
    if (AddNear) {
      olvar::AddNear(Marks, Lists[kNearList], S + D);
      olvar::AddNear(Marks, Lists[kNearList], S + 2 * D);
      olvar::AddNear(Marks, Lists[kNearList], S - D);
      olvar::AddNear(Marks, Lists[kNearList], S - 2 * D);
    }
  }
};

template <int C>
uint8_t Play(Engine& e, Square s) {
  using S = Side<C>;
  assert(IsBoardSquare(s) && e.SearchBoard[s] == kEmpty && e.Ply < kBoardPoints);
  const int n = e.Ply;
  e.PlyMove[n] = s;
  e.SavedScore[n] = e.Score;
  e.SavedDepthLimit[n] = e.DepthLimit;
  e.SavedQuietLimit[n] = e.QuietLimit;

  e.BlackMarks[s] |= kOccupied;
  e.WhiteMarks[s] |= kOccupied;
  e.SearchBoard[s] = S::kStone;

  PointList* lists = &e.Lists[S::kFirstList];
  for (int k = 0; k < kListKinds; ++k) e.SavedListEnd[k][n] = lists[k].Count;

  const uint8_t* cells = e.SearchBoard.Cells();
  const uint8_t* value = S::ValueTable(e);
  const uint8_t* shape = S::ShapeTable(e);

  // All four lines are looked up before any is processed, so that the eight table reads overlap.
  const uint32_t down = S::template Index<32>(cells, s);
  const uint32_t right = S::template Index<1>(cells, s);
  const uint32_t downRight = S::template Index<33>(cells, s);
  const uint32_t downLeft = S::template Index<31>(cells, s);
  const int scoreChange =
      int(value[down]) + int(value[right]) + int(value[downRight]) + int(value[downLeft]) - 160;
  const uint8_t qDown = shape[down];
  const uint8_t qRight = shape[right];
  const uint8_t qDownRight = shape[downRight];
  const uint8_t qDownLeft = shape[downLeft];

  StoneMaking<C> making{cells, shape, S::Marks(e), lists, s, e.NearBudget[C] >= 0};
  making.template Line<32>(down, qDown);
  making.template Line<1>(right, qRight);
  making.template Line<33>(downRight, qDownRight);
  making.template Line<31>(downLeft, qDownLeft);

  uint8_t flags = making.Flags;
  e.Score += S::kIsBlack ? scoreChange : -scoreChange;
  if (S::kIsBlack && e.EngineRule != 0) {
    if (making.FoursMade > 1) flags |= kDoubleFour;
    if (making.ThreesMade > 1) flags |= kDoubleThree;
  }
  e.PlyFlags[n] = flags;
  if ((flags & (kFour | kOpenFour)) != 0) {
    ++e.QuietLimit;
    ++e.DepthLimit;
  }
  e.Ply = n + 1;
  return flags;
}

template <int C>
void Undo(Engine& e) {
  using S = Side<C>;
  assert(e.Ply > 0 && (e.Ply - 1) % 2 == C);
  const int n = e.Ply - 1;
  e.Score = e.SavedScore[n];
  e.DepthLimit = e.SavedDepthLimit[n];
  e.QuietLimit = e.SavedQuietLimit[n];

  uint8_t* marks = S::Marks(e);
  PointList* lists = &e.Lists[S::kFirstList];
  for (int k = kFiveList; k >= kNearList; --k) {
    PointList& list = lists[k];
    const int32_t end = e.SavedListEnd[k][n];
    const uint8_t keep = static_cast<uint8_t>(~(1u << k));
    while (list.Count > end) marks[list.Entries[--list.Count]] &= keep;
  }

  const Square s = e.PlyMove[n];
  e.BlackMarks[s] &= 0x1F;
  e.WhiteMarks[s] &= 0x1F;
  e.SearchBoard[s] = kEmpty;
  e.Ply = n;
}

// True when an own stone on the empty Square s makes one open four and nothing stronger: no line
// above 0xA0, at most one line above 0x80 and at most one three (a plain 0x80 four counts as
// neither).
template <int C>
bool CleanOpenFour(const Engine& e, Square s) {
  using S = Side<C>;
  const uint8_t* cells = e.SearchBoard.Cells();
  const uint8_t* shape = S::ShapeTable(e);
  const uint8_t classes[4] = {
      shape[S::template Index<32>(cells, s)], shape[S::template Index<1>(cells, s)],
      shape[S::template Index<33>(cells, s)], shape[S::template Index<31>(cells, s)]};
  int fours = 0;
  int threes = 0;
  bool openFour = false;
  for (const uint8_t q : classes) {
    if (q > 0x80) {
      ++fours;
      if (q > 0xA0) return false;
      if (q == 0xA0) openFour = true;
    } else if ((q & kThreeBits) != 0) {
      ++threes;
    }
  }
  return fours <= 1 && threes <= 1 && openFour;
}

}  // namespace

uint8_t Engine::MakeMove(Square s) {
  GameBoard[s] = (MoveCount & 1) != 0 ? kWhite : kBlack;
  ++MoveCount;
  NearBudget = {2, 2};
  PlayStone(s);
  return PlyFlags[MoveCount - 1];
}

void Engine::TakeBackMove() {
  --MoveCount;
  GameBoard[PlyMove[MoveCount]] = kEmpty;
  UndoStone();
}

uint8_t Engine::PlayStone(Square s) {
  return (Ply & 1) == 0 ? PlayBlack(s) : PlayWhite(s);
}

void Engine::UndoStone() {
  if ((Ply & 1) != 0) {
    UndoBlack();
  } else {
    UndoWhite();
  }
}

uint8_t Engine::PlayBlack(Square s) {
  return Play<kBlackSide>(*this, s);
}
uint8_t Engine::PlayWhite(Square s) {
  return Play<kWhiteSide>(*this, s);
}
void Engine::UndoBlack() {
  Undo<kBlackSide>(*this);
}
void Engine::UndoWhite() {
  Undo<kWhiteSide>(*this);
}
bool Engine::IsCleanOpenFourBlack(Square s) const {
  return CleanOpenFour<kBlackSide>(*this, s);
}
bool Engine::IsCleanOpenFourWhite(Square s) const {
  return CleanOpenFour<kWhiteSide>(*this, s);
}

}  // namespace olvar
