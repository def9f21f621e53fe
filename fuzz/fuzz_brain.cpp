// libFuzzer target for the brain's command handling: arbitrary bytes are split into lines and fed
// to the protocol with a stand-in move source. Beyond not crashing, every step must keep the game
// a set of distinct board points, never change it with a reply that is only ERROR or UNKNOWN,
// every reply must be one clean line, and every limit must stay in its safe range, so that the
// deadline of a move always fits the clock.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "brain/line_splitter.h"
#include "brain/protocol.h"

namespace {

using olvar::Square;
using namespace olvar::brain;

void Check(bool ok) {
  if (!ok) std::abort();
}

// Answers a point picked by the input's own bytes, sometimes a bad one, to drive the error paths.
class FuzzSource : public MoveSource {
 public:
  void NewGame() override {}
  Square ChooseMove(const MoveRequest& request) override {
    ++calls_;
    // The deadline as the engine player computes it.
    const auto now = std::chrono::steady_clock::now();
    Check(now + std::chrono::milliseconds(SearchTimeMs(request.Times)) > now);
    const uint32_t pick = calls_ * 2654435761u;
    if (pick % 17 == 0) return static_cast<Square>(pick % 800) - 50;  // anything at all
    for (int i = 0; i < olvar::kBoardPoints; ++i) {
      const int point = static_cast<int>((pick + i) % olvar::kBoardPoints);
      const Square s = olvar::SquareAt(point / 15, point % 15);
      if (std::find(request.Moves.begin(), request.Moves.end(), s) == request.Moves.end()) return s;
    }
    return 0;
  }

 private:
  uint32_t calls_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSource source;
  BrainProtocol protocol(source);
  LineSplitter splitter;
  std::vector<std::string> lines;
  splitter.Feed(reinterpret_cast<const char*>(data), size, lines);
  splitter.Finish(lines);
  for (const std::string& line : lines) {
    const std::vector<Square> before = protocol.Moves();
    const std::vector<std::string> replies = protocol.HandleLine(line);
    bool success = false;
    for (const std::string& reply : replies) {
      Check(!reply.empty() && reply.find_first_of("\r\n") == std::string::npos);
      success |= reply.rfind("ERROR", 0) != 0 && reply.rfind("UNKNOWN", 0) != 0;
    }
    if (!success && !replies.empty()) Check(protocol.Moves() == before);
    const std::vector<Square>& moves = protocol.Moves();
    Check(moves.size() <= size_t(olvar::kBoardPoints));
    std::vector<Square> sorted = moves;
    std::sort(sorted.begin(), sorted.end());
    Check(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    for (Square s : moves) Check(olvar::IsBoardSquare(s));
    const TimeSettings& times = protocol.Times();
    for (int64_t ms : {times.TurnMs, times.MatchMs, times.LeftMs.value_or(0)})
      Check(ms >= 0 && ms <= kNoPracticalLimitMs);
    Check(times.MaxMemory >= 0);
    if (protocol.Finished()) break;
  }
  return 0;
}
