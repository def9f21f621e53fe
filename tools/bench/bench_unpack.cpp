// The unpack benchmark: all six embedded streams into their buffers, as LoadTables does at
// start-up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/engine_tables.h"
#include "engine/unpack.h"
#include "resources/packed_tables.h"
#include "tools/bench/benches.h"

namespace olvar::bench {

// Allocates one output buffer per stream before any timing, then times repeated passes over the
// whole set and reports the median pass, its throughput and each stream's packed size. Returns 1
// at the first stream that fails to unpack, otherwise 0.
int RunUnpackBench() {
  const TableStreams& streams = EmbeddedTableStreams();
  std::vector<std::vector<uint8_t>> buffers;
  size_t packed = 0, unpacked = 0;
  for (int i = 0; i < 6; ++i) {
    buffers.emplace_back(EngineTables::TableBufferSize(i));
    packed += streams[i].Size;
    unpacked += buffers.back().size();
  }
  // Odd, so the sorted times have a true middle: index 41 / 2 = 20 has 20 runs on either side.
  constexpr int kRuns = 41;
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) {
      const UnpackResult r =
          Unpack(streams[i].Data, streams[i].Size, buffers[i].data(), buffers[i].size());
      // A complete stream that fills less than its buffer also counts as damaged.
      if (!r.Complete() || r.Written != buffers[i].size()) {
        std::fprintf(stderr, "unpack: DICT%d is damaged: %s\n", i + 1, UnpackStatusText(r.Status));
        return 1;
      }
    }
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  const double median = times[kRuns / 2];
  // The rate counts unpacked bytes in decimal megabytes: 3,000,000 bytes in 2 ms gives 3 / 0.002 =
  // 1500 MB/s.
  std::printf("unpack: %zu packed bytes to %zu in %.3f ms (median of %d), %.0f MB/s\n", packed,
              unpacked, median, kRuns, unpacked / 1e6 / (median / 1e3));
  for (int i = 0; i < 6; ++i) std::printf("  DICT%d %zu bytes packed\n", i + 1, streams[i].Size);
  return 0;
}

}  // namespace olvar::bench
