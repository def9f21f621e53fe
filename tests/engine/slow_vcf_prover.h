// An independent, slow prover of wins by continuous fours on a plain board, to check the engine's
// solver. It knows nothing of the engine's lists or tables: it tries every empty point, finds
// fives by walking the lines, and under Renju asks the exact judge whether Black may play.
//
// A four is a stone after which one more stone of the same colour wins. The attacker wins when
// it can make five, or make a four such that the defender has no five of his own and either
// cannot stop every winning point, or must block on a point that is a foul for him, or blocks
// and the attacker wins again from there.
#ifndef OLVAR_TESTS_ENGINE_SLOW_VCF_PROVER_H
#define OLVAR_TESTS_ENGINE_SLOW_VCF_PROVER_H

#include <array>
#include <cstdint>
#include <vector>

#include "engine/renju_judge.h"
#include "engine/rule.h"
#include "engine/types.h"

namespace olvar::testing {

class SlowVcfProver {
 public:
  // A board of `rule` holding `moves` (Black first, alternating).
  SlowVcfProver(Rule rule, const std::vector<Square>& moves) : rule_(rule) {
    cells_.fill(kOffBoard);
    for (int r = 0; r < kBoardSize; ++r) {
      for (int c = 0; c < kBoardSize; ++c) cells_[SquareAt(r, c)] = kEmpty;
    }
    for (size_t i = 0; i < moves.size(); ++i) cells_[moves[i]] = i % 2 == 0 ? kBlack : kWhite;
    toMove_ = moves.size() % 2 == 0 ? kBlack : kWhite;
  }

  // True when the side to move wins by fours using at most `fours` of its stones.
  bool Wins(int fours) { return Attack(toMove_, fours); }

  // True when the last stone of the moves was a four that wins for its side within `fours` of
  // its stones in all.
  bool LastStoneWins(int fours) { return AfterFour(Other(toMove_), fours); }

  // True when a stone of `stone` on the empty point s wins at once.
  bool MakesFive(uint8_t stone, Square s) {
    if (stone == kBlack && rule_ == Rule::kRenju)
      return JudgeBlackStone(cells_.data(), s) == RenjuVerdict::kFive;
    for (int d : kDirections) {
      int run = 1;
      for (Square t = s + d; cells_[t] == stone; t += d) ++run;
      for (Square t = s - d; cells_[t] == stone; t -= d) ++run;
      if (run >= 5) return true;
    }
    return false;
  }

 private:
  bool Allowed(uint8_t stone, Square s) {
    return stone != kBlack || rule_ != Rule::kRenju || !IsFoul(JudgeBlackStone(cells_.data(), s));
  }
  // The empty points where `stone` wins at once.
  std::vector<Square> WinningPoints(uint8_t stone) {
    std::vector<Square> points;
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
      if (cells_[s] == kEmpty && MakesFive(stone, s)) points.push_back(s);
    }
    return points;
  }
  static uint8_t Other(uint8_t stone) { return stone == kBlack ? kWhite : kBlack; }

  bool Attack(uint8_t stone, int fours) {
    if (!WinningPoints(stone).empty()) return true;
    if (fours == 0) return false;
    const std::vector<Square> threats = WinningPoints(Other(stone));
    if (threats.size() > 1) return false;
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
      if (cells_[s] != kEmpty || !Allowed(stone, s)) continue;
      if (threats.size() == 1 && s != threats[0]) continue;
      cells_[s] = stone;
      const bool won = AfterFour(stone, fours);
      cells_[s] = kEmpty;
      if (won) return true;
    }
    return false;
  }
  // The attacker `stone` has just played; true when that four wins.
  bool AfterFour(uint8_t stone, int fours) {
    const std::vector<Square> wins = WinningPoints(stone);
    if (wins.empty() || !WinningPoints(Other(stone)).empty()) return false;
    if (wins.size() > 1) return true;
    const Square block = wins[0];
    if (!Allowed(Other(stone), block)) return true;
    cells_[block] = Other(stone);
    const bool won = Attack(stone, fours - 1);
    cells_[block] = kEmpty;
    return won;
  }

  Rule rule_;
  std::array<uint8_t, kArraySize> cells_;
  uint8_t toMove_;
};

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_ENGINE_SLOW_VCF_PROVER_H
