// The opening book: canonical keys of GameBoard under the eight symmetries, the binary search over
// the records in key order, and the choice among the replies stored for a key.
//
// The record layout is in engine/book_record.h; the lookup reads the key, the weight and the reply.
#include <algorithm>
#include <cstring>

#include "engine/engine.h"

namespace olvar {
namespace {

constexpr int kMaxCandidates = 64;

// Start point, step along a key row and step to the next key row of the eight symmetries.
struct BookSymmetry {
  int Start;
  int Step;
  int RowStep;
};
constexpr BookSymmetry kBookSymmetries[8] = {
    {128, 1, 32},  {142, 32, -1},  {590, -1, -32}, {576, -32, 1},
    {142, -1, 32}, {590, -32, -1}, {576, 1, -32},  {128, 32, 1},
};

// -1, 0 or 1 as key a is smaller, equal or greater than key b, byte 44 first.
int CompareKeys(const uint8_t* a, const uint8_t* b) {
  for (int i = kBookKeySize - 1; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  }
  return 0;
}

}  // namespace

void Engine::SortBookOrder() {
  const uint8_t* book = TableBuffers[5].get();
  for (int i = 0; i < kBookRecordCount; ++i) BookOrder[i] = static_cast<uint16_t>(i);
  if (book == nullptr) return;
  std::stable_sort(BookOrder.begin(), BookOrder.end(), [book](uint16_t a, uint16_t b) {
    return CompareKeys(book + a * kBookRecordSize, book + b * kBookRecordSize) < 0;
  });
}

void Engine::MakeBookKey(int start, int step, int rowStep, uint8_t* key) const {
  // The index of FivePatternNumber gathers the low two bits of the five cells, first cell highest.
  const auto fiveCells = [this, step](int p) {
    int index = 0;
    for (int i = 0; i < 5; ++i) index = (index << 2) | (GameBoard[p + i * step] & 3);
    return FivePatternNumber[index];
  };
  int p = start;
  for (int row = 0; row < kBoardSize; ++row) {
    key[3 * row] = fiveCells(p);
    key[3 * row + 1] = fiveCells(p + 5 * step);
    key[3 * row + 2] = fiveCells(p + 10 * step);
    p += rowStep;
  }
}

int Engine::CanonicalBookKey(uint8_t* key) const {
  const BookSymmetry& first = kBookSymmetries[0];
  MakeBookKey(first.Start, first.Step, first.RowStep, key);
  int best = 0;
  uint8_t trial[kBookKeySize];
  for (int k = 1; k < 8; ++k) {
    const BookSymmetry& s = kBookSymmetries[k];
    MakeBookKey(s.Start, s.Step, s.RowStep, trial);
    // Only a strictly greater key replaces the best, so ties keep the lower symmetry.
    if (CompareKeys(trial, key) > 0) {
      std::memcpy(key, trial, kBookKeySize);
      best = k;
    }
  }
  return best;
}

int Engine::CompareBookKeys(int record, const uint8_t* key) const {
  return CompareKeys(TableBuffers[5].get() + record * kBookRecordSize, key);
}

int Engine::FindFirstBookRecord(const uint8_t* key, int& position) const {
  // Position 0 holds the empty board and counts as smaller than every key without a comparison.
  int low = 0;
  int high = kBookRecordCount;
  while (high - low > 1) {
    int mid = (low + high) / 2;
    const int order = CompareBookKeys(BookOrder[mid], key);
    if (order > 0) {
      high = mid;
    } else if (order < 0) {
      low = mid;
    } else {
      while (mid > 0 && CompareBookKeys(BookOrder[mid - 1], key) == 0) --mid;
      position = mid;
      return 1;
    }
  }
  position = high;
  return 0;
}

int Engine::BookLookup(Square& reply) {
  if (!TablesReady) return -1;
  uint8_t key[kBookKeySize];
  const int symmetry = CanonicalBookKey(key);
  int first = 0;
  if (FindFirstBookRecord(key, first) == 0) return -1;

  const uint8_t* book = TableBuffers[5].get();
  int candidates[kMaxCandidates];
  int candidateCount = 0;
  int bestWeight = 0;
  int bestReply = 0;
  for (int i = first; i < kBookRecordCount && CompareBookKeys(BookOrder[i], key) == 0; ++i) {
    const uint8_t* record = book + BookOrder[i] * kBookRecordSize;
    const int weight = record[kBookWeightOffset];
    const int stored = record[kBookReplyOffset] | (record[kBookReplyOffset + 1] << 8);
    if (weight == kRandomPickWeight) {
      if (candidateCount < kMaxCandidates) candidates[candidateCount++] = stored;
    } else if (weight > bestWeight) {
      bestWeight = weight;
      bestReply = stored;
    }
  }
  int weight = bestWeight;
  int chosen = bestReply;
  if (candidateCount > 0) {
    chosen = candidates[RandomBelow(candidateCount)];
    weight = kRandomPickWeight;
  }

  // Back from the key's frame to the board: symmetry k reads key cell (row, col) from this point.
  int row = chosen / 32;
  int col = chosen % 32;
  for (int turn = 0; turn < symmetry % 4; ++turn) {
    const int turned = 14 - row;
    row = col;
    col = turned;
  }
  if (symmetry >= 4) {
    if (symmetry % 2 == 1) {
      row = 14 - row;
    } else {
      col = 14 - col;
    }
  }
  reply = kFirstSquare + 32 * row + col;
  return weight;
}

}  // namespace olvar
