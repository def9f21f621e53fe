// The opening book: keys, the binary search and the choice of a reply.
#include "engine/opening_book.h"

#include <cstring>

#include "engine/point.h"

namespace olvar {
namespace {

constexpr int kMaxCandidates = 64;

std::array<uint8_t, 1024> BuildFivePatternNumber() {
  // Indices without an off-board field (01) get consecutive numbers.
  std::array<uint8_t, 1024> numbers{};
  int next = 0;
  for (int index = 0; index < 1024; ++index) {
    bool onBoard = true;
    for (int field = 0; field < 5; ++field) onBoard = onBoard && ((index >> (2 * field)) & 3) != 1;
    if (onBoard) numbers[index] = static_cast<uint8_t>(next++);
  }
  return numbers;
}

}  // namespace

const std::array<uint8_t, 1024>& FivePatternNumber() {
  static const std::array<uint8_t, 1024> numbers = BuildFivePatternNumber();
  return numbers;
}

void MakeBookKey(const CellBoard& board, int k, uint8_t* key) {
  // Key row r reads the board from the image of (r, 0) in steps of the image of one column.
  const Square start = SymmetryImage(k, {0, 0}).ToSquare();
  const int step = SymmetryImage(k, {0, 1}).ToSquare() - start;
  const int rowStep = SymmetryImage(k, {1, 0}).ToSquare() - start;
  const auto& numbers = FivePatternNumber();
  // The index of FivePatternNumber gathers the low two bits of the five cells, first cell highest.
  const auto fiveCells = [&board, &numbers, step](int p) {
    int index = 0;
    for (int i = 0; i < 5; ++i) index = (index << 2) | (board[p + i * step] & 3);
    return numbers[index];
  };
  int p = start;
  for (int row = 0; row < kBoardSize; ++row) {
    key[3 * row] = fiveCells(p);
    key[3 * row + 1] = fiveCells(p + 5 * step);
    key[3 * row + 2] = fiveCells(p + 10 * step);
    p += rowStep;
  }
}

int CanonicalBookKey(const CellBoard& board, uint8_t* key) {
  MakeBookKey(board, 0, key);
  int best = 0;
  uint8_t trial[kBookKeySize];
  for (int k = 1; k < 8; ++k) {
    MakeBookKey(board, k, trial);
    // Only a strictly greater key replaces the best, so ties keep the lower symmetry.
    if (CompareKeys(trial, key) > 0) {
      std::memcpy(key, trial, kBookKeySize);
      best = k;
    }
  }
  return best;
}

int OpeningBook::CompareBookKeys(int record, const uint8_t* key) const {
  return CompareKeys(tables_.Book() + record * kBookRecordSize, key);
}

int OpeningBook::FindFirstBookRecord(const uint8_t* key, int& position) const {
  // Position 0 holds the empty board and counts as smaller than every key without a comparison.
  const auto& order = tables_.BookOrder();
  int low = 0;
  int high = kBookRecordCount;
  while (high - low > 1) {
    int mid = (low + high) / 2;
    const int comparison = CompareBookKeys(order[mid], key);
    if (comparison > 0) {
      high = mid;
    } else if (comparison < 0) {
      low = mid;
    } else {
      while (mid > 0 && CompareBookKeys(order[mid - 1], key) == 0) --mid;
      position = mid;
      return 1;
    }
  }
  position = high;
  return 0;
}

int OpeningBook::BookLookup(const CellBoard& board, RandomSource& random, Square& reply) const {
  if (!tables_.HasTables()) return -1;
  uint8_t key[kBookKeySize];
  const int symmetry = CanonicalBookKey(board, key);
  int first = 0;
  if (FindFirstBookRecord(key, first) == 0) return -1;

  const uint8_t* book = tables_.Book();
  const auto& order = tables_.BookOrder();
  int candidates[kMaxCandidates];
  int candidateCount = 0;
  int bestWeight = 0;
  int bestReply = 0;
  for (int i = first; i < kBookRecordCount && CompareBookKeys(order[i], key) == 0; ++i) {
    const uint8_t* record = book + order[i] * kBookRecordSize;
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
    chosen = candidates[random.RandomBelow(candidateCount)];
    weight = kRandomPickWeight;
  }
  // Back from the key's frame to the board: key cell (row, column) was read from its image.
  reply = SymmetryImage(symmetry, {chosen / 32, chosen % 32}).ToSquare();
  return weight;
}

}  // namespace olvar
