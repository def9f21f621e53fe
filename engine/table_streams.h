// The six packed streams DICT1..DICT6 as the program carries them.
#ifndef OLVAR_ENGINE_TABLE_STREAMS_H
#define OLVAR_ENGINE_TABLE_STREAMS_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace olvar {

// One packed stream: its bytes and their count.
struct PackedStream {
  const uint8_t* Data = nullptr;
  size_t Size = 0;
};

// DICT1..DICT6 in loading order.
using TableStreams = std::array<PackedStream, 6>;

}  // namespace olvar

#endif  // OLVAR_ENGINE_TABLE_STREAMS_H
