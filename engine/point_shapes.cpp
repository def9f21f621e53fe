#include "engine/point_shapes.h"

#include "engine/line_index.h"
#include "engine/shape_class.h"

namespace olvar {
namespace {

// What one line through a point is worth to a colour, by what a stone there would make of it:
// five, an open four, a four, an open three, a line that can still grow into a four, and below
// that the table's count of the threes it may yet give (two points per count).
constexpr int32_t kFiveLine = 1000;
constexpr int32_t kOpenFourLine = 300;
constexpr int32_t kFourLine = 100;
constexpr int32_t kThreeLine = 40;
constexpr int32_t kLowCount = 2;
constexpr int32_t kGrowingLine = 12;
// What the shapes of the four lines together add: two threats at one point need one answer
// more than the opponent has.
constexpr int32_t kOpenFourPoint = 800;
constexpr int32_t kFourThreePoint = 600;
constexpr int32_t kDoubleThreePoint = 250;

// One line's part in a point's judgement, packed so that the four lines' parts add up field by
// field: its worth in bits 0-11 and a count of each kind of line in three bits each above.
constexpr int kFivesShift = 12;
constexpr int kOpenFoursShift = 15;
constexpr int kFoursShift = 18;
constexpr int kThreesShift = 21;
constexpr int kOverlinesShift = 24;

// The packed part of a line of ShapeClass q.
constexpr uint32_t LinePart(uint8_t q) {
  if (q == 0) return 0;
  if (q >= kOverlineClass) return 1u << kOverlinesShift;
  if (q >= kFiveClass) return kFiveLine | 1u << kFivesShift;
  if (q == kOpenFourClass) return kOpenFourLine | 1u << kOpenFoursShift;
  if (q >= kFourClass) return kFourLine | 1u << kFoursShift;
  if (IsThreeClass(q)) return kThreeLine | 1u << kThreesShift;
  if (q >= kClosedThreeClass) return kGrowingLine;
  return kLowCount * q;
}

constexpr std::array<uint32_t, 256> kLineParts = ByShapeClass<uint32_t>(LinePart);

// A line's kind as a count in a field of three bits, the kind's number giving the field: the
// four lines of a point add up to how many of each kind it has.
constexpr std::array<uint32_t, 256> kKindCounts =
    ByShapeClass<uint32_t>([](uint8_t q) { return 1u << (3 * KindOfLine(q)); });

// The number of the highest field of `counts` that is not zero.
inline int HighestKind(uint32_t counts) {
  return (31 - __builtin_clz(counts)) / 3;
}

// The worth of a point under Gomoku: that of the pair of its two strongest lines in `pairs`.
int32_t PairWorth(const std::array<uint16_t, 4>& entries, const PairWorths& pairs) {
  // Four lines count four, so three remain once the strongest is taken away: never 0.
  const uint32_t counts = kKindCounts[entries[0] >> 8] + kKindCounts[entries[1] >> 8] +
                          kKindCounts[entries[2] >> 8] + kKindCounts[entries[3] >> 8];
  const int first = HighestKind(counts);
  const uint32_t rest = counts - (1u << (3 * first));
  return pairs[first][HighestKind(rest)];
}

// The worth and threat of a point to a colour from its four line entries: the worth by the pair
// of its strongest lines in `pairs` when given (Gomoku), else the sum of its lines' parts and a
// bonus for two threats at once. Renju Black's fouls by the tables (an overline, two fours, two
// threes) are worth nothing: he may not play there.
void Judge(const std::array<uint16_t, 4>& entries, bool renjuBlack, const PairWorths* pairs,
           int32_t& worth, PointThreat& threat) {
  const uint32_t sum = kLineParts[entries[0] >> 8] + kLineParts[entries[1] >> 8] +
                       kLineParts[entries[2] >> 8] + kLineParts[entries[3] >> 8];
  const auto field = [sum](int shift) { return (sum >> shift) & 7; };
  const uint32_t fives = field(kFivesShift);
  const uint32_t openFours = field(kOpenFoursShift);
  const uint32_t fours = field(kFoursShift);
  const uint32_t threes = field(kThreesShift);
  if (renjuBlack && fives == 0 &&
      (field(kOverlinesShift) > 0 || openFours + fours > 1 || threes > 1)) {
    worth = 0;
    threat = PointThreat::kNone;
    return;
  }
  int32_t bonus = 0;
  if (fives > 0) {
    threat = PointThreat::kFive;
  } else if (openFours > 0 || fours > 1) {
    threat = PointThreat::kOpenFour;
    bonus = kOpenFourPoint;
  } else if (fours == 1 && threes > 0) {
    threat = PointThreat::kFourThree;
    bonus = kFourThreePoint;
  } else if (threes > 1) {
    threat = PointThreat::kDoubleThree;
    bonus = kDoubleThreePoint;
  } else if (threes == 1) {
    threat = PointThreat::kThree;
  } else if (fours == 1) {
    threat = PointThreat::kFour;
  } else {
    threat = PointThreat::kNone;
  }
  worth = pairs != nullptr ? PairWorth(entries, *pairs) : static_cast<int32_t>(sum & 0xFFF) + bonus;
}

// The line entries (low 16 bits) of a Black and of a White stone on a point whose LineIndex in
// Black's view is `index`.
inline std::array<uint16_t, 2> EntriesAt(const RuleTables& tables, uint32_t index) {
  return {static_cast<uint16_t>(tables.BlackLineEntries[index]),
          static_cast<uint16_t>(tables.WhiteLineEntries[NormaliseColour(index)])};
}

}  // namespace

void PointShapes::Load(const Position& pos) {
  points_.fill(PointData{});
  total_ = {0, 0};
  counts_ = {};
  // Every point starts as kNone and is judged below.
  counts_[0][0] = counts_[1][0] = kBoardPoints;
  savedLines_.clear();
  savedPlaces_.clear();
  savedLines_.reserve(kBoardPoints * 40);
  savedPlaces_.reserve(kBoardPoints);
  const uint8_t* cells = pos.SearchBoard().Cells();
  taken_.fill(false);
  for (Square t = kFirstSquare; t <= kLastSquare; ++t) {
    if (!IsBoardSquare(t)) continue;
    taken_[t] = cells[t] != kEmpty;
    for (int i = 0; i < 4; ++i) points_[t].Index[i] = BuildLineIndex(cells, t, kDirections[i]);
    Refresh(pos, t, 0xF);
  }
}

void PointShapes::Place(const Position& pos, Square s, int colour) {
  savedPlaces_.push_back({s, points_[s], total_, counts_, savedLines_.size()});
  taken_[s] = true;
  Refresh(pos, s, 0xF);
  const RuleTables& tables = pos.ActiveTables();
  const uint32_t stone = (colour == kBlackSide ? kBlack : kWhite) & 3;
  for (int i = 0; i < 4; ++i) {
    const int d = kDirections[i];
    for (int sign : {1, -1}) {
      for (int k = 1; k <= 5; ++k) {
        const Square t = s + sign * k * d;
        if (!IsBoardSquare(t)) break;
        PointData& p = points_[t];
        // Filled in place: a record built aside and copied in costs a stall on every point.
        SavedLine& saved = savedLines_.emplace_back();
        saved.Point = t;
        saved.Dir = i;
        saved.Index = p.Index[i];
        saved.Entries = {p.Entries[0][i], p.Entries[1][i]};
        saved.Worth = p.Worth;
        saved.Threat = p.Threat;
        // s lies -sign * k steps from t along d.
        p.Index[i] |= stone << FieldShift(-sign * k);
        if (taken_[t]) continue;
        const std::array<uint16_t, 2> entries = EntriesAt(tables, p.Index[i]);
        // The worth reads the shapes only, not the values.
        const unsigned changed = (((entries[0] ^ p.Entries[0][i]) >> 8) != 0 ? 1u : 0u) |
                                 (((entries[1] ^ p.Entries[1][i]) >> 8) != 0 ? 2u : 0u);
        p.Entries[0][i] = entries[0];
        p.Entries[1][i] = entries[1];
        if (changed != 0) Rejudge(pos, t, changed);
      }
    }
  }
}

void PointShapes::Revert() {
  const SavedPlace& place = savedPlaces_.back();
  while (savedLines_.size() > place.LinesEnd) {
    const SavedLine& line = savedLines_.back();
    PointData& p = points_[line.Point];
    p.Index[line.Dir] = line.Index;
    p.Entries[0][line.Dir] = line.Entries[0];
    p.Entries[1][line.Dir] = line.Entries[1];
    p.Worth = line.Worth;
    p.Threat = line.Threat;
    savedLines_.pop_back();
  }
  points_[place.Point] = place.Data;
  taken_[place.Point] = false;
  total_ = place.Total;
  counts_ = place.Counts;
  savedPlaces_.pop_back();
}

bool PointShapes::operator==(const PointShapes& o) const {
  return points_ == o.points_ && total_ == o.total_ && counts_ == o.counts_ && taken_ == o.taken_;
}

void PointShapes::Refresh(const Position& pos, Square t, unsigned dirMask) {
  PointData& p = points_[t];
  const bool empty = !taken_[t];
  const RuleTables& tables = pos.ActiveTables();
  for (int i = 0; i < 4; ++i) {
    if ((dirMask & (1u << i)) == 0) continue;
    const std::array<uint16_t, 2> entries =
        empty ? EntriesAt(tables, p.Index[i]) : std::array<uint16_t, 2>{0, 0};
    p.Entries[0][i] = entries[0];
    p.Entries[1][i] = entries[1];
  }
  Rejudge(pos, t, 3);
}

void PointShapes::Rejudge(const Position& pos, Square t, unsigned colourMask) {
  PointData& p = points_[t];
  const bool empty = !taken_[t];
  const bool renju = pos.EngineRule() == Rule::kRenju;
  for (int c = 0; c < 2; ++c) {
    if ((colourMask & (1u << c)) == 0) continue;
    total_[c] -= p.Worth[c];
    --counts_[c][static_cast<int>(p.Threat[c])];
    if (empty) {
      Judge(p.Entries[c], renju && c == kBlackSide, renju ? nullptr : pairs_, p.Worth[c],
            p.Threat[c]);
    } else {
      p.Worth[c] = 0;
      p.Threat[c] = PointThreat::kNone;
    }
    total_[c] += p.Worth[c];
    ++counts_[c][static_cast<int>(p.Threat[c])];
  }
}

}  // namespace olvar
