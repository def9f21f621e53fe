// Near-even free-style Gomoku openings for olvar-match --openings-file: random stones around
// the centre, kept when neither side wins by threats and a timed master search scores the
// position near even. See README.md.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/keyed_position.h"
#include "engine/master_search.h"
#include "engine/threat_search.h"
#include "tools/eval_fit/labelling.h"
#include "tools/tablegen/generated_engine_tables.h"

using namespace olvar;

namespace {

using Stones = std::vector<std::pair<int, int>>;  // (x, y), Black first, the colours alternating

// The opening as the least of its eight images under the board's symmetries, each image's
// stones sorted by colour: two openings that differ only by a turn or a mirror give the same.
std::vector<int> CanonicalForm(const Stones& stones) {
  constexpr int c = kBoardSize / 2;
  std::vector<int> least;
  for (int image = 0; image < 8; ++image) {
    std::array<std::vector<int>, 2> byColour;
    for (size_t i = 0; i < stones.size(); ++i) {
      int dx = stones[i].first - c, dy = stones[i].second - c;
      if (image & 1) dx = -dx;
      if (image & 2) dy = -dy;
      if (image & 4) std::swap(dx, dy);
      byColour[i % 2].push_back((dy + c) * kBoardSize + dx + c);
    }
    std::vector<int> form;
    for (auto& points : byColour) {
      std::sort(points.begin(), points.end());
      form.insert(form.end(), points.begin(), points.end());
    }
    if (least.empty() || form < least) least = form;
  }
  return least;
}

// True when neither side wins by threats: the side to move has no win by fours or threes, nor
// would the other side have one were it his move. `kp` is given back unchanged.
bool FreeOfWins(KeyedPosition& kp) {
  if (!Quiet(kp)) return false;
  ThreatSearch solver;
  if (solver.FindVct(kp, 16, 200000, nullptr)) return false;
  kp.Pass();
  const bool theirs =
      solver.FindVcf(kp, 16, 20000, nullptr) || solver.FindVct(kp, 16, 200000, nullptr);
  kp.Unpass();
  return !theirs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr,
                 "usage: balanced_openings SEED COUNT STONES RADIUS MS MAX_SCORE > openings\n");
    return 2;
  }
  const unsigned seed = static_cast<unsigned>(std::atoi(argv[1]));
  const int count = std::atoi(argv[2]), stoneCount = std::atoi(argv[3]);
  const int radius = std::atoi(argv[4]), ms = std::atoi(argv[5]), maxScore = std::atoi(argv[6]);
  if (count < 1 || stoneCount < 2 || radius < 1 || radius > kBoardSize / 2 ||
      stoneCount > (2 * radius + 1) * (2 * radius + 1) || ms < 1 || maxScore < 0) {
    std::fprintf(stderr, "balanced_openings: an argument is out of range\n");
    return 2;
  }
  constexpr int c = kBoardSize / 2;
  Engine engine(tablegen::GeneratedEngineTables());
  MasterSearch search(16);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> offset(-radius, radius);
  std::set<std::vector<int>> seen;
  // Draws in a row that gave nothing new: past kMaxRepeats the area holds no more openings.
  constexpr int kMaxRepeats = 100000;
  int repeats = 0;
  for (int kept = 0, tried = 0; kept < count; ++tried) {
    // The first stone is Black's on the centre; the others fall anywhere near it.
    Stones stones{{c, c}};
    while (static_cast<int>(stones.size()) < stoneCount) {
      const std::pair<int, int> s{c + offset(random), c + offset(random)};
      if (std::find(stones.begin(), stones.end(), s) == stones.end()) stones.push_back(s);
    }
    if (!seen.insert(CanonicalForm(stones)).second) {
      if (++repeats < kMaxRepeats) continue;
      std::fprintf(stderr, "balanced_openings: only %d openings found\n", kept);
      return 1;
    }
    repeats = 0;
    engine.ClearPosition();
    engine.SelectRuleTables(Rule::kGomoku);
    for (const auto& [x, y] : stones) engine.MakeMove(SquareAt(y, x));
    KeyedPosition kp;
    kp.Load(engine.GamePosition());
    if (!FreeOfWins(kp)) continue;
    const int score = SearchScore(search, engine.GamePosition(), ms);
    std::fprintf(stderr, "tried %d kept %d score %d\n", tried + 1, kept, score);
    if (std::abs(score) > maxScore) continue;
    for (size_t i = 0; i < stones.size(); ++i) {
      std::printf("%s%d,%d", i == 0 ? "" : " ", stones[i].first, stones[i].second);
    }
    std::printf("\n");
    std::fflush(stdout);
    ++kept;
  }
  return 0;
}
