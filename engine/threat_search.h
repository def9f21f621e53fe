// Threat-space search: does the side to move win by continuous fours (VCF)? Every attacking
// stone makes a four or five, so the defender's reply is forced (the one five point), unless the
// defender has a five of his own. Moves come from the attacker's four and open-four lists; under
// Renju Black takes only points the exact judge allows, and a defending Black whose one block is
// a foul has lost. Results are cached by Zobrist key in a small table of its own.
#ifndef OLVAR_ENGINE_THREAT_SEARCH_H
#define OLVAR_ENGINE_THREAT_SEARCH_H

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/keyed_position.h"

namespace olvar {

// Up to two empty points where a stone of `colour` makes five now; returns how many (0, 1 or 2,
// 2 meaning two or more).
int LiveFivePoints(const KeyedPosition& kp, int colour, Square points[2]);

// The points a win by threats was proven on: the attacker's stones, every answer of the defender
// that the proof refuted, the five points of each double threat he could not block (with, now
// and then, points of refuted tries besides), and the points where a stone of the defender would
// line up with his stones and those points into four of a row of five (it could make one of his
// forced blocks a four of his own). A move of the defender elsewhere leaves that proof standing,
// unless it makes a threat of his own.
struct ThreatZone {
  std::array<Square, kBoardPoints> Points;
  int Count = 0;
  // Adds s unless it is there already.
  void Add(Square s) {
    for (int i = 0; i < Count; ++i) {
      if (Points[i] == s) return;
    }
    Points[Count++] = s;
  }
};

class ThreatSearch {
 public:
  ThreatSearch();
  // True when the side to move of `kp` wins by continuous fours in at most `maxFours` of its own
  // stones, found within `nodeBudget` nodes; the winning first stone goes to `firstMove`. `kp`
  // is given back unchanged. A spent budget answers false.
  // When `zone` is given, the points of the win go there, and cached wins are not trusted, so
  // the zone is whole.
  bool FindVcf(KeyedPosition& kp, int maxFours, int64_t nodeBudget, Square* firstMove,
               ThreatZone* zone = nullptr);
  // True when the side to move of `kp` wins by a sequence of fours and open threes in at most
  // `maxThreats` of its own stones, within `nodeBudget` nodes; the first stone goes to
  // `firstMove`. Against an open three the defender may stop its four on any of the attacker's
  // four and open-four points, or play a four of his own; the attacker must then block and go on
  // with the threats still standing. `kp` is given back unchanged; a spent budget answers false.
  // A `zone` is filled as by FindVcf.
  bool FindVct(KeyedPosition& kp, int maxThreats, int64_t nodeBudget, Square* firstMove,
               ThreatZone* zone = nullptr);
  // From the second threat of a win by threats on, the attacker tries only points within `reach`
  // steps, along one of the four lines, of a stone he placed in this solve (0, the default: every
  // point). A connected attack is found in a fraction of the nodes, so longer ones come within a
  // budget, but a win that opens a new attack elsewhere is missed. Not under Renju.
  void SetFocus(int reach) { focus_ = reach; }
  // Whether a search for a win by fours skips a dead four: one that lists no new four point of
  // the attacker (false, the default: every four is tried). Such a four gives him nothing to
  // go on with at once, so trying it mostly repeats the search of the other fours in another
  // order; a win that needs one (its stone stops a four of the defender, or a later four joins
  // it) is missed. The lists keep points whose four was blocked, so now and then a four that
  // makes such a point a four point again counts as dead too. Not under Renju.
  void SetDeadFourPruning(bool on) { deadFours_ = on; }
  // Called every kPollNodes nodes of a solve; when it answers true the solve ends as if its
  // budget were spent. Lets a caller dispatch events and honour a stop or a deadline.
  void SetPoll(std::function<bool()> poll) { poll_ = std::move(poll); }
  static constexpr int64_t kPollNodes = 1024;
  // Nodes of the last FindVcf or FindVct.
  int64_t Nodes() const { return nodes_; }
  // Forgets every cached result.
  void ClearCache();

 private:
  // Sets the node count to 0, the budget of a new solve and the zone it fills (or none).
  void Start(int64_t nodeBudget, ThreatZone* zone);
  // Ends a solve: no zone is filled any more, and a win's first stone `move` goes to
  // `firstMove`. Returns `won`.
  bool Finish(bool won, Square move, Square* firstMove);
  // True when `colour` makes five now; the point goes to `move` and the zone.
  bool FiveNow(const KeyedPosition& kp, int colour, Square* move);
  // Counts one node; false (and the budget marked spent) once the budget is passed.
  bool SpendNode();
  bool Attack(KeyedPosition& kp, int fours, Square* move);
  bool Defend(KeyedPosition& kp, int fours);
  bool AttackThreats(KeyedPosition& kp, int threats, Square* move);
  bool DefendThreats(KeyedPosition& kp, int threats);
  // True when `colour` has an empty point that makes an open four now.
  static bool HasOpenFourPoint(const KeyedPosition& kp, int colour);
  // True when the attacker may try t under the focus: no focus, no stone of his placed yet in
  // this solve, or t within the reach of one.
  bool InFocus(const KeyedPosition& kp, Square t) const;

  // One result in eight bytes: the key's bits 8-63 (its low bits are the entry's index, so the
  // whole key matches) and, in the low byte, the depth a failure was proven for, 127 for a win,
  // -1 for none.
  struct CacheEntry {
    uint64_t Word = 0xFF;
    bool Holds(uint64_t key) const { return ((Word ^ key) >> 8) == 0; }
    int8_t Fours() const { return static_cast<int8_t>(Word & 0xFF); }
    void Set(uint64_t key, int8_t fours) {
      Word = (key & ~uint64_t{0xFF}) | static_cast<uint8_t>(fours);
    }
  };
  // Notes a point of the win being proven, when a zone is asked for.
  void Note(Square s) {
    if (zone_ != nullptr) zone_->Add(s);
  }
  // Notes both five points of a defender who cannot stop them all, and answers true (the
  // attacker wins). A defender stone on either of them, put there before, would have left one
  // five point only, which he could block: both belong to the zone.
  bool NoteFives(const Square fives[2]) {
    Note(fives[0]);
    Note(fives[1]);
    return true;
  }
  // Salts the cache keys of a solve that skips dead fours: its failures are no one else's.
  static constexpr uint64_t kPrunedSalt = 0x6969696969696969ull;
  // The cache key of the fours' search at the position `key`.
  uint64_t FoursKey(uint64_t key) const { return deadFours_ ? key ^ kPrunedSalt : key; }
  // Starts loading the cache entry of the fours' search at `key` into the processor's cache.
  void Prefetch(uint64_t key) const { __builtin_prefetch(&cache_[key & (cache_.size() - 1)]); }
  // True when a cached win may answer a node: not while a zone is being filled.
  bool TrustsCachedWins() const { return zone_ == nullptr; }

  std::vector<CacheEntry> cache_;
  ThreatZone* zone_ = nullptr;
  int focus_ = 0;
  bool deadFours_ = false;
  // The attacker's stones placed so far in a solve by threats, for the focus.
  std::array<Square, kBoardPoints> placed_{};
  int placedCount_ = 0;
  std::function<bool()> poll_;
  int64_t nodes_ = 0;
  int64_t budget_ = 0;
  bool outOfBudget_ = false;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_THREAT_SEARCH_H
