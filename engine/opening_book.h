// The opening book: canonical keys of a board under the eight symmetries, the binary search over
// the records in key order, and the choice among the replies stored for a key. The record layout
// is in engine/book_record.h.
#ifndef OLVAR_ENGINE_OPENING_BOOK_H
#define OLVAR_ENGINE_OPENING_BOOK_H

#include <array>
#include <cstdint>

#include "engine/engine_tables.h"
#include "engine/position.h"
#include "engine/random_source.h"

namespace olvar {

// FivePatternNumber: for each 10-bit index of five cells' low bit pairs (first cell highest), the
// base-3 pattern number of the five cells (empty 0, White 1, Black 2) when none is off the board;
// consecutive numbers in index order, 0 for indexes with an off-board cell.
const std::array<uint8_t, 1024>& FivePatternNumber();

// Fills `key` (45 bytes) with the key of `board` as seen under symmetry k (see engine/point.h).
void MakeBookKey(const CellBoard& board, int k, uint8_t* key);
// Leaves the greatest of the eight keys of `board` in `key`; returns its symmetry index 0..7
// (the lowest one on a tie).
int CanonicalBookKey(const CellBoard& board, uint8_t* key);

class OpeningBook {
 public:
  // The book of `tables`, which must have its tables and outlive the book.
  explicit OpeningBook(const EngineTables& tables) : tables_(tables) {}

  // Looks `board` up. Returns -1 when absent; otherwise the chosen reply's weight (128 for a
  // random pick, drawn from `random`) with the reply, a Square of the actual board, in `reply`.
  int BookLookup(const CellBoard& board, RandomSource& random, Square& reply) const;
  // -1, 0 or 1 as the key of record `record` is smaller, equal or greater than `key`.
  int CompareBookKeys(int record, const uint8_t* key) const;
  // 1 and the first matching position of the book order in `position` when found, else 0 and
  // the position where the key would stand.
  int FindFirstBookRecord(const uint8_t* key, int& position) const;

 private:
  const EngineTables& tables_;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_OPENING_BOOK_H
