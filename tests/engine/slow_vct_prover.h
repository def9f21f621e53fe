// An independent, slow prover of wins by threats (fours and threes) on a plain board, to check
// the engine's solver. It tries every empty point, for both sides.
//
// A threat is a stone after which its side has a point that wins at once (a four), or a point
// whose stone would give it two such points (a three, or a point of two fours). The attacker
// wins when he has a five, or a point of two fives while the defender has no five, or plays a
// threat after which every answer of the defender loses. The defender may answer anywhere; the
// prover searches every answer but those it can show lose at once: when the attacker has one
// five point, any other than its block; after a three, any that is not a four and leaves the
// attacker a point of two fives. A four of the defender is blocked by the attacker, who goes on
// only if a threat of his still stands. A proven win is a real win.
#ifndef OLVAR_TESTS_ENGINE_SLOW_VCT_PROVER_H
#define OLVAR_TESTS_ENGINE_SLOW_VCT_PROVER_H

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tests/engine/plain_board.h"

namespace olvar::testing {

class SlowVctProver {
 public:
  // A board of `rule` holding `moves` (Black first, alternating).
  SlowVctProver(Rule rule, const std::vector<Square>& moves) : board_(rule, moves) {}

  // True when the last stone of the moves leaves its side a win against every answer, with at
  // most `threats` further threats; shorter wins are tried first.
  bool LastStoneWins(int threats) {
    for (int n = 0; n <= threats; ++n) {
      if (Defend(PlainBoard::Other(board_.ToMove()), n)) return true;
    }
    return false;
  }

 private:
  // True when `stone` may take the empty point q and would then have two or more five points.
  // Only asked when `stone` has no five point, so every one would pass through q.
  bool DoubleFivePoint(uint8_t stone, Square q) {
    board_.Put(q, stone);
    const bool two = board_.FivePointsAround(stone, q) >= 2;
    board_.Clear(q);
    return two && board_.Allowed(stone, q);
  }
  bool HasDoubleFivePoint(uint8_t stone) {
    for (Square q = kFirstSquare; q <= kLastSquare; ++q) {
      if (board_.IsEmpty(q) && DoubleFivePoint(stone, q)) return true;
    }
    return false;
  }
  // True when the stone of `stone` just put on s is a threat (its side had no five point and no
  // point of two fives before it, so a new one lies on the lines through s).
  bool IsThreat(uint8_t stone, Square s) {
    if (board_.FivePointsAround(stone, s) > 0) return true;
    for (int d : kDirections) {
      for (int step = -4; step <= 4; ++step) {
        const Square q = s + step * d;
        if (step == 0 || q < 0 || q >= kArraySize || !board_.IsEmpty(q)) continue;
        if (DoubleFivePoint(stone, q)) return true;
      }
    }
    return false;
  }

  // True when a line through the empty point s holds two stones of `stone` within four steps:
  // no threat of his can be made elsewhere.
  bool Crowded(uint8_t stone, Square s) const {
    for (int d : kDirections) {
      int count = 0;
      for (int step = -4; step <= 4; ++step) {
        const Square t = s + step * d;
        if (step != 0 && t >= 0 && t < kArraySize && board_.At(t) == stone) ++count;
      }
      if (count >= 2) return true;
    }
    return false;
  }

  // What is known of a node: the most threats it was proven lost with, the fewest it was proven
  // won with.
  struct Known {
    int Lost = -1;
    int Won = 1000;
  };
  // Answers Attack or Defend (`defending`) from what is known, or searches and remembers.
  template <typename Search>
  bool Remembered(uint8_t stone, int threats, bool defending, Search search) {
    const uint64_t key = board_.Key() ^ (stone == kBlack ? 0x5bd1e995ull : 0) ^
                         (defending ? 0x9e3779b97f4a7c15ull : 0);
    Known& known = known_[key];
    if (threats <= known.Lost) return false;
    if (threats >= known.Won) return true;
    const bool won = search();
    Known& after = known_[key];  // the search may have grown the map
    if (won) {
      after.Won = std::min(after.Won, threats);
    } else {
      after.Lost = std::max(after.Lost, threats);
    }
    return won;
  }

  bool Attack(uint8_t stone, int threats) {
    return Remembered(stone, threats, false, [&] { return SearchAttack(stone, threats); });
  }
  bool Defend(uint8_t stone, int threats) {
    return Remembered(stone, threats, true, [&] { return SearchDefend(stone, threats); });
  }

  // The attacker `stone` is to move with `threats` threats left.
  bool SearchAttack(uint8_t stone, int threats) {
    const uint8_t other = PlainBoard::Other(stone);
    if (!board_.WinningPoints(stone).empty()) return true;
    const std::vector<Square> fours = board_.WinningPoints(other);
    if (fours.size() > 1) return false;
    if (fours.size() == 1) {
      // The defender's four: blocked, and the attacker's threats must still stand.
      const Square block = fours[0];
      if (!board_.Allowed(stone, block)) return false;
      board_.Put(block, stone);
      const bool won = Defend(stone, threats);
      board_.Clear(block);
      return won;
    }
    if (HasDoubleFivePoint(stone)) return true;
    if (threats == 0) return false;
    // Fours first: they leave the defender one answer.
    std::vector<Square> ownFours, threes;
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
      if (!board_.IsEmpty(s) || !Crowded(stone, s) || !board_.Allowed(stone, s)) continue;
      board_.Put(s, stone);
      if (board_.FivePointsAround(stone, s) > 0) {
        ownFours.push_back(s);
      } else if (IsThreat(stone, s)) {
        threes.push_back(s);
      }
      board_.Clear(s);
    }
    for (const auto* list : {&ownFours, &threes}) {
      for (Square s : *list) {
        board_.Put(s, stone);
        const bool won = Defend(stone, threats - 1);
        board_.Clear(s);
        if (won) return true;
      }
    }
    return false;
  }

  // The defender, the other side of `stone`, is to move; true when every answer loses.
  bool SearchDefend(uint8_t stone, int threats) {
    const uint8_t other = PlainBoard::Other(stone);
    if (!board_.WinningPoints(other).empty()) return false;
    const std::vector<Square> fives = board_.WinningPoints(stone);
    if (fives.size() > 1) return true;
    if (fives.size() == 1) {
      const Square block = fives[0];
      if (!board_.Allowed(other, block)) return true;
      board_.Put(block, other);
      const bool won = Attack(stone, threats);
      board_.Clear(block);
      return won;
    }
    std::vector<Square> points;
    for (Square q = kFirstSquare; q <= kLastSquare; ++q) {
      if (board_.IsEmpty(q) && DoubleFivePoint(stone, q)) points.push_back(q);
    }
    if (points.empty()) return false;
    for (Square d = kFirstSquare; d <= kLastSquare; ++d) {
      if (!board_.IsEmpty(d)) continue;
      board_.Put(d, other);
      // An answer that is no four and leaves a point of two fives loses to it at once. Only the
      // points from before the answer are looked at: one it made (a Renju foul of Black's
      // lifted) is missed, and the answer is searched, which proves no more than it should.
      bool leavesOne = false;
      for (Square q : points) {
        if (q != d && DoubleFivePoint(stone, q)) {
          leavesOne = true;
          break;
        }
      }
      const bool tried = board_.FivePointsAround(other, d) > 0 || !leavesOne;
      board_.Clear(d);
      if (!tried || !board_.Allowed(other, d)) continue;
      board_.Put(d, other);
      const bool lost = Attack(stone, threats);
      board_.Clear(d);
      if (!lost) return false;
    }
    return true;
  }

  PlainBoard board_;
  std::unordered_map<uint64_t, Known> known_;
};

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_ENGINE_SLOW_VCT_PROVER_H
