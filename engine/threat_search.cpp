#include "engine/threat_search.h"

#include <array>

namespace olvar {
namespace {

constexpr size_t kCacheEntries = 1 << 16;
constexpr int8_t kWon = 127;

}  // namespace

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

bool ThreatSearch::FindVcf(KeyedPosition& kp, int maxFours, int64_t nodeBudget, Square* firstMove) {
  nodes_ = 0;
  budget_ = nodeBudget;
  outOfBudget_ = false;
  Square move = 0;
  const bool won = Attack(kp, maxFours, &move);
  if (won && firstMove != nullptr) *firstMove = move;
  return won;
}

bool ThreatSearch::Attack(KeyedPosition& kp, int fours, Square* move) {
  if (++nodes_ > budget_) {
    outOfBudget_ = true;
    return false;
  }
  const int own = kp.SideToMove();
  const int other = 1 - own;
  Square fives[2];
  if (LiveFivePoints(kp, own, fives) > 0) {
    if (move != nullptr) *move = fives[0];
    return true;
  }
  if (fours <= 0) return false;
  CacheEntry& cached = cache_[kp.Key() & (kCacheEntries - 1)];
  if (cached.Key == kp.Key()) {
    // A cached win answers inner nodes; the root searches again for its move.
    if (cached.Fours == kWon && move == nullptr) return true;
    if (cached.Fours != kWon && cached.Fours >= fours) return false;
  }

  // The opponent's five must be blocked, and the block must itself be a four.
  const int otherFives = LiveFivePoints(kp, other, fives);
  if (otherFives == 2) return false;

  std::array<Square, 128> candidates;
  int count = 0;
  if (otherFives == 1) {
    candidates[count++] = fives[0];
  } else {
    for (int kind : {kOpenFourList, kFourList}) {
      const PointList& list = kp.Pos().List(own, kind);
      for (int32_t i = list.Count - 1; i >= 0 && count < int(candidates.size()); --i) {
        const Square t = list.Entries[i];
        if (!kp.IsEmpty(t)) continue;
        bool seen = false;
        for (int j = 0; j < count && !seen; ++j) seen = candidates[j] == t;
        if (!seen) candidates[count++] = t;
      }
    }
  }

  bool won = false;
  for (int i = 0; i < count && !won && !outOfBudget_; ++i) {
    const Square t = candidates[i];
    const uint8_t flags = kp.Place(own, t);
    if (!KeyedPosition::Allowed(flags)) {
      kp.Remove(own);
      continue;
    }
    if (flags & kFive) {
      won = true;
    } else if (flags & kFourFlags) {
      won = Defend(kp, fours - 1);
    }
    kp.Remove(own);
    if (won && move != nullptr) *move = t;
  }
  if (!outOfBudget_) {
    cached.Key = kp.Key();
    cached.Fours = won ? kWon : static_cast<int8_t>(fours);
  }
  return won;
}

bool ThreatSearch::Defend(KeyedPosition& kp, int fours) {
  const int own = kp.SideToMove();  // the defender
  const int other = 1 - own;
  Square fives[2];
  if (LiveFivePoints(kp, own, fives) > 0) return false;
  const int attackerFives = LiveFivePoints(kp, other, fives);
  if (attackerFives == 0) return false;
  if (attackerFives == 2) return true;
  const uint8_t flags = kp.Place(own, fives[0]);
  if (!KeyedPosition::Allowed(flags)) {
    kp.Remove(own);
    return true;
  }
  // A block that makes five ends the game for the defender.
  const bool won = (flags & kFive) == 0 && Attack(kp, fours, nullptr);
  kp.Remove(own);
  return won;
}

}  // namespace olvar
