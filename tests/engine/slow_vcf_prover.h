// An independent, slow prover of wins by continuous fours on a plain board, to check the engine's
// solver: it tries every empty point.
//
// A four is a stone after which one more stone of the same colour wins. The attacker wins when
// it can make five, or make a four such that the defender has no five of his own and either
// cannot stop every winning point, or must block on a point that is a foul for him, or blocks
// and the attacker wins again from there.
#ifndef OLVAR_TESTS_ENGINE_SLOW_VCF_PROVER_H
#define OLVAR_TESTS_ENGINE_SLOW_VCF_PROVER_H

#include <vector>

#include "tests/engine/plain_board.h"

namespace olvar::testing {

class SlowVcfProver {
 public:
  // A board of `rule` holding `moves` (Black first, alternating).
  SlowVcfProver(Rule rule, const std::vector<Square>& moves) : board_(rule, moves) {}

  // True when the side to move wins by fours using at most `fours` of its stones.
  bool Wins(int fours) { return Attack(board_.ToMove(), fours); }

  // True when the last stone of the moves was a four that wins for its side within `fours` of
  // its stones in all.
  bool LastStoneWins(int fours) { return AfterFour(PlainBoard::Other(board_.ToMove()), fours); }

 private:
  bool Attack(uint8_t stone, int fours) {
    if (!board_.WinningPoints(stone).empty()) return true;
    if (fours == 0) return false;
    const std::vector<Square> threats = board_.WinningPoints(PlainBoard::Other(stone));
    if (threats.size() > 1) return false;
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
      if (!board_.IsEmpty(s) || !board_.Allowed(stone, s)) continue;
      if (threats.size() == 1 && s != threats[0]) continue;
      board_.Put(s, stone);
      const bool won = AfterFour(stone, fours);
      board_.Clear(s);
      if (won) return true;
    }
    return false;
  }
  // The attacker `stone` has just played; true when that four wins.
  bool AfterFour(uint8_t stone, int fours) {
    const uint8_t other = PlainBoard::Other(stone);
    const std::vector<Square> wins = board_.WinningPoints(stone);
    if (wins.empty() || !board_.WinningPoints(other).empty()) return false;
    if (wins.size() > 1) return true;
    const Square block = wins[0];
    if (!board_.Allowed(other, block)) return true;
    board_.Put(block, other);
    const bool won = Attack(stone, fours - 1);
    board_.Clear(block);
    return won;
  }

  PlainBoard board_;
};

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_ENGINE_SLOW_VCF_PROVER_H
