// The engine position: construction, reset, clearing, the rule and the compaction of the lists.
#include "engine/position.h"

namespace olvar {

// Every entry starts off the board, so IsEmptySquare returns 0 everywhere until the board squares
// are opened, as ClearPosition does.
Position::Position(const EngineTables* tables) : source_(tables) {
  gameBoard_.Storage.fill(kOffBoard);
  searchBoard_.Storage.fill(kOffBoard);
  blackMarks_.fill(0xFF);
  whiteMarks_.fill(0xFF);
  for (PointList& list : lists_) {
    list.Entries.fill(0);
    list.Count = 0;
  }
  plyMove_.fill(0);
  savedQuietLimit_.fill(0);
  savedDepthLimit_.fill(0);
  plyFlags_.fill(0);
  savedScore_.fill(0);
  for (auto& ends : savedListEnd_) ends.fill(0);
  SelectRuleTables(Rule::kRenju);
}

// Ply, move count, score and lists stay as they were; ClearPosition resets those.
void Position::ResetPosition() {
  gameBoard_.Storage.fill(kOffBoard);
  searchBoard_.Storage.fill(kOffBoard);
  blackMarks_.fill(0xFF);
  whiteMarks_.fill(0xFF);
  SelectRuleTables(Rule::kRenju);
}

// Writes board squares only, so the surrounding frame keeps the kOffBoard and 0xFF set by the
// constructor or ResetPosition.
void Position::ClearPosition() {
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      const Square s = SquareAt(row, column);
      gameBoard_[s] = kEmpty;
      searchBoard_[s] = kEmpty;
      blackMarks_[s] = 0;
      whiteMarks_[s] = 0;
    }
  }
  ply_ = 0;
  moveCount_ = 0;
  score_ = 0;
  for (PointList& list : lists_) list.Count = 0;
}

void Position::SelectRuleTables(Rule rule) {
  rule_ = rule;
  // The null test must come before HasTables; without tables the rule is still recorded, with a
  // default RuleTables.
  tables_ = source_ != nullptr && source_->HasTables() ? source_->ForRule(rule) : RuleTables{};
}

int Position::IsEmptySquare(Square s) const {
  // The range test guards the array access, so any integer Square is accepted.
  return s >= 0 && s < kArraySize && gameBoard_[s] == kEmpty ? 1 : 0;
}

void Position::CompactPointLists() {
  for (int side = 0; side < 2; ++side) {
    for (int kind : {kNearList, kThreeList, kFourList, kFiveList}) {
      // A stable filter: the same result as removing the occupied entries one by one from the
      // back.
      PointList& list = lists_[side * kListKinds + kind];
      // kept never passes i, so writing in place cannot overwrite an unread entry: with the second
      // of three points occupied, the third moves to index 1 and Count becomes 2.
      int32_t kept = 0;
      for (int32_t i = 0; i < list.Count; ++i) {
        const Square s = list.Entries[i];
        if (searchBoard_[s] == kEmpty) list.Entries[kept++] = s;
      }
      list.Count = kept;
    }
  }
}

}  // namespace olvar
