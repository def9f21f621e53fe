// Fits worths of Gomoku points by the combination of their four line kinds (an experiment; the
// engine keeps the pair worths): for every combination met often enough, its worth to the side
// to move and to the side that is not, so that the evaluation, through a logistic curve,
// predicts the search scores that combo_labels printed. Combinations met less often keep their
// pair worth (1.4 times for the side to move), as do points with an open four or five, which
// the search settles before it evaluates. Reads combo_labels' output on stdin; prints the
// held-out errors and the fitted combinations as {kinds, worth to the mover, worth to the other
// side}, the kinds as decimal digits, strongest first. See README.md.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/point_shapes.h"

namespace {

using olvar::kPairWorth;
using olvar::kWinningLine;

constexpr int kKinds = olvar::kLineKindCount;
constexpr int kCombinations = kKinds * kKinds * kKinds * kKinds;
constexpr double kScale = 400;  // the logistic curve's width in evaluation units
constexpr int kSteps = 600;     // the held-out error stops falling by then

struct Sample {
  double Label;
  // (combination, how many points have it) for the mover and the opponent.
  std::vector<std::pair<int, int>> Mover, Opponent;
};

double Curve(double value) {
  return 1 / (1 + std::exp(-value / kScale));
}

int Kind(int combination, int line) {
  for (int i = line; i < 3; ++i) combination /= kKinds;
  return combination % kKinds;
}

}  // namespace

int main(int argc, char** argv) {
  const int minPoints = argc > 1 ? std::atoi(argv[1]) : 5;
  std::vector<Sample> train, test;
  std::array<int, kCombinations> met{};
  std::string line;
  for (int n = 0; std::getline(std::cin, line); ++n) {
    std::istringstream in(line);
    Sample s;
    int stones, result, depth;
    std::string bar, token;
    in >> s.Label >> stones >> result >> depth >> bar;
    if (!in || bar != "|") continue;
    std::map<int, int> mover, opponent;
    bool opponents = false;
    while (in >> token) {
      if (token == "|") {
        opponents = true;
        continue;
      }
      const int c = std::stoi(token);
      ++(opponents ? opponent : mover)[c];
      ++met[c];
    }
    s.Mover.assign(mover.begin(), mover.end());
    s.Opponent.assign(opponent.begin(), opponent.end());
    s.Label = std::clamp(s.Label, -3000.0, 3000.0);
    (n % 5 == 0 ? test : train).push_back(s);
  }
  if (train.empty() || test.empty()) return 1;
  // Worths to the mover [0, kCombinations) and to the opponent [kCombinations, 2 kCombinations).
  std::vector<double> w(2 * kCombinations);
  std::vector<bool> free(kCombinations);
  for (int c = 0; c < kCombinations; ++c) {
    const int pair = Kind(c, 1) <= Kind(c, 0) ? kPairWorth[Kind(c, 0)][Kind(c, 1)] : 0;
    w[c] = 1.4 * pair;
    w[kCombinations + c] = pair;
    free[c] = met[c] >= minPoints && Kind(c, 0) < kWinningLine;
  }
  const auto evaluate = [&](const Sample& s) {
    double value = 0;
    for (const auto& [c, k] : s.Mover) value += k * w[c];
    for (const auto& [c, k] : s.Opponent) value -= k * w[kCombinations + c];
    return value;
  };
  const auto error = [&](const std::vector<Sample>& samples) {
    double sum = 0;
    for (const Sample& s : samples) sum += std::pow(Curve(evaluate(s)) - Curve(s.Label), 2);
    return sum / samples.size();
  };
  std::printf("// %zu positions, %zu held out; held-out error of the pair worths %.5f\n",
              train.size() + test.size(), test.size(), error(test));
  // Adam on the whole training set.
  std::vector<double> m(w.size(), 0), v(w.size(), 0), g(w.size());
  for (int step = 1; step <= kSteps; ++step) {
    std::fill(g.begin(), g.end(), 0.0);
    for (const Sample& s : train) {
      const double c = Curve(evaluate(s));
      const double d = 2 * (c - Curve(s.Label)) * c * (1 - c) / kScale;
      for (const auto& [cc, k] : s.Mover) g[cc] += d * k;
      for (const auto& [cc, k] : s.Opponent) g[kCombinations + cc] -= d * k;
    }
    for (size_t i = 0; i < w.size(); ++i) {
      if (!free[i % kCombinations]) continue;
      g[i] /= train.size();
      m[i] = 0.9 * m[i] + 0.1 * g[i];
      v[i] = 0.999 * v[i] + 0.001 * g[i] * g[i];
      w[i] -= (m[i] / (1 - std::pow(0.9, step))) /
              (std::sqrt(v[i] / (1 - std::pow(0.999, step))) + 1e-12);
    }
  }
  std::printf("// fitted: training error %.5f, held-out error %.5f\n", error(train), error(test));
  for (int c = 0; c < kCombinations; ++c) {
    if (!free[c]) continue;
    std::printf("{%d%d%d%d, %.0f, %.0f},\n", Kind(c, 0), Kind(c, 1), Kind(c, 2), Kind(c, 3), w[c],
                w[kCombinations + c]);
  }
  return 0;
}
