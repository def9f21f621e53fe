// libFuzzer target for the packed-stream decoder and our encoder.
//
// Each input is used twice. As a stream: the first two bytes give the destination size (up to
// 16383) and the rest is unpacked into a buffer of exactly that size, which must never be read or
// written outside (AddressSanitizer watches); a complete stream is packed again and must come back
// unchanged. As data: the input is packed and must unpack to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/unpack.h"
#include "tools/pack/pack.h"

namespace {

// Stops the run when a packed copy of `data` does not unpack to exactly `data`.
void CheckRoundTrip(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const std::vector<uint8_t> stream = olvar::pack::Pack(data, size);
  std::vector<uint8_t> back(size);
  const olvar::UnpackResult r = olvar::Unpack(stream.data(), stream.size(), back.data(), size);
  if (!r.Complete() || r.Written != size || r.Consumed != stream.size()) std::abort();
  for (size_t i = 0; i < size; ++i) {
    if (back[i] != data[i]) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 2) {
    const size_t capacity = (size_t(data[0]) | size_t(data[1]) << 8) & 0x3FFF;
    // Exactly sized heap copies, so that any access outside them is caught.
    const std::vector<uint8_t> stream(data + 2, data + size);
    std::vector<uint8_t> output(capacity);
    const olvar::UnpackResult r =
        olvar::Unpack(stream.data(), stream.size(), output.data(), output.size());
    if (r.Written > capacity || r.Consumed > stream.size()) std::abort();
    if (r.Complete()) CheckRoundTrip(output.data(), r.Written);
  }
  CheckRoundTrip(data, size);
  return 0;
}
