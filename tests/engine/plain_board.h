// A plain board for the slow provers that check the engine's threat solvers: stones in cells and
// nothing else. It knows nothing of the engine's lists or tables: fives are found by walking the
// lines, and under Renju the exact judge says whether Black may play a point.
#ifndef OLVAR_TESTS_ENGINE_PLAIN_BOARD_H
#define OLVAR_TESTS_ENGINE_PLAIN_BOARD_H

#include <array>
#include <cstdint>
#include <vector>

#include "engine/renju_judge.h"
#include "engine/rule.h"
#include "engine/types.h"

namespace olvar::testing {

class PlainBoard {
 public:
  // A board of `rule` holding `moves` (Black first, alternating).
  PlainBoard(Rule rule, const std::vector<Square>& moves) : rule_(rule) {
    cells_.fill(kOffBoard);
    for (int r = 0; r < kBoardSize; ++r) {
      for (int c = 0; c < kBoardSize; ++c) cells_[SquareAt(r, c)] = kEmpty;
    }
    for (size_t i = 0; i < moves.size(); ++i) Put(moves[i], i % 2 == 0 ? kBlack : kWhite);
    toMove_ = moves.size() % 2 == 0 ? kBlack : kWhite;
  }

  // The colour whose turn it is after the moves.
  uint8_t ToMove() const { return toMove_; }
  bool IsEmpty(Square s) const { return cells_[s] == kEmpty; }
  uint8_t At(Square s) const { return cells_[s]; }
  void Put(Square s, uint8_t stone) {
    cells_[s] = stone;
    key_ ^= StoneKey(s, stone);
  }
  void Clear(Square s) {
    key_ ^= StoneKey(s, cells_[s]);
    cells_[s] = kEmpty;
  }
  // A hash of the stones on the board.
  uint64_t Key() const { return key_; }
  static uint8_t Other(uint8_t stone) { return stone == kBlack ? kWhite : kBlack; }

  // True when a stone of `stone` on the empty point s wins at once.
  bool MakesFive(uint8_t stone, Square s) {
    bool five = false;
    for (int d : kDirections) {
      int run = 1;
      for (Square t = s + d; cells_[t] == stone; t += d) ++run;
      for (Square t = s - d; cells_[t] == stone; t -= d) ++run;
      if (run >= 5) five = true;
    }
    // Renju Black's long lines are the judge's to rule on.
    if (five && stone == kBlack && rule_ == Rule::kRenju)
      return JudgeBlackStone(cells_.data(), s) == RenjuVerdict::kFive;
    return five;
  }

  // True when `stone` may take the empty point s (only Renju Black has fouls).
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

  // How many empty points within four steps of s along its four lines make five for `stone`:
  // every new five point of a stone just put on s is among them.
  int FivePointsAround(uint8_t stone, Square s) {
    int count = 0;
    for (int d : kDirections) {
      for (int step = -4; step <= 4; ++step) {
        const Square t = s + step * d;
        if (step == 0 || t < 0 || t >= kArraySize || cells_[t] != kEmpty) continue;
        if (MakesFive(stone, t)) ++count;
      }
    }
    return count;
  }

 private:
  // A fixed pseudo-random key for a stone of `stone` on s (a SplitMix64 step of the pair).
  static uint64_t StoneKey(Square s, uint8_t stone) {
    uint64_t z = (static_cast<uint64_t>(s) << 8 | stone) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  Rule rule_;
  std::array<uint8_t, kArraySize> cells_;
  uint8_t toMove_;
  uint64_t key_ = 0;
};

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_ENGINE_PLAIN_BOARD_H
