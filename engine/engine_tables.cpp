// The engine's tables: buffers, unpacking, the derived line entries and the book order.
#include "engine/engine_tables.h"

#include <algorithm>
#include <new>

#include "engine/unpack.h"

namespace olvar {

EngineTables::EngineTables() {
  // Starts as record order, so every entry is a valid record number even before a book is filled.
  for (size_t i = 0; i < bookOrder_.size(); ++i) bookOrder_[i] = static_cast<uint16_t>(i);
}

std::shared_ptr<const EngineTables> EngineTables::Load(const TableStreams& streams,
                                                       std::string& message) {
  // The set is filled through a non-const pointer and handed out as const; after a failure the
  // local pointer is the only owner, so the set is destroyed on return.
  auto tables = std::make_shared<EngineTables>();
  if (tables->LoadTables(streams, message) != 1) return nullptr;
  return tables;
}

size_t EngineTables::TableBufferSize(int i) {
  return i < kPatternTableCount ? size_t(kPatternTableSize) : size_t(kOpeningBookSize);
}

// Buffers already present are kept, so a repeated load reuses them. If one allocation fails, all
// are released, including those from before the call.
int EngineTables::AllocateTables() {
  for (int i = 0; i < kTableBufferCount; ++i) {
    if (buffers_[i]) continue;
    // The nothrow form yields null instead of an exception; the new bytes are uninitialised until
    // the caller fills them.
    buffers_[i].reset(new (std::nothrow) uint8_t[TableBufferSize(i)]);
    if (!buffers_[i]) {
      ReleaseTables();
      return 0;
    }
  }
  return 1;
}

// The line entries go too because they are derived from the buffers, and ready_ falls so that
// HasTables agrees.
int EngineTables::ReleaseTables() {
  for (auto& buffer : buffers_) buffer.reset();
  lineEntries_.reset();
  ready_ = false;
  return 1;
}

uint8_t* EngineTables::TableBuffer(int i) {
  return i >= 0 && i < kTableBufferCount ? buffers_[i].get() : nullptr;
}

const uint8_t* EngineTables::Table(int i) const {
  return i >= 0 && i < kTableBufferCount ? buffers_[i].get() : nullptr;
}

void EngineTables::MarkTablesReady() {
  // Only presence is tested here; that the contents are whole is the caller's promise.
  ready_ = std::all_of(buffers_.begin(), buffers_.end(),
                       [](const auto& buffer) { return buffer != nullptr; });
  if (ready_) {
    const uint8_t* const patternTables[kPatternTableCount] = {buffers_[0].get(), buffers_[1].get(),
                                                              buffers_[2].get(), buffers_[3].get(),
                                                              buffers_[4].get()};
    lineEntries_ = BuildLineEntries(patternTables);
    // A null result from the build withdraws readiness, and the book is then left unsorted.
    ready_ = lineEntries_ != nullptr;
  }
  if (ready_) SortBookOrder();
}

int EngineTables::LoadTables(const TableStreams& streams, std::string& message) {
  // The buffers are about to be overwritten: nothing may read them until all six are whole.
  ready_ = false;
  if (AllocateTables() != 1) {
    message = "Alloc Mem error";
    return 0;
  }
  for (int i = 0; i < kTableBufferCount; ++i) {
    const PackedStream& stream = streams[i];
    const size_t size = TableBufferSize(i);
    // A stream counts as whole only if unpacking completes, fills the buffer exactly and uses up
    // its input. A sixth stream that ends properly after 13,000 of the 13,664 bytes fails the
    // second test.
    const UnpackResult result = Unpack(stream.Data, stream.Size, TableBuffer(i), size);
    const char* fault = nullptr;
    if (!result.Complete()) {
      fault = UnpackStatusText(result.Status);
    } else if (result.Written != size) {
      fault = "the stream unpacks short of its table";
    } else if (result.Consumed != stream.Size) {
      fault = "bytes follow the end of the stream";
    }
    if (fault != nullptr) {
      // One bad stream discards all six buffers, even those already unpacked, so no mixed set
      // remains. The name counts from 1: i = 5 reports DICT6.
      ReleaseTables();
      message = "DICT" + std::to_string(i + 1) + " is damaged: " + fault;
      return 0;
    }
  }
  MarkTablesReady();
  if (!HasTables()) {  // no memory for the line entries
    ReleaseTables();
    message = "Alloc Mem error";
    return 0;
  }
  message.clear();
  return 1;
}

RuleTables EngineTables::ForRule(Rule rule) const {
  RuleTables r;
  // Gives null while nothing is derived, so the result can be built without tables.
  const auto entries = [this](LineEntrySet set) -> const uint32_t* {
    return lineEntries_ ? lineEntries_->Sets[set].get() : nullptr;
  };
  if (rule == Rule::kRenju) {
    r.BlackValueTable = Table(0);
    r.WhiteValueTable = Table(1);
    r.BlackShapeTable = Table(3);
    r.WhiteShapeTable = Table(4);
    r.BlackLineEntries = entries(kRenjuBlackEntries);
    r.WhiteLineEntries = entries(kRenjuWhiteEntries);
  } else {
    // Both colours share the same pointers here, unlike under Renju.
    r.BlackValueTable = r.WhiteValueTable = Table(2);
    r.BlackShapeTable = r.WhiteShapeTable = Table(4);
    r.BlackLineEntries = r.WhiteLineEntries = entries(kGomokuEntries);
  }
  r.ScanWords = lineEntries_ ? lineEntries_->ScanWords.data() : nullptr;
  return r;
}

void EngineTables::SortBookOrder() {
  const uint8_t* book = Book();
  // Record order is restored before the stable sort, so an earlier sort has no influence: if
  // records 3 and 7 had equal keys, 3 would come first.
  for (int i = 0; i < kBookRecordCount; ++i) bookOrder_[i] = static_cast<uint16_t>(i);
  if (book == nullptr) return;
  std::stable_sort(bookOrder_.begin(), bookOrder_.end(), [book](uint16_t a, uint16_t b) {
    // A record begins with its key, so its start address serves as the key; record 2 starts at
    // byte 112.
    return CompareKeys(book + a * kBookRecordSize, book + b * kBookRecordSize) < 0;
  });
}

}  // namespace olvar
