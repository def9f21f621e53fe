// The engine position: both boards, the mark arrays, the ten point lists, the per-stone stacks and
// the counters, with move making and its exact undo. A plain value: copying one copies the whole
// position (about 45 KB), and the copy reads the same shared tables.
//
// Move making reads the pattern tables through the RuleTables of the position's rule; every
// operation that places or tests a stone requires HasTables(). Without tables only clearing,
// selecting the rule and IsEmptySquare may run.
//
// GameBoard holds the stones of the game; SearchBoard holds them and the trial stones of a search
// on top. MakeMove and TakeBackMove change both; PlayStone and UndoStone only SearchBoard.
#ifndef OLVAR_ENGINE_POSITION_H
#define OLVAR_ENGINE_POSITION_H

#include <array>
#include <cstdint>

#include "engine/engine_tables.h"
#include "engine/rule.h"
#include "engine/types.h"

namespace olvar {

// Padding around a board so that a LineIndex of any board Square can read five cells out in every
// direction (up to 5 * 33 = 165 Squares before 128 or after 606); the padding reads as off-board.
constexpr int kBoardPad = 48;

// A Square-indexed board of CellCodes with off-board padding on both sides.
struct CellBoard {
  std::array<uint8_t, kArraySize + 2 * kBoardPad> Storage;
  uint8_t& operator[](int s) { return Storage[kBoardPad + s]; }
  uint8_t operator[](int s) const { return Storage[kBoardPad + s]; }
  // Pointer to the cell of Square 0, for LineIndex building.
  const uint8_t* Cells() const { return Storage.data() + kBoardPad; }
  bool operator==(const CellBoard& o) const { return Storage == o.Storage; }
};

// A stack of Squares with its fill count; entries are kept in the order they were pushed.
struct PointList {
  std::array<Square, kArraySize> Entries;
  int32_t Count = 0;
  void Push(Square s) { Entries[Count++] = s; }
};

// Mark bytes of one colour, Square-indexed; off-board entries hold 0xFF.
using MarkArray = std::array<uint8_t, kArraySize>;

class Position {
 public:
  // An empty position on `tables` (may be null: then no stone may be placed), Renju tables
  // selected, the frame off-board.
  explicit Position(const EngineTables* tables = nullptr);

  // ---- Setting up ----

  // Fills both boards with off-board and both mark arrays with 0xFF, then selects the Renju
  // tables: the state before ClearPosition makes the 225 points empty.
  void ResetPosition();
  // Empties the 225 board points of both boards and mark arrays, zeroes Ply, MoveCount and Score
  // and empties the ten lists. Leaves the per-stone stacks, the rule and the two limits.
  void ClearPosition();
  // The rule and its tables.
  void SelectRuleTables(Rule rule);
  // 1 when the GameBoard cell of s is empty, else 0 (off-board and stones both give 0).
  int IsEmptySquare(Square s) const;

  // ---- Move making (move_making.cpp) ----
  // The order of directions, walks and pushes of a stone and the order of its undo are written
  // once, at the top of move_making.cpp.

  // Puts the next game stone on an empty board Square of GameBoard and SearchBoard; returns its
  // MoveFlags. Sets both NearBudgets to 2 first.
  uint8_t MakeMove(Square s);
  // Takes the last game stone back from both boards. Debug builds rescan the whole position after
  // it (engine/position_check.h).
  void TakeBackMove();
  // Plays the side to move (by the parity of Ply) on SearchBoard.
  uint8_t PlayStone(Square s);
  // Takes the last SearchBoard stone back.
  void UndoStone();
  // Places a stone of that colour on an empty board Square of SearchBoard; trusts its caller.
  uint8_t PlayBlack(Square s);
  uint8_t PlayWhite(Square s);
  // Take back the last stone, which must be of that colour.
  void UndoBlack();
  void UndoWhite();
  // Gives the turn to the other side without a stone (a search's null move): Ply advances by one,
  // the boards, lists and Score stay as they are. Ply must be below kBoardPoints.
  void PassTurn();
  // Takes back the pass that was the last ply.
  void UndoPassTurn();
  // True when a stone of that colour on the empty Square s would make exactly one open four and
  // nothing stronger (no second four, no second three).
  bool IsCleanOpenFourBlack(Square s) const;
  bool IsCleanOpenFourWhite(Square s) const;
  // True when a stone of `colour` on the empty Square s would make a four or more (a five, an
  // overline) in some line, or, when `threes` is set, an open three. Reads the tables without
  // placing the stone: when false, the stone's flags would hold no four, five or open three.
  bool MakesThreat(int colour, Square s, bool threes) const;

  // ---- What a search changes on its own copy ----

  // The near-point budgets of Black and White (below 0: no near points are listed).
  void SetNearBudget(std::array<int32_t, 2> budget) { nearBudget_ = budget; }
  void SetNearBudget(int colour, int32_t budget) { nearBudget_[colour] = budget; }
  // The two search limits: the ply from which a side without threats stands pat, and the ply
  // from which a node is a leaf.
  void SetQuietLimit(int32_t limit) { quietLimit_ = limit; }
  void SetDepthLimit(int32_t limit) { depthLimit_ = limit; }
  // Adds `delta` to Score (the root bias of a trial stone; the stone's undo restores Score).
  void AddToScore(int32_t delta) { score_ += delta; }
  // Removes taken Squares from the near, three, four and five lists of both colours, keeping the
  // order of the rest. The open-four lists stay whole: the threat test finds past stones' entries
  // in them by their saved list ends. A search does this once on its copy before it starts.
  void CompactPointLists();

  // ---- Reading ----

  bool HasTables() const { return tables_.BlackLineEntries != nullptr; }
  const EngineTables* Tables() const { return source_; }
  const RuleTables& ActiveTables() const { return tables_; }
  Rule EngineRule() const { return rule_; }
  const CellBoard& GameBoard() const { return gameBoard_; }
  const CellBoard& SearchBoard() const { return searchBoard_; }
  const MarkArray& BlackMarks() const { return blackMarks_; }
  const MarkArray& WhiteMarks() const { return whiteMarks_; }
  const MarkArray& Marks(int colour) const {
    return colour == kBlackSide ? blackMarks_ : whiteMarks_;
  }
  // List i: 0..4 Black's (NearList .. FiveList), 5..9 White's.
  const PointList& List(int i) const { return lists_[i]; }
  const PointList& List(int colour, int kind) const { return lists_[colour * kListKinds + kind]; }
  int32_t Ply() const { return ply_; }
  int32_t MoveCount() const { return moveCount_; }
  int32_t Score() const { return score_; }
  int32_t QuietLimit() const { return quietLimit_; }
  int32_t DepthLimit() const { return depthLimit_; }
  const std::array<int32_t, 2>& NearBudget() const { return nearBudget_; }
  // The per-stone stacks, entry n for the n-th stone on SearchBoard (n < Ply for a live entry).
  Square PlyMove(int n) const { return plyMove_[n]; }
  uint8_t PlyFlags(int n) const { return plyFlags_[n]; }
  int32_t SavedScore(int n) const { return savedScore_[n]; }
  int32_t SavedQuietLimit(int n) const { return savedQuietLimit_[n]; }
  int32_t SavedDepthLimit(int n) const { return savedDepthLimit_[n]; }
  int32_t SavedListEnd(int kind, int n) const { return savedListEnd_[kind][n]; }

 private:
  template <int C>
  friend struct StoneMaker;
  friend struct PositionEditor;  // tests that doctor a position on purpose

  RuleTables tables_;
  const EngineTables* source_ = nullptr;
  Rule rule_ = Rule::kRenju;

  CellBoard gameBoard_;
  CellBoard searchBoard_;
  MarkArray blackMarks_;
  MarkArray whiteMarks_;
  std::array<PointList, 10> lists_;

  std::array<Square, kBoardPoints> plyMove_;
  std::array<int32_t, kBoardPoints> savedQuietLimit_;
  std::array<int32_t, kBoardPoints> savedDepthLimit_;
  std::array<uint8_t, kBoardPoints> plyFlags_;
  std::array<int32_t, kBoardPoints> savedScore_;
  std::array<std::array<int32_t, kBoardPoints>, kListKinds> savedListEnd_;

  int32_t ply_ = 0;
  int32_t moveCount_ = 0;
  int32_t score_ = 0;
  std::array<int32_t, 2> nearBudget_ = {2, 2};  // Black's, White's
  int32_t quietLimit_ = 2;
  int32_t depthLimit_ = 3;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_POSITION_H
