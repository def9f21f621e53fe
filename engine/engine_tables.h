// The engine's tables: the five 1 MB pattern tables, the opening book, the line entries derived
// from the pattern tables and the book's key order. They are filled once (unpacked from the packed
// streams, or copied in by a test or a tool) and are read-only afterwards, so any number of
// positions and searches share one set through a pointer to const.
#ifndef OLVAR_ENGINE_ENGINE_TABLES_H
#define OLVAR_ENGINE_ENGINE_TABLES_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/book_record.h"
#include "engine/line_entries.h"
#include "engine/rule.h"
#include "engine/table_streams.h"

namespace olvar {

constexpr int kPatternTableSize = 1 << 20;
constexpr int kPatternTableCount = 5;
constexpr int kTableBufferCount = kPatternTableCount + 1;
constexpr int kOpeningBookSize = kBookRecordSize * kBookRecordCount;  // 13,664

// The four tables and the line entries that move making reads under one rule: references into
// an EngineTables, owning nothing. All null while there are no tables.
struct RuleTables {
  const uint8_t* BlackValueTable = nullptr;
  const uint8_t* WhiteValueTable = nullptr;
  const uint8_t* BlackShapeTable = nullptr;
  const uint8_t* WhiteShapeTable = nullptr;
  const uint32_t* BlackLineEntries = nullptr;
  const uint32_t* WhiteLineEntries = nullptr;
  const uint32_t* ScanWords = nullptr;
};

class EngineTables {
 public:
  EngineTables();
  EngineTables(const EngineTables&) = delete;
  EngineTables& operator=(const EngineTables&) = delete;

  // A shared, read-only set unpacked from the six streams, or null with the message for the user
  // in `message` ("Alloc Mem error", or a text naming the damaged stream).
  static std::shared_ptr<const EngineTables> Load(const TableStreams& streams,
                                                  std::string& message);

  // ---- Filling (before the set is shared) ----

  // Obtains the five 1 MB pattern buffers and the 13,664-byte book buffer. Returns 1 when all six
  // were obtained; otherwise releases whatever was obtained and returns 0.
  int AllocateTables();
  // Gives back every buffer that is present; a second call does nothing. Returns 1.
  int ReleaseTables();
  // Writable buffer i (0..4 the pattern tables DICT1..DICT5, 5 the book); null when absent.
  uint8_t* TableBuffer(int i);
  // Size in bytes of buffer i.
  static size_t TableBufferSize(int i);
  // Marks the buffers as filled by the caller and derives the line entries and the book order
  // from them. Without memory for the entries the set stays without tables.
  void MarkTablesReady();
  // Allocates the buffers and unpacks the six streams into them. Returns 1 on success. On failure
  // returns 0, leaves the set without tables and puts the message for the user in `message`.
  int LoadTables(const TableStreams& streams, std::string& message);

  // ---- Reading ----

  // True while all six buffers are present and filled and the line entries are derived.
  bool HasTables() const { return ready_; }
  // Buffer i read-only; null when absent.
  const uint8_t* Table(int i) const;
  // The active tables of `rule`: under Renju DICT1 and DICT4 for Black, DICT2 and DICT5 for
  // White; under Gomoku DICT3 and DICT5 for both.
  RuleTables ForRule(Rule rule) const;
  // The line entries derived from the pattern tables; null without tables.
  const LineEntries* DerivedLineEntries() const { return lineEntries_.get(); }
  // The 244 book records (DICT6); null without tables.
  const uint8_t* Book() const { return Table(kPatternTableCount); }
  // The record numbers sorted by key (stable), for the book's binary search.
  const std::array<uint16_t, kBookRecordCount>& BookOrder() const { return bookOrder_; }
  // kBookRecordCount while the book buffer is present, else 0.
  int BookRecordCount() const { return buffers_[kPatternTableCount] ? kBookRecordCount : 0; }

 private:
  // Sorts the record numbers by key once the book is filled.
  void SortBookOrder();

  std::array<std::unique_ptr<uint8_t[]>, kTableBufferCount> buffers_;
  std::unique_ptr<LineEntries> lineEntries_;
  std::array<uint16_t, kBookRecordCount> bookOrder_;
  bool ready_ = false;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_ENGINE_TABLES_H
