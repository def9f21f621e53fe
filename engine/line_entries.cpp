// Building the line entries (layout in engine/line_entries.h).
#include "engine/line_entries.h"

#include <algorithm>
#include <new>

#include "engine/line_index.h"

namespace olvar {
namespace {

// Bit position in the LineIndex of the field of the cell of scan-word bit pair i: s+1d .. s+5d,
// then s-1d .. s-5d.
constexpr int kFieldShift[10] = {8, 6, 4, 2, 0, 10, 12, 14, 16, 18};
static_assert(kFieldShift[0] == FieldShift(1) && kFieldShift[9] == FieldShift(-5));

// The list a cell joins when an own stone there makes ShapeClass e (see the layout).
constexpr uint32_t ScanCode(uint8_t e) {
  if (e < kFourClass) return IsThreeClass(e) ? 1 : 0;
  return e == kOpenFourClass ? 3 : 2;
}

}  // namespace

uint32_t ScanReach(uint32_t index) {
  uint32_t reach = 0;
  for (int side = 0; side < 2; ++side) {
    for (int i = 5 * side; i < 5 * side + 5; ++i) {
      const uint32_t code = (index >> kFieldShift[i]) & 3;
      if (code == 3) continue;  // an own stone: the scan passes it
      if (code != 0) break;     // an opponent stone or off the board ends this side
      reach |= 1u << i;
    }
  }
  return reach;
}

uint32_t BuildScanWord(const uint8_t* shape, uint32_t index, uint32_t reach) {
  uint32_t word = 0;
  for (int i = 0; i < 10; ++i) {
    if ((reach >> i & 1) == 0) continue;
    const uint8_t e = shape[index | (3u << kFieldShift[i])];
    word |= ScanCode(e) << (2 * i);
  }
  return word;
}

std::unique_ptr<LineEntries> BuildLineEntries(const uint8_t* const patternTables[5]) {
  const uint8_t* const renjuBlackValue = patternTables[0];
  const uint8_t* const renjuWhiteValue = patternTables[1];
  const uint8_t* const gomokuValue = patternTables[2];
  const uint8_t* const renjuBlackShape = patternTables[3];
  const uint8_t* const freeShape = patternTables[4];
  try {
    auto entries = std::make_unique<LineEntries>();
    for (auto& set : entries->Sets) set.reset(new uint32_t[kLineIndexCount]);  // filled below
    // The number of each scan word met so far, or kNoScanWord (words are 20 bits).
    std::unique_ptr<uint16_t[]> wordNumber(new uint16_t[kLineIndexCount]);
    std::fill_n(wordNumber.get(), kLineIndexCount, uint16_t(kNoScanWord));
    const auto fill = [&](const uint8_t* value, const uint8_t* shape, uint32_t* out) {
      for (uint32_t index = 0; index < kLineIndexCount; ++index) {
        const uint8_t q = shape[index];
        uint32_t number = kNoScanWord;
        if (IsScannedClass(q)) {
          const uint32_t word = BuildScanWord(shape, index, ScanReach(index));
          number = wordNumber[word];
          if (number == kNoScanWord && entries->ScanWords.size() < kNoScanWord) {
            number = uint32_t(entries->ScanWords.size());
            wordNumber[word] = uint16_t(number);
            entries->ScanWords.push_back(word);
          }
        }
        out[index] = uint32_t(value[index]) | uint32_t(q) << 8 | number << 16;
      }
    };
    fill(renjuBlackValue, renjuBlackShape, entries->Sets[kRenjuBlackEntries].get());
    uint32_t* const renjuWhite = entries->Sets[kRenjuWhiteEntries].get();
    fill(renjuWhiteValue, freeShape, renjuWhite);
    // Gomoku shares the free-rule ShapeTable with Renju White: only the values differ.
    uint32_t* const gomoku = entries->Sets[kGomokuEntries].get();
    for (uint32_t index = 0; index < kLineIndexCount; ++index) {
      gomoku[index] = (renjuWhite[index] & ~0xFFu) | gomokuValue[index];
    }
    entries->ScanWords.shrink_to_fit();
    return entries;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace olvar
