#include "engine/threat_search.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace olvar {
namespace {

constexpr size_t kCacheEntries = 1 << 16;
// An entry keeps the key above its low byte: the index must cover that byte.
static_assert(kCacheEntries >= 256);
constexpr int8_t kWon = 127;

// One list to gather points from: its colour and kind.
using ListSource = std::pair<int, int>;

// Appends to points[count..] the empty points of each source list in turn, newest entry first,
// each point once, while fewer than `capacity` are held; returns the new count. A point stands
// at most once in each list, so it is looked for only among the points of the lists before.
template <size_t N>
int GatherPoints(const KeyedPosition& kp, std::initializer_list<ListSource> sources,
                 std::array<Square, N>& points, int count, int capacity) {
  for (const auto& [colour, kind] : sources) {
    const int before = count;
    const PointList& list = kp.Pos().List(colour, kind);
    for (int32_t i = list.Count - 1; i >= 0 && count < capacity; --i) {
      const Square t = list.Entries[i];
      if (!kp.IsEmpty(t)) continue;
      bool seen = false;
      for (int j = 0; j < before && !seen; ++j) seen = points[j] == t;
      if (!seen) points[count++] = t;
    }
  }
  return count;
}

// True when a and b lie on one row, column or diagonal at most `steps` points apart.
bool OnLineWithin(Square a, Square b, int steps) {
  const int dx = std::abs(a % 32 - b % 32);
  const int dy = std::abs(a / 32 - b / 32);
  return (dx == 0 || dy == 0 || dx == dy) && dx <= steps && dy <= steps;
}

// The entries of `colour`'s four and open-four lists: a stone that leaves their sum as it was
// listed no new four point.
int32_t ListedFours(const KeyedPosition& kp, int colour) {
  const Position& pos = kp.Pos();
  return pos.List(colour, kFourList).Count + pos.List(colour, kOpenFourList).Count;
}

// True when the stone of `colour` just placed, with `flags`, is a plain four that listed no new
// four point (`before` being ListedFours before it) and leaves one five point: a dead four.
bool DeadFour(const KeyedPosition& kp, int colour, uint8_t flags, int32_t before) {
  if ((flags & kFourFlags) == 0 || (flags & (kFive | kOpenFour)) != 0) return false;
  if (ListedFours(kp, colour) != before) return false;
  // A stone of two fours wins at once, whatever it lists.
  Square fives[2];
  return LiveFivePoints(kp, colour, fives) < 2;
}

// The empty points where a stone of `colour` makes an open four now, newest list entry first,
// into `points`, at most `capacity` of them; returns how many.
int OpenFourPoints(const KeyedPosition& kp, int colour, Square* points, int capacity) {
  int count = 0;
  const PointList& list = kp.Pos().List(colour, kOpenFourList);
  for (int32_t i = list.Count - 1; i >= 0 && count < capacity; --i) {
    const Square t = list.Entries[i];
    if (kp.IsEmpty(t) && kp.MakesOpenFour(colour, t)) points[count++] = t;
  }
  return count;
}

// Adds to `zone` the empty points where a stone of `defender` would line up with his stones and
// the zone's points into four of a row of five: his forced blocks are among the zone's points,
// and such a stone could make one of them a four of his own, which the win did not reckon with.
// Every window of five points through a zone point that holds no stone of the attacker and at
// least three of the defender's stones and the zone's points gives up its empty points.
void AddLineUps(const KeyedPosition& kp, int defender, ThreatZone& zone) {
  const CellBoard& board = kp.Pos().SearchBoard();
  const uint8_t stone = defender == kBlackSide ? kBlack : kWhite;
  std::array<bool, kArraySize> inZone{};
  for (int i = 0; i < zone.Count; ++i) inZone[zone.Points[i]] = true;
  const int proven = zone.Count;
  for (int i = 0; i < proven; ++i) {
    const Square z = zone.Points[i];
    for (int d : kDirections) {
      for (int first = -4; first <= 0; ++first) {
        int count = 0;
        bool clear = true;
        for (int k = first; k < first + 5 && clear; ++k) {
          const Square q = z + k * d;
          if (!IsBoardSquare(q)) {
            clear = false;
          } else if (board[q] == stone || (board[q] == kEmpty && inZone[q])) {
            ++count;
          } else if (board[q] != kEmpty) {
            clear = false;
          }
        }
        if (!clear || count < 3) continue;
        for (int k = first; k < first + 5; ++k) {
          const Square q = z + k * d;
          if (board[q] == kEmpty && !inZone[q]) {
            inZone[q] = true;
            zone.Points[zone.Count++] = q;
          }
        }
      }
    }
  }
}

}  // namespace

void ThreatSearch::Start(int64_t nodeBudget, ThreatZone* zone) {
  nodes_ = 0;
  budget_ = nodeBudget;
  outOfBudget_ = false;
  placedCount_ = 0;
  zone_ = zone;
  if (zone != nullptr) zone->Count = 0;
}

bool ThreatSearch::Finish(bool won, Square move, Square* firstMove) {
  zone_ = nullptr;
  if (won && firstMove != nullptr) *firstMove = move;
  return won;
}

bool ThreatSearch::FiveNow(const KeyedPosition& kp, int colour, Square* move) {
  Square fives[2];
  if (LiveFivePoints(kp, colour, fives) == 0) return false;
  if (move != nullptr) *move = fives[0];
  Note(fives[0]);
  return true;
}

bool ThreatSearch::SpendNode() {
  if (++nodes_ <= budget_ && (nodes_ % kPollNodes != 0 || !poll_ || !poll_())) return true;
  outOfBudget_ = true;
  return false;
}

int LiveFivePoints(const KeyedPosition& kp, int colour, Square points[2]) {
  const PointList& list = kp.Pos().List(colour, kFiveList);
  int count = 0;
  for (int32_t i = list.Count - 1; i >= 0; --i) {
    const Square t = list.Entries[i];
    if (!kp.IsEmpty(t)) continue;
    if (count == 1 && points[0] == t) continue;
    points[count++] = t;
    if (count == 2) break;
  }
  return count;
}

ThreatSearch::ThreatSearch() : cache_(kCacheEntries) {}

void ThreatSearch::ClearCache() {
  for (CacheEntry& e : cache_) e = CacheEntry{};
}

bool ThreatSearch::FindVcf(KeyedPosition& kp, int maxFours, int64_t nodeBudget, Square* firstMove,
                           ThreatZone* zone) {
  Start(nodeBudget, zone);
  Square move = 0;
  const bool won = Attack(kp, maxFours, &move);
  if (won && zone != nullptr) AddLineUps(kp, 1 - kp.SideToMove(), *zone);
  return Finish(won, move, firstMove);
}

bool ThreatSearch::Attack(KeyedPosition& kp, int fours, Square* move) {
  if (!SpendNode()) return false;
  const int own = kp.SideToMove();
  const int other = 1 - own;
  if (FiveNow(kp, own, move)) return true;
  Square fives[2];
  if (fours <= 0) return false;
  const int otherFives = LiveFivePoints(kp, other, fives);
  if (otherFives == 2) return false;
  // Without a four point nothing can follow: answered before the cache is read, since a search's
  // first node is most often a new position whose entry is not at hand.
  if (otherFives == 0 && kp.Pos().List(own, kOpenFourList).Count == 0 &&
      kp.Pos().List(own, kFourList).Count == 0) {
    return false;
  }
  const uint64_t key = FoursKey(kp.Key());
  CacheEntry& cached = cache_[key & (kCacheEntries - 1)];
  if (cached.Holds(key)) {
    // A cached win answers inner nodes; the root searches again for its move.
    const int8_t known = cached.Fours();
    if (known == kWon && move == nullptr && TrustsCachedWins()) return true;
    if (known != kWon && known >= fours) return false;
  }

  // The opponent's five must be blocked, and the block must itself be a four.
  std::array<Square, 128> candidates;
  int count = 0;
  if (otherFives == 1) {
    candidates[count++] = fives[0];
  } else {
    count = GatherPoints(kp, {{own, kOpenFourList}, {own, kFourList}}, candidates, 0, 128);
  }

  const bool pruneDead = deadFours_ && otherFives == 0 && !kp.Renju();
  bool won = false;
  for (int i = 0; i < count && !won && !outOfBudget_; ++i) {
    const Square t = candidates[i];
    if (!kp.MakesThreat(own, t, false)) continue;
    const int32_t listed = pruneDead ? ListedFours(kp, own) : 0;
    const uint8_t flags = kp.Place(own, t);
    if (!KeyedPosition::Allowed(flags) || (pruneDead && DeadFour(kp, own, flags, listed))) {
      kp.Remove(own);
      continue;
    }
    if (flags & kFive) {
      won = true;
    } else if (flags & kFourFlags) {
      won = Defend(kp, fours - 1);
    }
    kp.Remove(own);
    if (won) {
      if (move != nullptr) *move = t;
      Note(t);
    }
  }
  if (!outOfBudget_) {
    cached.Set(key, won ? kWon : static_cast<int8_t>(fours));
  }
  return won;
}

bool ThreatSearch::Defend(KeyedPosition& kp, int fours) {
  const int own = kp.SideToMove();  // the defender
  const int other = 1 - own;
  Square fives[2] = {0, 0};
  if (LiveFivePoints(kp, own, fives) > 0) return false;
  const int attackerFives = LiveFivePoints(kp, other, fives);
  if (attackerFives == 0) return false;
  if (attackerFives == 2) return NoteFives(fives);
  // The block's position is the next node: its cache entry loads while the stone is placed.
  Prefetch(FoursKey(kp.KeyAfter(own, fives[0])));
  const uint8_t flags = kp.Place(own, fives[0]);
  if (!KeyedPosition::Allowed(flags)) {
    kp.Remove(own);
    return true;
  }
  // A block that makes five ends the game for the defender.
  const bool won = (flags & kFive) == 0 && Attack(kp, fours, nullptr);
  kp.Remove(own);
  if (won) Note(fives[0]);
  return won;
}

bool ThreatSearch::HasOpenFourPoint(const KeyedPosition& kp, int colour) {
  Square first = 0;
  return OpenFourPoints(kp, colour, &first, 1) > 0;
}

bool ThreatSearch::FindVct(KeyedPosition& kp, int maxThreats, int64_t nodeBudget, Square* firstMove,
                           ThreatZone* zone) {
  Start(nodeBudget, zone);
  Square move = 0;
  // Deepened step by step: a short win is found before the budget goes on long hopeless lines,
  // and the cached failures make each step's repeat of the last one cheap.
  bool won = false;
  for (int threats = std::min(2, maxThreats); threats <= maxThreats && !won && !outOfBudget_;
       ++threats) {
    // A step that failed may have noted points of its refuted tries: they go.
    if (zone != nullptr) zone->Count = 0;
    won = AttackThreats(kp, threats, &move);
  }
  if (won && zone != nullptr) AddLineUps(kp, 1 - kp.SideToMove(), *zone);
  return Finish(won, move, firstMove);
}

bool ThreatSearch::InFocus(const KeyedPosition& kp, Square t) const {
  if (focus_ == 0 || placedCount_ == 0 || kp.Renju()) return true;
  for (int i = 0; i < placedCount_; ++i) {
    if (OnLineWithin(t, placed_[i], focus_)) return true;
  }
  return false;
}

bool ThreatSearch::AttackThreats(KeyedPosition& kp, int threats, Square* move) {
  if (!SpendNode()) return false;
  const int own = kp.SideToMove();
  const int other = 1 - own;
  if (FiveNow(kp, own, move)) return true;
  Square fives[2] = {0, 0};
  const int otherFives = LiveFivePoints(kp, other, fives);
  if (otherFives == 2) return false;
  if (threats <= 0) return false;
  // The cache keeps threat results apart from the fours' ones, and a focused solve's apart from
  // the others (it may fail where they win).
  const uint64_t key = kp.Key() ^ (focus_ == 0 ? 0x5A5A5A5A5A5A5A5Aull : 0x3C3C3C3C3C3C3C3Cull);
  CacheEntry& cached = cache_[key & (kCacheEntries - 1)];
  if (cached.Holds(key)) {
    const int8_t known = cached.Fours();
    if (known == kWon && move == nullptr && TrustsCachedWins()) return true;
    if (known != kWon && known >= threats) return false;
  }
  bool won = false;
  if (otherFives == 1) {
    // The block is forced; the threats that stand after it go on.
    const uint8_t flags = kp.Place(own, fives[0]);
    placed_[placedCount_++] = fives[0];
    if (KeyedPosition::Allowed(flags)) {
      won = (flags & kFive) != 0 || DefendThreats(kp, threats - 1);
      if (won && move != nullptr) *move = fives[0];
    }
    --placedCount_;
    kp.Remove(own);
    if (won) Note(fives[0]);
  } else {
    // Against the opponent's open three only fours keep the initiative.
    const bool foursOnly = HasOpenFourPoint(kp, other);
    std::array<Square, 160> candidates;
    int count = GatherPoints(kp, {{own, kOpenFourList}, {own, kFourList}}, candidates, 0, 160);
    if (!foursOnly) count = GatherPoints(kp, {{own, kThreeList}}, candidates, count, 160);
    for (int i = 0; i < count && !won && !outOfBudget_; ++i) {
      const Square t = candidates[i];
      if (!InFocus(kp, t) || !kp.MakesThreat(own, t, !foursOnly)) continue;
      const uint8_t flags = kp.Place(own, t);
      placed_[placedCount_++] = t;
      const uint8_t needed = foursOnly ? kFourFlags : (kFourFlags | kOpenThree);
      if (KeyedPosition::Allowed(flags) && (flags & (needed | kFive))) {
        won = (flags & kFive) != 0 || DefendThreats(kp, threats - 1);
        if (won && move != nullptr) *move = t;
      }
      --placedCount_;
      kp.Remove(own);
      if (won) Note(t);
    }
  }
  if (!outOfBudget_) {
    cached.Set(key, won ? kWon : static_cast<int8_t>(threats));
  }
  return won;
}

bool ThreatSearch::DefendThreats(KeyedPosition& kp, int threats) {
  if (!SpendNode()) return false;
  const int own = kp.SideToMove();  // the defender
  const int other = 1 - own;
  Square fives[2] = {0, 0};
  if (LiveFivePoints(kp, own, fives) > 0) return false;
  const int attackerFives = LiveFivePoints(kp, other, fives);
  if (attackerFives == 2) return NoteFives(fives);
  if (attackerFives == 1) {
    const uint8_t flags = kp.Place(own, fives[0]);
    bool won = true;
    if (KeyedPosition::Allowed(flags))
      won = (flags & kFive) == 0 && AttackThreats(kp, threats, nullptr);
    kp.Remove(own);
    if (won) Note(fives[0]);
    return won;
  }
  std::array<Square, 160> openFours;
  const int openCount =
      OpenFourPoints(kp, other, openFours.data(), static_cast<int>(openFours.size()));
  if (openCount == 0) return false;
  // Every answer must lose: the attacker's open-four points and those of his four points that lie
  // on a line with one of them within five steps (a stone elsewhere leaves him his open four),
  // and the defender's fours.
  std::array<Square, 160> answers;
  int count = GatherPoints(kp, {{other, kOpenFourList}, {other, kFourList}}, answers, 0, 160);
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    bool stops = false;
    for (int j = 0; j < openCount && !stops; ++j) stops = OnLineWithin(answers[i], openFours[j], 5);
    if (stops) answers[kept++] = answers[i];
  }
  count = GatherPoints(kp, {{own, kOpenFourList}, {own, kFourList}}, answers, kept, 160);
  for (int i = 0; i < count; ++i) {
    const uint8_t flags = kp.Place(own, answers[i]);
    bool won = true;
    if (KeyedPosition::Allowed(flags))
      won = (flags & kFive) == 0 && AttackThreats(kp, threats, nullptr);
    kp.Remove(own);
    if (!won || outOfBudget_) return false;
  }
  for (int i = 0; i < count; ++i) Note(answers[i]);
  return true;
}

}  // namespace olvar
