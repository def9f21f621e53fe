// The engine's random source: a Mersenne twister seeded from the clock, or from a fixed seed so
// that tests, benches and the brain can repeat a game.
#ifndef OLVAR_ENGINE_RANDOM_SOURCE_H
#define OLVAR_ENGINE_RANDOM_SOURCE_H

#include <cstdint>
#include <ctime>
#include <random>

namespace olvar {

class RandomSource {
 public:
  // Makes every later Reseed use `seed` instead of the clock.
  void UseFixedSeed(uint32_t seed) {
    hasFixedSeed_ = true;
    fixedSeed_ = seed;
  }
  // Seeds from the fixed seed when there is one, else from the clock.
  void Reseed() {
    random_.seed(hasFixedSeed_ ? fixedSeed_ : static_cast<uint32_t>(std::time(nullptr)));
  }
  // Seeds with `seed` now.
  void Seed(uint32_t seed) { random_.seed(seed); }
  // Uniform integer in 0..n-1 (n >= 1).
  int RandomBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
  bool hasFixedSeed_ = false;
  uint32_t fixedSeed_ = 0;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_RANDOM_SOURCE_H
