/*
 * Copies the state of a Position into an EngineState and compares two such copies, either as a
 * plain yes or no or as text naming the first difference. Snapshots taken before a move and after
 * its undo can thus be checked against each other. The comparison helpers share one convention, an
 * empty string for equal parts, which lets FirstDifference chain them and stop at the first text
 * it gets. RemoveFromList works the other way round: it changes a Position directly, so that its
 * lists and marks no longer fit its boards.
 */
#include "tests/support/engine_state.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/point.h"

namespace olvar::testing {
namespace {

std::string Hex(unsigned value) {
  return ByteHex(value);
}

// First differing cell of two boards (padding included, shown as Squares outside 0..735).
std::string BoardDifference(const char* name, const CellBoard& a, const CellBoard& b) {
  for (size_t i = 0; i < a.Storage.size(); ++i) {
    if (a.Storage[i] != b.Storage[i]) {
      // Storage begins kBoardPad cells before Square 0, so index 0 stands for Square -kBoardPad
      // and prints as a "#" name.
      const Square s = static_cast<Square>(i) - kBoardPad;
      return std::string(name) + "[" + std::to_string(s) + "] (" + SquareName(s) + "): expected " +
             Hex(a.Storage[i]) + ", actual " + Hex(b.Storage[i]);
    }
  }
  return "";
}

std::string MarksDifference(const char* name, const std::array<uint8_t, kArraySize>& a,
                            const std::array<uint8_t, kArraySize>& b) {
  for (int s = 0; s < kArraySize; ++s) {
    if (a[s] != b[s]) {
      return std::string(name) + "[" + std::to_string(s) + "] (" + SquareName(s) + "): expected " +
             Hex(a[s]) + ", actual " + Hex(b[s]);
    }
  }
  return "";
}

template <typename T>
std::string SequenceDifference(const std::string& name, const std::vector<T>& a,
                               const std::vector<T>& b) {
  // The common part is compared before the lengths, so the text points at the place where the
  // sequences part. For {5, 7} against {5, 9, 7} it reports index 1, expected 7, actual 9; for {5,
  // 7} against {5, 7, 9} it reports the lengths 2 and 3.
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) {
      return name + "[" + std::to_string(i) + "]: expected " + std::to_string(int64_t(a[i])) +
             ", actual " + std::to_string(int64_t(b[i]));
    }
  }
  if (a.size() != b.size()) {
    return name + " length: expected " + std::to_string(a.size()) + ", actual " +
           std::to_string(b.size());
  }
  return "";
}

std::string ValueDifference(const char* name, int64_t a, int64_t b) {
  if (a == b) return "";
  return std::string(name) + ": expected " + std::to_string(a) + ", actual " + std::to_string(b);
}

}  // namespace

std::string SquareName(Square s) {
  // The olvar:: qualifier is needed: an unqualified call would find this function again and
  // recurse without end.
  return IsBoardSquare(s) ? olvar::SquareName(s) : "#" + std::to_string(s);
}

Square SquareNamed(const std::string& name) {
  const std::optional<Point> point = ParsePointText(name);
  // A mistyped name throws, so a test cannot go on with some other Square.
  if (!point) throw std::invalid_argument("not a point: " + name);
  return point->ToSquare();
}

EngineState CaptureState(const Position& position) {
  EngineState state;
  state.GameBoard = position.GameBoard();
  state.SearchBoard = position.SearchBoard();
  state.BlackMarks = position.BlackMarks();
  state.WhiteMarks = position.WhiteMarks();
  for (int k = 0; k < 10; ++k) {
    const PointList& list = position.List(k);
    // Only the first Count entries belong to the list. Whatever lies behind them is left over and
    // must not make two equal positions differ.
    state.Lists[k].assign(list.Entries.begin(), list.Entries.begin() + list.Count);
  }
  const int ply = position.Ply();
  // The stacks hold one entry for each stone below Ply. Entries from Ply upwards may remain from
  // undone moves, so they are left out.
  for (int n = 0; n < ply; ++n) {
    state.PlyMove.push_back(position.PlyMove(n));
    state.SavedQuietLimit.push_back(position.SavedQuietLimit(n));
    state.SavedDepthLimit.push_back(position.SavedDepthLimit(n));
    state.PlyFlags.push_back(position.PlyFlags(n));
    state.SavedScore.push_back(position.SavedScore(n));
    for (int k = 0; k < kListKinds; ++k)
      state.SavedListEnd[k].push_back(position.SavedListEnd(k, n));
  }
  state.Ply = position.Ply();
  state.MoveCount = position.MoveCount();
  state.Score = position.Score();
  state.EngineRule = position.EngineRule();
  state.NearBudget = position.NearBudget();
  state.QuietLimit = position.QuietLimit();
  state.DepthLimit = position.DepthLimit();
  return state;
}

// A field added to EngineState has to be added by hand here, in CaptureState and in
// FirstDifference; otherwise a change in it goes unnoticed or unexplained.
bool EngineState::operator==(const EngineState& o) const {
  return GameBoard == o.GameBoard && SearchBoard == o.SearchBoard && BlackMarks == o.BlackMarks &&
         WhiteMarks == o.WhiteMarks && Lists == o.Lists && PlyMove == o.PlyMove &&
         SavedQuietLimit == o.SavedQuietLimit && SavedDepthLimit == o.SavedDepthLimit &&
         PlyFlags == o.PlyFlags && SavedScore == o.SavedScore && SavedListEnd == o.SavedListEnd &&
         Ply == o.Ply && MoveCount == o.MoveCount && Score == o.Score &&
         EngineRule == o.EngineRule && NearBudget == o.NearBudget && QuietLimit == o.QuietLimit &&
         DepthLimit == o.DepthLimit;
}

std::string FirstDifference(const EngineState& a, const EngineState& b) {
  std::string d;
  if (!(d = BoardDifference("GameBoard", a.GameBoard, b.GameBoard)).empty()) return d;
  if (!(d = BoardDifference("SearchBoard", a.SearchBoard, b.SearchBoard)).empty()) return d;
  if (!(d = MarksDifference("BlackMarks", a.BlackMarks, b.BlackMarks)).empty()) return d;
  if (!(d = MarksDifference("WhiteMarks", a.WhiteMarks, b.WhiteMarks)).empty()) return d;
  for (int k = 0; k < 10; ++k) {
    if (!(d = SequenceDifference(ListName(k), a.Lists[k], b.Lists[k])).empty()) return d;
  }
  // Ply comes before the stacks, whose lengths follow from it, so a missing undo is reported as a
  // wrong Ply and not as a stack length.
  if (!(d = ValueDifference("Ply", a.Ply, b.Ply)).empty()) return d;
  if (!(d = ValueDifference("MoveCount", a.MoveCount, b.MoveCount)).empty()) return d;
  if (!(d = SequenceDifference("PlyMove", a.PlyMove, b.PlyMove)).empty()) return d;
  if (!(d = SequenceDifference("PlyFlags", a.PlyFlags, b.PlyFlags)).empty()) return d;
  if (!(d = SequenceDifference("SavedScore", a.SavedScore, b.SavedScore)).empty()) return d;
  if (!(d = SequenceDifference("SavedQuietLimit", a.SavedQuietLimit, b.SavedQuietLimit)).empty()) {
    return d;
  }
  if (!(d = SequenceDifference("SavedDepthLimit", a.SavedDepthLimit, b.SavedDepthLimit)).empty()) {
    return d;
  }
  for (int k = 0; k < kListKinds; ++k) {
    // SequenceDifference appends its own index, so the text reads like "SavedListEnd[2][7]",
    // meaning list kind 2 at ply 7.
    const std::string name = "SavedListEnd[" + std::to_string(k) + "]";
    if (!(d = SequenceDifference(name, a.SavedListEnd[k], b.SavedListEnd[k])).empty()) return d;
  }
  if (!(d = ValueDifference("Score", a.Score, b.Score)).empty()) return d;
  if (!(d = ValueDifference("QuietLimit", a.QuietLimit, b.QuietLimit)).empty()) return d;
  if (!(d = ValueDifference("DepthLimit", a.DepthLimit, b.DepthLimit)).empty()) return d;
  if (!(d = ValueDifference("NearBudget[0]", a.NearBudget[0], b.NearBudget[0])).empty()) return d;
  if (!(d = ValueDifference("NearBudget[1]", a.NearBudget[1], b.NearBudget[1])).empty()) return d;
  if (!(d = ValueDifference("EngineRule", int(a.EngineRule), int(b.EngineRule))).empty()) return d;
  return "";
}

}  // namespace olvar::testing

namespace olvar {

void PositionEditor::RemoveFromList(Position& position, int list, Square s) {
  PointList& points = position.lists_[list];
  // Compacts the list in place and keeps the order of the remaining entries. The write index kept
  // never passes the read index i, so no unread entry is overwritten: {a, s, b} becomes {a, b}
  // with Count 2.
  int32_t kept = 0;
  for (int32_t i = 0; i < points.Count; ++i) {
    if (points.Entries[i] != s) points.Entries[kept++] = points.Entries[i];
  }
  points.Count = kept;
  // Lists below kListKinds have their bits in the black marks and the others in the white marks,
  // with the list number modulo kListKinds as the bit. Lists 0 and kListKinds therefore both use
  // bit 0, in different arrays. The bit is cleared even when s was not in the list.
  uint8_t& mark = list < kListKinds ? position.blackMarks_[s] : position.whiteMarks_[s];
  mark = static_cast<uint8_t>(mark & ~(1u << (list % kListKinds)));
}

}  // namespace olvar
