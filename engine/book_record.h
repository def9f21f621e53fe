// The layout of one opening-book record, shared by the engine's lookup and the book generator.
//
// A record is 56 bytes: the 45-byte BookKey (bytes 0..44), the weight (byte 45; 128 marks one of
// several equally good replies), the reply as row * 32 + column in the key's own frame (bytes
// 46..47, little-endian), a reserved field that is always 0 (bytes 48..49) and filler (bytes
// 50..55: 0xCC, zeros in the first record). Keys compare as numbers whose most significant byte
// is byte 44.
#ifndef OLVAR_ENGINE_BOOK_RECORD_H
#define OLVAR_ENGINE_BOOK_RECORD_H

#include <cstdint>

namespace olvar {

constexpr int kBookRecordSize = 56;
constexpr int kBookRecordCount = 244;
constexpr int kBookKeySize = 45;
constexpr int kBookWeightOffset = 45;
constexpr int kBookReplyOffset = 46;
constexpr int kBookReservedOffset = 48;
constexpr int kBookFillerOffset = 50;
constexpr uint8_t kBookFiller = 0xCC;
constexpr int kRandomPickWeight = 128;

// -1, 0 or 1 as key a is smaller, equal or greater than key b, byte 44 first.
inline int CompareKeys(const uint8_t* a, const uint8_t* b) {
  for (int i = kBookKeySize - 1; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  }
  return 0;
}

}  // namespace olvar

#endif  // OLVAR_ENGINE_BOOK_RECORD_H
