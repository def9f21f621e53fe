// The transposition table of the master search: buckets of four entries keyed by the Zobrist key,
// sized by a memory limit. A store replaces the entry of the same key, else the entry whose depth
// counts least once its age (searches since it was written) is taken off. Win and loss scores are
// stored as distances from the stored node, so they read right at any ply.
#ifndef OLVAR_ENGINE_TRANSPOSITION_TABLE_H
#define OLVAR_ENGINE_TRANSPOSITION_TABLE_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/types.h"

namespace olvar {

// What a stored score says about the node's value.
enum class Bound : uint8_t { kNone = 0, kUpper = 1, kLower = 2, kExact = 3 };

struct TableEntry {
  uint32_t Check = 0;  // the key's high half
  int16_t Score = 0;
  int16_t Move = 0;  // a Square, 0 for none
  int8_t Depth = 0;
  Bound Kind = Bound::kNone;
  uint8_t Age = 0;
  uint8_t Spare = 0;
};

// Scores beyond this are wins or losses whose distance from the root is part of the score.
constexpr int32_t kMateBound = 15000;
constexpr int32_t kMateScore = 20000;

class TranspositionTable {
 public:
  // A table of at most `megabytes` MB (at least one bucket).
  explicit TranspositionTable(size_t megabytes = 64);
  // Reallocates for a new size and empties the table. New memory is taken zeroed and untouched
  // from the system, so that a large table costs nothing until the search reaches its pages.
  void Resize(size_t megabytes);
  // Empties the table.
  void Clear();
  // Marks the start of a new search: older entries lose priority.
  void NewSearch() { ++age_; }

  // The entry of `key`, or null.
  const TableEntry* Probe(uint64_t key) const;
  // Starts loading the bucket of `key` into the cache, for a Probe or Store soon after.
  void Prefetch(uint64_t key) const { __builtin_prefetch(&buckets_[key & (bucketCount_ - 1)]); }
  // Stores a node's result found at `ply` from the root.
  void Store(uint64_t key, int32_t score, Square move, int depth, Bound kind, int ply);

  // A stored score as seen at `ply`, and the stored form of a score seen at `ply`.
  static int32_t ScoreFromTable(int32_t score, int ply) {
    return score > kMateBound ? score - ply : score < -kMateBound ? score + ply : score;
  }
  static int32_t ScoreToTable(int32_t score, int ply) {
    return score > kMateBound ? score + ply : score < -kMateBound ? score - ply : score;
  }
  size_t Buckets() const { return bucketCount_; }

 private:
  static constexpr int kWays = 4;
  struct Bucket {
    TableEntry Entries[kWays];
  };
  // Frees what Resize took from calloc.
  struct FreeBuckets {
    void operator()(Bucket* buckets) const { std::free(buckets); }
  };
  std::unique_ptr<Bucket[], FreeBuckets> buckets_;
  size_t bucketCount_ = 0;  // a power of two
  uint8_t age_ = 0;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_TRANSPOSITION_TABLE_H
