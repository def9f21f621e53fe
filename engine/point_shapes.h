// Point shapes: for every empty point and each colour, what a stone of that colour there would
// make in each of the four lines (the line entry of the tables: its ShapeClass and value), and
// what the point is worth to that colour. Kept by the master search's working position as stones
// come and go, so that the evaluation and the move ordering read them instead of the tables.
//
// Everything here is a function of the board alone: Place gives the same state as Load of the
// new board, whatever the order of the stones, and Revert gives back the state before the last
// Place exactly. The evaluation is therefore the same for a position however it was reached.
// The shapes keep their own record of which points are taken, so a caller may bring them up to
// date some stones behind the board, one Place per stone in the order they were played.
#ifndef OLVAR_ENGINE_POINT_SHAPES_H
#define OLVAR_ENGINE_POINT_SHAPES_H

#include <array>
#include <cstdint>
#include <vector>

#include "engine/position.h"
#include "engine/shape_class.h"
#include "engine/types.h"

namespace olvar {

// What a point is worth to one colour, by the strongest shapes a stone there would make.
enum class PointThreat : uint8_t {
  kNone,
  kFour,         // one four
  kThree,        // one open three
  kDoubleThree,  // two open threes (a foul for Renju Black, who gets kNone)
  kFourThree,    // a four with an open three: wins unless answered by fours
  kOpenFour,     // an open four, or two fours: wins
  kFive,
};

// The kinds of line by which a point's worth is judged under Gomoku, weakest first; a point is
// worth what the pair of its two strongest lines is worth.
enum LineKind : uint8_t {
  kNoLine,
  kOneThreeLine,     // one point makes a three (q 1)
  kTwoLine,          // two or three points make a three (q 2-3)
  kOpenTwoLine,      // four or more points make a three (q 4-0x0F)
  kClosedThreeLine,  // one more stone makes a four (q 0x10-0x18)
  kThreeKindLine,    // an open three
  kWideThreeLine,    // an open three that can become either of two open fours (q 0x50-0x5F)
  kFourKindLine,     // a four
  kWinningLine,      // an open four or a five
  kLineKindCount
};

// The kind of a line whose stone would make ShapeClass q.
constexpr LineKind KindOfLine(uint8_t q) {
  if (q == 0) return kNoLine;
  if (q >= kOpenFourClass) return kWinningLine;
  if (q >= kFourClass) return kFourKindLine;
  if (q >= 0x50 && q < 0x60) return kWideThreeLine;
  if (IsThreeClass(q)) return kThreeKindLine;
  if (q >= kClosedThreeClass) return kClosedThreeLine;
  if (q >= 4) return kOpenTwoLine;
  if (q >= 2) return kTwoLine;
  return kOneThreeLine;
}

// A worth for each pair of line kinds: the stronger kind (row), the weaker (column, up to the row).
using PairWorths = std::array<std::array<int32_t, kLineKindCount>, kLineKindCount>;

// Under Gomoku a point is worth what the pair of its two strongest lines is worth: by its
// strongest line kind (row) and second strongest (column, up to the row). The values were first
// fitted by tools/eval_fit so that the evaluation of quiet positions from games predicts what a
// 200 ms search of them finds, then tuned by play: self-play games between two slightly changed
// sets of values moved every value toward the set that won (tools/eval_fit/README.md). Pairs the
// fit never met or met too rarely to judge (a line of one three point, two fours, an open four or
// five, two wide threes) carry values set by hand and were left out of the tuning.
inline constexpr PairWorths kPairWorth = {{
    {{0}},
    {{10, 10}},
    {{7, 10, 10}},
    {{9, 10, 17, 33}},
    {{11, 10, 23, 34, 30}},
    {{50, 10, 53, 80, 107, 190}},
    {{32, 10, 76, 57, 124, 107, 250}},
    {{74, 10, 172, 187, 192, 489, 369, 1000}},
    {{1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100}},
}};

class PointShapes {
 public:
  // Judges Gomoku points by `pairs` (kPairWorth until set) from the next Load on; `pairs` must
  // outlive the shapes' use of it.
  void SetPairWorths(const PairWorths* pairs) { pairs_ = pairs; }
  // Computes every point of `pos`'s SearchBoard and forgets every Place.
  void Load(const Position& pos);
  // Brings the points whose lines pass within five steps of s up to date after a stone of
  // `colour` was placed on the point s, empty until now, remembering what they were. Reads only
  // `pos`'s tables and rule, not its board.
  void Place(const Position& pos, Square s, int colour);
  // Gives back the state before the last Place not yet reverted.
  void Revert();

  // The line entry's low 16 bits (ShapeClass << 8 | value) of a stone of `colour` on the empty
  // point t along direction number `dir` (0..3 in kDirections' order); 0 for a taken point.
  uint16_t Entry(int colour, Square t, int dir) const { return points_[t].Entries[colour][dir]; }
  // What the empty point t is worth to `colour` (0 for a taken point).
  int32_t Worth(int colour, Square t) const { return points_[t].Worth[colour]; }
  PointThreat Threat(int colour, Square t) const { return points_[t].Threat[colour]; }
  // The sum of Worth over every point, for `colour`.
  int32_t Total(int colour) const { return total_[colour]; }
  // How many board points have Threat `kind` for `colour` (a taken point's is kNone).
  int Count(int colour, PointThreat kind) const { return counts_[colour][static_cast<int>(kind)]; }

  // True when both hold the same shapes of the same board.
  bool operator==(const PointShapes& o) const;

 private:
  struct PointData {
    // The LineIndex of the point along each direction (Black's view); kept for taken points
    // too, so that it is right again when the point is emptied.
    std::array<uint32_t, 4> Index{};
    std::array<std::array<uint16_t, 4>, 2> Entries{};
    std::array<int32_t, 2> Worth{};
    std::array<PointThreat, 2> Threat{};
    bool operator==(const PointData& o) const {
      return Index == o.Index && Entries == o.Entries && Worth == o.Worth && Threat == o.Threat;
    }
  };
  // For each colour, the number of board points of each PointThreat.
  using ThreatCounts = std::array<std::array<int16_t, static_cast<int>(PointThreat::kFive) + 1>, 2>;
  // What a Place changed at one point along one direction.
  struct SavedLine {
    Square Point;
    int Dir;
    uint32_t Index;
    std::array<uint16_t, 2> Entries;
    std::array<int32_t, 2> Worth;
    std::array<PointThreat, 2> Threat;
  };
  // What a Place changed at its own point, and the totals before it.
  struct SavedPlace {
    Square Point;
    PointData Data;
    std::array<int32_t, 2> Total;
    ThreatCounts Counts;
    size_t LinesEnd;  // the size of saved lines before the Place
  };
  // Looks up the entries of the directions in `dirMask` (bit i for direction i) from the point's
  // indices, then its worth and threat, for both colours; zero for a taken point.
  void Refresh(const Position& pos, Square t, unsigned dirMask);
  // The worth and threat of the point from its entries, for the colours in `colourMask` (bit c
  // for colour c), kept in the totals.
  void Rejudge(const Position& pos, Square t, unsigned colourMask);

  std::array<PointData, kArraySize> points_{};
  std::array<int32_t, 2> total_{};
  ThreatCounts counts_{};
  // The points that hold a stone, as far as Load and Place have told.
  std::array<bool, kArraySize> taken_{};
  // What Place changed, newest last.
  std::vector<SavedLine> savedLines_;
  std::vector<SavedPlace> savedPlaces_;
  const PairWorths* pairs_ = &kPairWorth;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_POINT_SHAPES_H
