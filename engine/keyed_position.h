// A search's working position: a Position copy with its Zobrist key, kept by Place and Remove,
// and two views of the board brought up to date when read: for every point how many stones
// stand within two steps (the 5 x 5 square around it), and the point shapes
// (engine/point_shapes.h). A search that takes a stone back unread (a solver's, a cut node's)
// never pays for them.
// Play also decides whether Black may take a point under Renju, by the exact judge where the
// tables' flags leave room for a foul.
#ifndef OLVAR_ENGINE_KEYED_POSITION_H
#define OLVAR_ENGINE_KEYED_POSITION_H

#include <array>
#include <cstdint>

#include "engine/line_index.h"
#include "engine/point_shapes.h"
#include "engine/position.h"
#include "engine/renju_judge.h"
#include "engine/shape_class.h"
#include "engine/zobrist.h"

namespace olvar {

// Flags of a stone that moves the opponent: any four, and five.
constexpr uint8_t kFourFlags = kFour | kOpenFour;
constexpr uint8_t kFoulFlagBits = kDoubleThree | kDoubleFour | kOverline;

class KeyedPosition {
 public:
  // Copies `game` (its SearchBoard is the start), drops the near lists' upkeep and computes the
  // key and the neighbour counts.
  void Load(const Position& game) {
    pos_ = game;
    pos_.CompactPointLists();
    pos_.SetNearBudget({-1, -1});
    renju_ = pos_.EngineRule() == Rule::kRenju;
    key_ = 0;
    near_.fill(0);
    const CellBoard& board = pos_.SearchBoard();
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
      if (!IsBoardSquare(s) || board[s] == kEmpty) continue;
      key_ ^= kZobrist.Stone[board[s] == kBlack ? 0 : 1][s];
      Touch(s, 1);
    }
    if ((pos_.Ply() & 1) == 0) key_ ^= kZobrist.BlackToMove;
    shapes_.Load(pos_);
    pendingCount_ = 0;
    shapesDone_ = 0;
    nearDone_ = 0;
  }

  // Judges Gomoku points by `pairs` from the next Load on (engine/point_shapes.h).
  void SetPairWorths(const PairWorths* pairs) { shapes_.SetPairWorths(pairs); }

  // The side to move: kBlackSide or kWhiteSide.
  int SideToMove() const { return pos_.Ply() & 1; }
  const Position& Pos() const { return pos_; }
  uint64_t Key() const { return key_; }
  bool Renju() const { return renju_; }
  // The key the position would have after a stone of `colour` on s.
  uint64_t KeyAfter(int colour, Square s) const {
    return key_ ^ kZobrist.Stone[colour][s] ^ kZobrist.BlackToMove;
  }
  // Stones within two steps of s.
  int Near(Square s) const {
    for (; nearDone_ < pendingCount_; ++nearDone_) Touch(pending_[nearDone_].Point, 1);
    return near_[s];
  }
  bool IsEmpty(Square s) const { return pos_.SearchBoard()[s] == kEmpty; }
  // The point shapes of the board.
  const PointShapes& Shapes() const {
    for (; shapesDone_ < pendingCount_; ++shapesDone_) {
      shapes_.Place(pos_, pending_[shapesDone_].Point, pending_[shapesDone_].Colour);
    }
    return shapes_;
  }

  // Places a stone of `colour` on the empty point s and returns its flags; the flags of a Black
  // stone under Renju are corrected by the exact judge (a five wins, a foul of the tables that
  // the judge allows keeps only its threats). Stones alternate: `colour` must be the side to
  // move.
  uint8_t Place(int colour, Square s) {
    uint8_t flags;
    if (colour == kBlackSide) {
      flags = pos_.PlayBlack(s);
      if (renju_ && NeedsJudge(flags)) flags = Judged(s, flags);
    } else {
      flags = pos_.PlayWhite(s);
    }
    key_ = KeyAfter(colour, s);
    pending_[pendingCount_++] = {s, colour};
    return flags;
  }
  // Takes back the last stone, which must be of `colour`.
  void Remove(int colour) {
    const Square s = pos_.PlyMove(pos_.Ply() - 1);
    if (colour == kBlackSide) {
      pos_.UndoBlack();
    } else {
      pos_.UndoWhite();
    }
    key_ ^= kZobrist.Stone[colour][s] ^ kZobrist.BlackToMove;
    if (nearDone_ == pendingCount_) {
      Touch(s, -1);
      --nearDone_;
    }
    if (shapesDone_ == pendingCount_) {
      shapes_.Revert();
      --shapesDone_;
    }
    --pendingCount_;
  }
  // Gives the turn to the other side without a stone (a null move); room must remain for it and
  // the stones after it (Ply well below kBoardPoints).
  void Pass() {
    pos_.PassTurn();
    key_ ^= kZobrist.BlackToMove;
  }
  // Takes back the pass that was the last ply.
  void Unpass() {
    pos_.UndoPassTurn();
    key_ ^= kZobrist.BlackToMove;
  }
  // True when a stone with these flags may stand: no foul (only Black under Renju has any).
  static bool Allowed(uint8_t flags) { return (flags & kFoulFlagBits) == 0; }

  // True when a stone of `colour` on the empty point s would make an open four, and Black (under
  // Renju) may play there by the exact rule. Asks the tables without placing a stone, so it
  // serves either colour whoever is to move.
  bool MakesOpenFour(int colour, Square s) const {
    const RuleTables& tables = pos_.ActiveTables();
    const uint8_t* cells = pos_.SearchBoard().Cells();
    const uint32_t* entries =
        colour == kBlackSide ? tables.BlackLineEntries : tables.WhiteLineEntries;
    bool open = false;
    for (int d : kDirections) {
      uint32_t index = BuildLineIndex(cells, s, d);
      if (colour != kBlackSide) index = NormaliseColour(index);
      if (static_cast<uint8_t>(entries[index] >> 8) == kOpenFourClass) open = true;
    }
    return open && (colour != kBlackSide || BlackMayTake(s));
  }

  // True when a stone of `colour` on the empty point s would make a four or more, or, when
  // `threes` is set, an open three (Position::MakesThreat). A false answer spares placing a
  // stone whose flags would show no threat, as for the list entries that later stones blocked.
  bool MakesThreat(int colour, Square s, bool threes) const {
    return pos_.MakesThreat(colour, s, threes);
  }

  // True when Black may play the empty point s by the exact rule (always true under Gomoku).
  bool BlackMayTake(Square s) const {
    return !renju_ || !IsFoul(JudgeBlackStone(pos_.SearchBoard().Cells(), s));
  }

 private:
  // True when the exact judge may change the table flags of a Black stone under Renju. Every
  // foul of the judge is flagged by the tables, and a five by both alike, so only a foul of the
  // tables (which may be a false double three) and a five beside fours (of which only the five
  // counts) need it; a plain four is a four.
  static bool NeedsJudge(uint8_t flags) {
    return (flags & kFoulFlagBits) != 0 || ((flags & kFive) != 0 && (flags & kFourFlags) != 0);
  }
  // The exact rule's flags for the Black stone just placed on s with table flags `flags`.
  uint8_t Judged(Square s, uint8_t flags) {
    pos_.UndoBlack();
    const RenjuVerdict verdict = JudgeBlackStone(pos_.SearchBoard().Cells(), s);
    pos_.PlayBlack(s);
    if (verdict == RenjuVerdict::kFive) return kFive;
    if (verdict == RenjuVerdict::kLegal) return static_cast<uint8_t>(flags & ~kFoulFlagBits);
    return static_cast<uint8_t>(flags | (verdict == RenjuVerdict::kOverline     ? kOverline
                                         : verdict == RenjuVerdict::kDoubleFour ? kDoubleFour
                                                                                : kDoubleThree));
  }
  void Touch(Square s, int delta) const {
    for (int dr = -2; dr <= 2; ++dr) {
      for (int dc = -2; dc <= 2; ++dc) near_[s + 32 * dr + dc] += delta;
    }
  }

  Position pos_;
  uint64_t key_ = 0;
  bool renju_ = false;
  // Every board Square lies 66 or more entries inside the array, so the 5 x 5 square fits.
  mutable std::array<int16_t, kArraySize> near_{};
  // The stones placed since Load, oldest first; the neighbour counts hold the first nearDone_ of
  // them, the shapes the first shapesDone_.
  struct PlacedStone {
    Square Point;
    int Colour;
  };
  std::array<PlacedStone, kBoardPoints> pending_;
  int pendingCount_ = 0;
  mutable int nearDone_ = 0;
  mutable int shapesDone_ = 0;
  mutable PointShapes shapes_;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_KEYED_POSITION_H
