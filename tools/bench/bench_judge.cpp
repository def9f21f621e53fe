// The Renju judge bench: a fixed set of random middle-game positions with Black to move, every
// empty point judged one by one (time per point) and every position listed whole as a display of
// forbidden points would (time per board, mean and slowest). Times are the CPU time of this
// thread; the count of fouls is the signature of the judge's answers.
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "engine/renju_judge.h"
#include "engine/types.h"
#include "tools/bench/benches.h"

namespace olvar::bench {
namespace {

constexpr int kPositions = 400;
constexpr uint32_t kSeed = 20261216;

using Cells = std::array<uint8_t, kArraySize>;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// True when a stone of `stone` on s would stand in five or more in a row.
bool MakesFive(const Cells& cells, Square s, uint8_t stone) {
  for (const int d : kDirections) {
    int run = 1;
    for (Square t = s + d; IsBoardSquare(t) && cells[t] == stone; t += d) ++run;
    for (Square t = s - d; IsBoardSquare(t) && cells[t] == stone; t -= d) ++run;
    if (run >= 5) return true;
  }
  return false;
}

// Positions of 16 to 70 stones gathered around the centre, colours alternating from Black, no
// five on the board, Black to move.
std::vector<Cells> MakePositions() {
  std::mt19937 random(kSeed);
  std::vector<Cells> positions(kPositions);
  for (Cells& cells : positions) {
    cells.fill(kOffBoard);
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
      if (IsBoardSquare(s)) cells[s] = kEmpty;
    }
    const int stones = 2 * int(8 + random() % 28);
    for (int n = 0; n < stones;) {
      const int row = 7 + int(random() % 9) - 4 + int(random() % 5) - 2;
      const int column = 7 + int(random() % 9) - 4 + int(random() % 5) - 2;
      const Square s = SquareAt(row, column);
      const uint8_t stone = n % 2 == 0 ? kBlack : kWhite;
      if (cells[s] != kEmpty || MakesFive(cells, s, stone)) continue;
      cells[s] = stone;
      ++n;
    }
  }
  return positions;
}

}  // namespace

int RunJudgeBench() {
  const std::vector<Cells> positions = MakePositions();
  int64_t points = 0;
  int64_t fouls = 0;
  for (const Cells& cells : positions) {
    std::array<Square, kBoardPoints> listed;
    fouls += ForbiddenBlackPoints(cells.data(), listed.data());
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) points += cells[s] == kEmpty;
  }

  // One point at a time, as a judge of a played move asks.
  int64_t judged = 0;
  int pointRounds = 0;
  int64_t check = 0;
  double start = ThreadSeconds();
  double pointSeconds = 0;
  do {
    for (const Cells& cells : positions) {
      for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
        if (cells[s] != kEmpty) continue;
        check += IsFoul(JudgeBlackStone(cells.data(), s));
        ++judged;
      }
    }
    ++pointRounds;
    pointSeconds = ThreadSeconds() - start;
  } while (pointSeconds < 1.0);

  // Whole boards, as a display of forbidden points asks. Each board is also timed alone, and its
  // best round is its time: the slowest board is the largest of those.
  int boardRounds = 0;
  std::vector<double> boardTimes(positions.size(), 1e9);
  start = ThreadSeconds();
  double boardSeconds = 0;
  do {
    for (size_t i = 0; i < positions.size(); ++i) {
      std::array<Square, kBoardPoints> listed;
      const double before = ThreadSeconds();
      check += ForbiddenBlackPoints(positions[i].data(), listed.data());
      boardTimes[i] = std::min(boardTimes[i], ThreadSeconds() - before);
    }
    ++boardRounds;
    boardSeconds = ThreadSeconds() - start;
  } while (boardSeconds < 1.0);

  const double slowest = *std::max_element(boardTimes.begin(), boardTimes.end());
  if (check != fouls * (pointRounds + boardRounds)) {
    std::fprintf(stderr, "judge: the point and board answers differ\n");
    return 1;
  }
  std::printf("judge: %d positions, %lld empty points, %lld fouls (signature)\n", kPositions,
              static_cast<long long>(points), static_cast<long long>(fouls));
  std::printf("judge per point: %.3f us (%lld points in %.3f s of CPU time)\n",
              pointSeconds * 1e6 / double(judged), static_cast<long long>(judged), pointSeconds);
  std::printf("judge per board: %.1f us mean, %.1f us slowest (%d boards in %.3f s of CPU time)\n",
              boardSeconds * 1e6 / double(boardRounds * kPositions), slowest * 1e6,
              boardRounds * kPositions, boardSeconds);
  return 0;
}

}  // namespace olvar::bench
