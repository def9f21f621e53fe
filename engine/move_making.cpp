// Move making and threat bookkeeping: stones on SearchBoard (and, through MakeMove, GameBoard),
// their exact undo, and the open-four test.
//
// The tables are read through the line entries (engine/line_entries.h): one read per line gives
// its value, its ShapeClass and the threat scan's verdict on each of its cells.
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
#include "engine/line_entries.h"
#include "engine/line_index.h"

namespace olvar {
namespace {

constexpr uint8_t kThreeBits = 0x60;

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

  static const uint32_t* LineEntries(const Engine& e) {
    return kIsBlack ? e.BlackLineEntries : e.WhiteLineEntries;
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

// A code of a scan word (engine/line_entries.h) is the number of the list the cell joins:
// ThreeList 1, FourList 2, OpenFourList 3. A cell joins unless it already has the list's mark bit
// or a stronger one (three: InThree..InFive, four: InFour..InFive, open four: InOpenFour, InFive).
static_assert(kThreeList == 1 && kFourList == 2 && kOpenFourList == 3);
static_assert(kInThree == 1 << kThreeList && kInFour == 1 << kFourList &&
              kInOpenFour == 1 << kOpenFourList);

// Lists the cells of a scan word on both sides of s, forward first, each by increasing distance:
// every cell whose code is not 0 joins the list of its code unless its marks keep it out.
template <int D>
inline void ScanThreats(uint8_t* marks, PointList* lists, Square s, uint32_t word) {
  // One bit per cell with a code, at the low bit of its pair.
  uint32_t cells = (word | word >> 1) & 0x55555u;
  while (cells != 0) {
    const int bit = __builtin_ctz(cells);
    cells &= cells - 1;
    const int i = bit >> 1;
    const Square t = s + (i < 5 ? (i + 1) * D : (4 - i) * D);
    const int list = int(word >> bit) & 3;
    const uint8_t mark = marks[t];
    const uint8_t blockers = uint8_t(0x1F & ~((1u << list) - 1));  // the list's bit and above
    const bool push = (mark & blockers) == 0;
    marks[t] = mark | (push ? uint8_t(1u << list) : 0);
    PushIf(lists[list], t, push);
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
  const uint32_t* ScanWords;
  uint8_t* Marks;
  PointList* Lists;
  Square S;
  bool AddNear;
  uint8_t Flags = 0;
  int FoursMade = 0;
  int ThreesMade = 0;

  // Flags, five cells, threat scan and near points of the line along step D, whose LineIndex is
  // `boardIndex` and line entry `entry`.
  template <int D>
  inline void Line(const uint32_t boardIndex, uint32_t entry) {
    const uint8_t q = uint8_t(entry >> 8);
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
        // The cells reached stay those of the board; a five cell listed above has an opponent
        // stone in `index`, which changes the codes, so that rare word is built here.
        const uint32_t number = entry >> 16;
        const uint32_t word = index == boardIndex && number != kNoScanWord
                                  ? ScanWords[number]
                                  : BuildScanWord(Shape, index, ScanReach(boardIndex));
        ScanThreats<D>(Marks, Lists, S, word);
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
  const uint32_t* entries = S::LineEntries(e);

  // All four lines are looked up before any is processed, so that the four reads overlap.
  const uint32_t down = S::template Index<32>(cells, s);
  const uint32_t right = S::template Index<1>(cells, s);
  const uint32_t downRight = S::template Index<33>(cells, s);
  const uint32_t downLeft = S::template Index<31>(cells, s);
  const uint32_t eDown = entries[down];
  const uint32_t eRight = entries[right];
  const uint32_t eDownRight = entries[downRight];
  const uint32_t eDownLeft = entries[downLeft];
  const int scoreChange =
      int(eDown & 0xFF) + int(eRight & 0xFF) + int(eDownRight & 0xFF) + int(eDownLeft & 0xFF) - 160;

  StoneMaking<C> making{cells, S::ShapeTable(e),    e.ScanWords, S::Marks(e), lists,
                        s,     e.NearBudget[C] >= 0};
  making.template Line<32>(down, eDown);
  making.template Line<1>(right, eRight);
  making.template Line<33>(downRight, eDownRight);
  making.template Line<31>(downLeft, eDownLeft);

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
  const uint32_t* entries = S::LineEntries(e);
  const uint8_t classes[4] = {uint8_t(entries[S::template Index<32>(cells, s)] >> 8),
                              uint8_t(entries[S::template Index<1>(cells, s)] >> 8),
                              uint8_t(entries[S::template Index<33>(cells, s)] >> 8),
                              uint8_t(entries[S::template Index<31>(cells, s)] >> 8)};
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
