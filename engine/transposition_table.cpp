#include "engine/transposition_table.h"

#include <type_traits>

namespace olvar {

TranspositionTable::TranspositionTable(size_t megabytes) {
  Resize(megabytes);
}

void TranspositionTable::Resize(size_t megabytes) {
  size_t count = 1;
  const size_t bytes = megabytes * 1024 * 1024;
  while (count * 2 * sizeof(Bucket) <= bytes) count *= 2;
  if (count == bucketCount_) {
    Clear();
    return;
  }
  // An all-zero Bucket is an empty one: calloc's memory needs no clearing, and the system maps
  // its pages only when they are first written, so resizing never stalls a timed move.
  static_assert(std::is_trivially_copyable_v<Bucket> && Bound::kNone == Bound{});
  buckets_.reset();
  buckets_.reset(static_cast<Bucket*>(std::calloc(count, sizeof(Bucket))));
  while (!buckets_ && count > 1) {
    count /= 2;
    buckets_.reset(static_cast<Bucket*>(std::calloc(count, sizeof(Bucket))));
  }
  bucketCount_ = buckets_ ? count : 0;
  age_ = 0;
}

void TranspositionTable::Clear() {
  for (size_t i = 0; i < bucketCount_; ++i) buckets_[i] = Bucket{};
  age_ = 0;
}

const TableEntry* TranspositionTable::Probe(uint64_t key) const {
  if (bucketCount_ == 0) return nullptr;
  const Bucket& bucket = buckets_[key & (bucketCount_ - 1)];
  const auto check = static_cast<uint32_t>(key >> 32);
  for (const TableEntry& e : bucket.Entries) {
    if (e.Check == check && e.Kind != Bound::kNone) return &e;
  }
  return nullptr;
}

void TranspositionTable::Store(uint64_t key, int32_t score, Square move, int depth, Bound kind,
                               int ply) {
  if (bucketCount_ == 0) return;
  Bucket& bucket = buckets_[key & (bucketCount_ - 1)];
  const auto check = static_cast<uint32_t>(key >> 32);
  TableEntry* slot = &bucket.Entries[0];
  int worst = 1 << 30;
  for (TableEntry& e : bucket.Entries) {
    if (e.Check == check || e.Kind == Bound::kNone) {
      slot = &e;
      break;
    }
    // Depth counts, less eight plies for every search since the entry was written.
    const int worth = e.Depth - 8 * static_cast<uint8_t>(age_ - e.Age);
    if (worth < worst) {
      worst = worth;
      slot = &e;
    }
  }
  // A shallower result of the same node keeps the deeper one's move when it has none.
  if (slot->Check == check && move == 0) move = slot->Move;
  slot->Check = check;
  slot->Score = static_cast<int16_t>(ScoreToTable(score, ply));
  slot->Move = static_cast<int16_t>(move);
  slot->Depth = static_cast<int8_t>(depth);
  slot->Kind = kind;
  slot->Age = age_;
}

}  // namespace olvar
