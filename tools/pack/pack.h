// Our encoder for the packed table streams that the engine's Unpack reads (engine/unpack.h gives
// the format). Used at build time by olvar-tables and by tests; never linked into the program.
#ifndef OLVAR_TOOLS_PACK_PACK_H
#define OLVAR_TOOLS_PACK_PACK_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace olvar::pack {

// Packs `size` bytes into a stream that Unpack turns back into exactly those bytes, ending with
// the end marker. The format cannot hold an empty string: for `size` 0 the result is empty (and
// Unpack reports an empty stream as damaged).
//
// The parse is a shortest path over the token costs in bits, with one "last offset" state per
// position, fed by hash chains; a very long match (hundreds of bytes) is taken at once, which
// keeps long runs linear.
std::vector<uint8_t> Pack(const uint8_t* data, size_t size);
inline std::vector<uint8_t> Pack(const std::vector<uint8_t>& data) {
  return Pack(data.data(), data.size());
}

}  // namespace olvar::pack

#endif  // OLVAR_TOOLS_PACK_PACK_H
