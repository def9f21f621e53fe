// Fits the Gomoku point worths: one worth per pair of line kinds, and the tempo by which the
// mover's points count more, so that the evaluation, through a logistic curve, predicts the
// search scores that pair_labels printed, or with the argument "results" the games' results it
// printed with no search time. Reads its output on stdin. See README.md.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/master_tuning.h"
#include "engine/point_shapes.h"

namespace {

constexpr int kPairs = 45;
constexpr double kScale = 400;  // the logistic curve's width in evaluation units

struct Sample {
  double Label, Present;
  double Mover[kPairs], Opponent[kPairs];
};

// The logistic curve of width `scale` over an evaluation or a score.
double Curve(double value, double scale = kScale) {
  return 1 / (1 + std::exp(-value / scale));
}

// The worths of the mover's points and of the opponent's under worths w[0..kPairs).
struct Sums {
  double Mover, Opponent;
};
Sums PairSums(const Sample& s, const std::vector<double>& w) {
  Sums sums{0, 0};
  for (int i = 0; i < kPairs; ++i) {
    sums.Mover += w[i] * s.Mover[i];
    sums.Opponent += w[i] * s.Opponent[i];
  }
  return sums;
}

// The evaluation with worths w[0..kPairs) and the tempo w[kPairs].
double Evaluate(const Sample& s, const std::vector<double>& w) {
  const Sums sums = PairSums(s, w);
  return w[kPairs] * sums.Mover - sums.Opponent;
}

double Error(const std::vector<Sample>& samples, const std::vector<double>& w) {
  double sum = 0;
  for (const Sample& s : samples) sum += std::pow(Curve(Evaluate(s, w)) - Curve(s.Label), 2);
  return sum / samples.size();
}

// Reads the lines pair_labels printed from stdin, holding out every fifth run of `run` lines;
// false when either set is empty.
bool ReadSamples(int run, std::vector<Sample>& train, std::vector<Sample>& test) {
  std::string line;
  for (int n = 0; std::getline(std::cin, line); ++n) {
    std::istringstream in(line);
    Sample s;
    int ply;
    in >> s.Label >> s.Present >> ply;
    for (double& c : s.Mover) in >> c;
    for (double& c : s.Opponent) in >> c;
    if (!in) continue;
    ((n / run) % 5 == 0 ? test : train).push_back(s);
  }
  return !train.empty() && !test.empty();
}

// One step of Adam on the value w, round `it` (from 1), with the mean gradient g, the moments
// m and v kept between rounds, and the step size `step`.
void AdamStep(double& w, double g, double& m, double& v, int it, double step) {
  m = 0.9 * m + 0.1 * g;
  v = 0.999 * v + 0.001 * g * g;
  w -= step * (m / (1 - std::pow(0.9, it))) / (std::sqrt(v / (1 - std::pow(0.999, it))) + 1e-12);
}

// The evaluation as the engine clamps it.
double Clamped(const Sample& s, const std::vector<double>& w) {
  return std::clamp(Evaluate(s, w), -10000.0, 10000.0);
}

// The mean squared error of the logistic curve of width `scale` over the evaluation against the
// results (0 lost, 1/2 drawn, 1 won for the mover).
double ResultError(const std::vector<Sample>& samples, const std::vector<double>& w, double scale) {
  double sum = 0;
  for (const Sample& s : samples) {
    sum += std::pow(Curve(Clamped(s, w), scale) - s.Label, 2);
  }
  return sum / samples.size();
}

// The width, on a grid growing by `factor` from 50 to 3000, at which the curve over the
// evaluation best predicts the results.
double BestScale(const std::vector<Sample>& samples, const std::vector<double>& w, double factor) {
  double best = 0, bestError = 1e9;
  for (double scale = 50; scale <= 3000; scale *= factor) {
    const double error = ResultError(samples, w, scale);
    if (error < bestError) {
      bestError = error;
      best = scale;
    }
  }
  return best;
}

// The fit to results: from the engine's worths and tempo, at the width that fits them best, the
// pairs the engine's worths do not set by hand and the tempo move (Adam, 600 rounds) toward the
// worths whose curve best predicts the results. Samples come seven at a time from a game's
// positions, and every fifth seven is held out.
int FitResults() {
  std::vector<Sample> train, test;
  if (!ReadSamples(7, train, test)) return 1;
  for (std::vector<Sample>* samples : {&train, &test}) {
    for (Sample& s : *samples) s.Label = (s.Label + 1) / 2;
  }
  std::vector<double> w(kPairs + 1);
  bool handSet[kPairs];
  for (int a = 0; a < olvar::kLineKindCount; ++a) {
    for (int b = 0; b <= a; ++b) {
      const int i = a * (a + 1) / 2 + b;
      w[i] = olvar::kPairWorth[a][b];
      handSet[i] = a <= olvar::kOneThreeLine || b == olvar::kOneThreeLine ||
                   a == olvar::kWinningLine || (a == b && a >= olvar::kWideThreeLine);
    }
  }
  w[kPairs] = olvar::DefaultTuning(olvar::Rule::kGomoku).TempoTenths / 10.0;
  const double scale = BestScale(train, w, 1.1);
  std::printf("the engine's worths: width %.0f, training error %.5f, held-out error %.5f\n", scale,
              ResultError(train, w, scale), ResultError(test, w, scale));
  std::vector<double> m(w.size(), 0), v(w.size(), 0), g(w.size());
  for (int it = 1; it <= 600; ++it) {
    std::fill(g.begin(), g.end(), 0.0);
    for (const Sample& s : train) {
      const Sums sums = PairSums(s, w);
      const double e = w[kPairs] * sums.Mover - sums.Opponent;
      if (std::fabs(e) >= 10000) continue;  // clamped: no slope
      const double c = Curve(e, scale);
      const double d = 2 * (c - s.Label) * c * (1 - c) / scale;
      for (int i = 0; i < kPairs; ++i) {
        if (!handSet[i]) g[i] += d * (w[kPairs] * s.Mover[i] - s.Opponent[i]);
      }
      g[kPairs] += d * sums.Mover;
    }
    for (size_t i = 0; i < w.size(); ++i) {
      if (i < kPairs && handSet[i]) continue;
      AdamStep(w[i], g[i] / train.size(), m[i], v[i], it, i == kPairs ? 0.003 : 1.0);
      if (i < kPairs) w[i] = std::max(0.0, w[i]);
    }
  }
  std::printf("fitted: training error %.5f, held-out error %.5f, tempo %.3f, best width now %.0f\n",
              ResultError(train, w, scale), ResultError(test, w, scale), w[kPairs],
              BestScale(train, w, 1.05));
  for (int a = 0; a < olvar::kLineKindCount; ++a) {
    std::printf("{{");
    for (int b = 0; b <= a; ++b) std::printf("%s%.0f", b > 0 ? ", " : "", w[a * (a + 1) / 2 + b]);
    std::printf("}},\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "results") return FitResults();
  std::vector<Sample> train, test;
  if (!ReadSamples(1, train, test)) return 1;
  for (std::vector<Sample>* samples : {&train, &test}) {
    for (Sample& s : *samples) s.Label = std::clamp(s.Label, -3000.0, 3000.0);
  }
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
      AdamStep(w[i], g[i] / train.size(), m[i], v[i], it, i == kPairs ? 0.004 : 2.0);
    }
  }
  std::printf("fitted: training error %.5f, held-out error %.5f, tempo %.3f\n", Error(train, w),
              Error(test, w), w[kPairs]);
  std::printf("worths (a pair never met keeps 10):");
  for (int i = 0; i < kPairs; ++i) std::printf(" %.0f", w[i]);
  std::printf("\n");
  return 0;
}
