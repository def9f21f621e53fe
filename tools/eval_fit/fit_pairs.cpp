// Fits the Gomoku point worths: one worth per pair of line kinds, and the tempo by which the
// mover's points count more, so that the evaluation, through a logistic curve, predicts the
// search scores that pair_labels printed. Reads its output on stdin. See README.md.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPairs = 45;
constexpr double kScale = 400;  // the logistic curve's width in evaluation units

struct Sample {
  double Label, Present;
  double Mover[kPairs], Opponent[kPairs];
};

double Curve(double value) {
  return 1 / (1 + std::exp(-value / kScale));
}

// The evaluation with worths w[0..kPairs) and the tempo w[kPairs].
double Evaluate(const Sample& s, const std::vector<double>& w) {
  double mover = 0, opponent = 0;
  for (int i = 0; i < kPairs; ++i) {
    mover += w[i] * s.Mover[i];
    opponent += w[i] * s.Opponent[i];
  }
  return w[kPairs] * mover - opponent;
}

double Error(const std::vector<Sample>& samples, const std::vector<double>& w) {
  double sum = 0;
  for (const Sample& s : samples) sum += std::pow(Curve(Evaluate(s, w)) - Curve(s.Label), 2);
  return sum / samples.size();
}

}  // namespace

int main() {
  std::vector<Sample> train, test;
  std::string line;
  for (int n = 0; std::getline(std::cin, line); ++n) {
    std::istringstream in(line);
    Sample s;
    int ply;
    in >> s.Label >> s.Present >> ply;
    for (double& c : s.Mover) in >> c;
    for (double& c : s.Opponent) in >> c;
    if (!in) continue;
    s.Label = std::clamp(s.Label, -3000.0, 3000.0);
    (n % 5 == 0 ? test : train).push_back(s);
  }
  if (train.empty() || test.empty()) return 1;
  for (double k : {0.5, 0.7, 1.0, 1.4}) {
    double sum = 0;
    for (const Sample& s : test) {
      sum += std::pow(Curve(k * std::clamp(s.Present, -10000.0, 10000.0)) - Curve(s.Label), 2);
    }
    std::printf("the built evaluation x%.1f: held-out error %.5f\n", k, sum / test.size());
  }
  // Adam on the whole training set; the tempo moves on a finer step.
  std::vector<double> w(kPairs + 1, 10.0), m(w.size(), 0), v(w.size(), 0), g(w.size());
  w[kPairs] = 1.5;
  for (int it = 1; it <= 3000; ++it) {
    std::fill(g.begin(), g.end(), 0.0);
    for (const Sample& s : train) {
      const double c = Curve(Evaluate(s, w));
      const double d = 2 * (c - Curve(s.Label)) * c * (1 - c) / kScale;
      for (int i = 0; i < kPairs; ++i) {
        g[i] += d * (w[kPairs] * s.Mover[i] - s.Opponent[i]);
        g[kPairs] += d * w[i] * s.Mover[i];
      }
    }
    for (size_t i = 0; i < w.size(); ++i) {
      g[i] /= train.size();
      m[i] = 0.9 * m[i] + 0.1 * g[i];
      v[i] = 0.999 * v[i] + 0.001 * g[i] * g[i];
      const double step = i == kPairs ? 0.004 : 2.0;
      w[i] -= step * (m[i] / (1 - std::pow(0.9, it))) /
              (std::sqrt(v[i] / (1 - std::pow(0.999, it))) + 1e-12);
    }
  }
  std::printf("fitted: training error %.5f, held-out error %.5f, tempo %.3f\n", Error(train, w),
              Error(test, w), w[kPairs]);
  std::printf("worths (a pair never met keeps 10):");
  for (int i = 0; i < kPairs; ++i) std::printf(" %.0f", w[i]);
  std::printf("\n");
  return 0;
}
