// Zobrist keys of the board: one 64-bit key per colour and Square, and one for Black to move,
// drawn from a fixed seed at compile time so that every run hashes a position alike.
#ifndef OLVAR_ENGINE_ZOBRIST_H
#define OLVAR_ENGINE_ZOBRIST_H

#include <array>
#include <cstdint>

#include "engine/types.h"

namespace olvar {

// The next value of a SplitMix64 sequence whose state is `state`.
constexpr uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct ZobristKeys {
  std::array<std::array<uint64_t, kArraySize>, 2> Stone{};  // [colour][Square]
  uint64_t BlackToMove = 0;
};

// The keys from the fixed seed.
constexpr ZobristKeys MakeZobristKeys() {
  ZobristKeys keys;
  uint64_t state = 0x4F6C766172ull;  // fixed seed
  for (auto& colour : keys.Stone) {
    for (auto& key : colour) key = SplitMix64(state);
  }
  keys.BlackToMove = SplitMix64(state);
  return keys;
}

inline constexpr ZobristKeys kZobrist = MakeZobristKeys();

}  // namespace olvar

#endif  // OLVAR_ENGINE_ZOBRIST_H
