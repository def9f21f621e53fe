// Move making and threat bookkeeping: stones on SearchBoard (and, through MakeMove, GameBoard),
// their exact undo, and the tests of what a stone would make without placing it (a clean open
// four, any four or open three).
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
#include <array>
#include <cassert>

#include "engine/line_entries.h"
#include "engine/line_index.h"
#include "engine/position.h"
#include "engine/position_check.h"
#include "engine/shape_class.h"

namespace olvar {
namespace {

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

  static const uint32_t* LineEntries(const RuleTables& t) {
    return kIsBlack ? t.BlackLineEntries : t.WhiteLineEntries;
  }
  static const uint8_t* ShapeTable(const RuleTables& t) {
    return kIsBlack ? t.BlackShapeTable : t.WhiteShapeTable;
  }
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
  if (shape[index | (3u << shift)] != kFiveClass) return index;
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
      if (q >= kFiveClass) {
        Flags |= q == kFiveClass ? kFive : kOverline;
        return;
      }
      bool scan = true;
      if (q >= kFourClass) {
        Flags |= q == kOpenFourClass ? kOpenFour : kFour;
        ++FoursMade;
        index = ListFiveCell<C, D, true>(Cells, Shape, Marks, Lists[kFiveList], S, index);
        index = ListFiveCell<C, D, false>(Cells, Shape, Marks, Lists[kFiveList], S, index);
        if (q == kOpenFourClass) return;
        scan = q != kFourClass;
      }
      if (scan) {
        if ((q & kThreeClassBits) != 0) {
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

}  // namespace

// Making, undoing and testing a stone of colour C: the position's friend, so that the hot paths
// work on its arrays directly.
template <int C>
struct StoneMaker {
  static uint8_t Play(Position& e, Square s);
  static void Undo(Position& e);
  static bool CleanOpenFour(const Position& e, Square s);
  static bool MakesThreat(const Position& e, Square s, bool threes);

 private:
  // The ShapeClass each of the four lines through the empty Square s would have with an own
  // stone on s, in the order 32, 1, 33, 31.
  static std::array<uint8_t, 4> LineClasses(const Position& e, Square s);
};

template <int C>
uint8_t StoneMaker<C>::Play(Position& e, Square s) {
  using S = Side<C>;
  assert(IsBoardSquare(s) && e.searchBoard_[s] == kEmpty && e.ply_ < kBoardPoints);
  const int n = e.ply_;
  e.plyMove_[n] = s;
  e.savedScore_[n] = e.score_;
  e.savedDepthLimit_[n] = e.depthLimit_;
  e.savedQuietLimit_[n] = e.quietLimit_;

  e.blackMarks_[s] |= kOccupied;
  e.whiteMarks_[s] |= kOccupied;
  e.searchBoard_[s] = S::kStone;

  PointList* lists = &e.lists_[S::kFirstList];
  for (int k = 0; k < kListKinds; ++k) e.savedListEnd_[k][n] = lists[k].Count;

  const uint8_t* cells = e.searchBoard_.Cells();
  const uint32_t* entries = S::LineEntries(e.tables_);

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

  StoneMaking<C> making{cells,
                        S::ShapeTable(e.tables_),
                        e.tables_.ScanWords,
                        (S::kIsBlack ? e.blackMarks_.data() : e.whiteMarks_.data()),
                        lists,
                        s,
                        e.nearBudget_[C] >= 0};
  making.template Line<32>(down, eDown);
  making.template Line<1>(right, eRight);
  making.template Line<33>(downRight, eDownRight);
  making.template Line<31>(downLeft, eDownLeft);

  uint8_t flags = making.Flags;
  e.score_ += S::kIsBlack ? scoreChange : -scoreChange;
  if (S::kIsBlack && e.rule_ != Rule::kGomoku) {
    if (making.FoursMade > 1) flags |= kDoubleFour;
    if (making.ThreesMade > 1) flags |= kDoubleThree;
  }
  e.plyFlags_[n] = flags;
  if ((flags & (kFour | kOpenFour)) != 0) {
    ++e.quietLimit_;
    ++e.depthLimit_;
  }
  e.ply_ = n + 1;
  return flags;
}

template <int C>
void StoneMaker<C>::Undo(Position& e) {
  using S = Side<C>;
  assert(e.ply_ > 0 && (e.ply_ - 1) % 2 == C);
  const int n = e.ply_ - 1;
  e.score_ = e.savedScore_[n];
  e.depthLimit_ = e.savedDepthLimit_[n];
  e.quietLimit_ = e.savedQuietLimit_[n];

  uint8_t* marks = (S::kIsBlack ? e.blackMarks_.data() : e.whiteMarks_.data());
  PointList* lists = &e.lists_[S::kFirstList];
  for (int k = kFiveList; k >= kNearList; --k) {
    PointList& list = lists[k];
    const int32_t end = e.savedListEnd_[k][n];
    const uint8_t keep = static_cast<uint8_t>(~(1u << k));
    while (list.Count > end) marks[list.Entries[--list.Count]] &= keep;
  }

  const Square s = e.plyMove_[n];
  e.blackMarks_[s] &= 0x1F;
  e.whiteMarks_[s] &= 0x1F;
  e.searchBoard_[s] = kEmpty;
  e.ply_ = n;
}

template <int C>
std::array<uint8_t, 4> StoneMaker<C>::LineClasses(const Position& e, Square s) {
  using S = Side<C>;
  const uint8_t* cells = e.searchBoard_.Cells();
  const uint32_t* entries = S::LineEntries(e.tables_);
  return {uint8_t(entries[S::template Index<32>(cells, s)] >> 8),
          uint8_t(entries[S::template Index<1>(cells, s)] >> 8),
          uint8_t(entries[S::template Index<33>(cells, s)] >> 8),
          uint8_t(entries[S::template Index<31>(cells, s)] >> 8)};
}

// True when an own stone on the empty Square s makes one open four and nothing stronger: no line
// above 0xA0, at most one line above 0x80 and at most one three (a plain 0x80 four counts as
// neither).
template <int C>
bool StoneMaker<C>::CleanOpenFour(const Position& e, Square s) {
  int fours = 0;
  int threes = 0;
  bool openFour = false;
  for (const uint8_t q : LineClasses(e, s)) {
    if (q > kFourClass) {
      ++fours;
      if (q > kOpenFourClass) return false;
      if (q == kOpenFourClass) openFour = true;
    } else if ((q & kThreeClassBits) != 0) {
      ++threes;
    }
  }
  return fours <= 1 && threes <= 1 && openFour;
}

template <int C>
bool StoneMaker<C>::MakesThreat(const Position& e, Square s, bool threes) {
  const std::array<uint8_t, 4> lines = LineClasses(e, s);
  const uint8_t classes = lines[0] | lines[1] | lines[2] | lines[3];
  // Every class of a four or more has the top bit, and every open three a bit of
  // kThreeClassBits, so the classes' union tells as much as each one.
  return (classes & (kFourClass | (threes ? kThreeClassBits : 0))) != 0;
}

void Position::PassTurn() {
  assert(ply_ < kBoardPoints);
  const int n = ply_;
  plyMove_[n] = 0;
  plyFlags_[n] = 0;
  savedScore_[n] = score_;
  savedDepthLimit_[n] = depthLimit_;
  savedQuietLimit_[n] = quietLimit_;
  const PointList* lists = &lists_[(n & 1) * kListKinds];
  for (int k = 0; k < kListKinds; ++k) savedListEnd_[k][n] = lists[k].Count;
  ply_ = n + 1;
}

void Position::UndoPassTurn() {
  assert(ply_ > 0 && plyMove_[ply_ - 1] == 0);
  --ply_;
}

uint8_t Position::MakeMove(Square s) {
  gameBoard_[s] = (moveCount_ & 1) != 0 ? kWhite : kBlack;
  ++moveCount_;
  nearBudget_ = {2, 2};
  PlayStone(s);
  return plyFlags_[moveCount_ - 1];
}

void Position::TakeBackMove() {
  --moveCount_;
  gameBoard_[plyMove_[moveCount_]] = kEmpty;
  UndoStone();
  assert(ConsistencyProblem(*this).empty());
}

uint8_t Position::PlayStone(Square s) {
  return (ply_ & 1) == 0 ? PlayBlack(s) : PlayWhite(s);
}

void Position::UndoStone() {
  if ((ply_ & 1) != 0) {
    UndoBlack();
  } else {
    UndoWhite();
  }
}

uint8_t Position::PlayBlack(Square s) {
  return StoneMaker<kBlackSide>::Play(*this, s);
}
uint8_t Position::PlayWhite(Square s) {
  return StoneMaker<kWhiteSide>::Play(*this, s);
}
void Position::UndoBlack() {
  StoneMaker<kBlackSide>::Undo(*this);
}
void Position::UndoWhite() {
  StoneMaker<kWhiteSide>::Undo(*this);
}
bool Position::IsCleanOpenFourBlack(Square s) const {
  return StoneMaker<kBlackSide>::CleanOpenFour(*this, s);
}
bool Position::IsCleanOpenFourWhite(Square s) const {
  return StoneMaker<kWhiteSide>::CleanOpenFour(*this, s);
}
bool Position::MakesThreat(int colour, Square s, bool threes) const {
  return colour == kBlackSide ? StoneMaker<kBlackSide>::MakesThreat(*this, s, threes)
                              : StoneMaker<kWhiteSide>::MakesThreat(*this, s, threes);
}

}  // namespace olvar
