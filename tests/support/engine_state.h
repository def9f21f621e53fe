// Whole-state snapshots of a Position for tests: capture, compare, describe the first difference,
// and a full-rescan consistency check; and the one door through which a test may doctor a
// position on purpose.
#ifndef OLVAR_TESTS_SUPPORT_ENGINE_STATE_H
#define OLVAR_TESTS_SUPPORT_ENGINE_STATE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/position.h"
#include "engine/position_check.h"

namespace olvar::testing {

// Everything that move making and its undo promise to keep exact: both boards (frame and padding
// included), both mark arrays, the ten lists in order up to their fill counts, the per-stone stacks
// below Ply, Score, the two limits, both NearBudgets, Ply, MoveCount and EngineRule. The search
// tables, the random source and the table references are not part of it.
struct EngineState {
  CellBoard GameBoard;
  CellBoard SearchBoard;
  std::array<uint8_t, kArraySize> BlackMarks;
  std::array<uint8_t, kArraySize> WhiteMarks;
  std::array<std::vector<Square>, 10> Lists;
  std::vector<Square> PlyMove;
  std::vector<int32_t> SavedQuietLimit;
  std::vector<int32_t> SavedDepthLimit;
  std::vector<uint8_t> PlyFlags;
  std::vector<int32_t> SavedScore;
  std::array<std::vector<int32_t>, kListKinds> SavedListEnd;
  int32_t Ply = 0;
  int32_t MoveCount = 0;
  int32_t Score = 0;
  Rule EngineRule = Rule::kGomoku;
  std::array<int32_t, 2> NearBudget = {0, 0};
  int32_t QuietLimit = 0;
  int32_t DepthLimit = 0;

  bool operator==(const EngineState& other) const;
  bool operator!=(const EngineState& other) const { return !(*this == other); }
};

// Snapshot of `position` now.
EngineState CaptureState(const Position& position);

// Empty when the two states are equal; otherwise one line naming the first difference found
// (boards, marks, lists, stacks, then the counters), with both values, e.g.
// "SearchBoard[359] (H8): expected 0x00, actual 0xFF".
std::string FirstDifference(const EngineState& expected, const EngineState& actual);

// The full rescan of a position (engine/position_check.h).
using olvar::ConsistencyProblem;

}  // namespace olvar::testing

namespace olvar {

// Test-only changes of a position that move making would never make.
struct PositionEditor {
  // Takes Square s out of list `list` (0..9) and clears its mark bit.
  static void RemoveFromList(Position& position, int list, Square s);
};

}  // namespace olvar

namespace olvar::testing {

// "H8"-style name of a board Square, or "#n" for a frame entry.
std::string SquareName(Square s);

// The Square of a point named as the user sees it ("H8": column letter, row from the bottom).
Square SquareNamed(const std::string& name);

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_SUPPORT_ENGINE_STATE_H
