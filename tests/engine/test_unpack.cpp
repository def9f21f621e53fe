// The packed-stream decoder on hand-made streams, and round trips through our encoder.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/unpack.h"
#include "tests/support/generated_tables.h"
#include "tools/pack/pack.h"

namespace olvar {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes a stream token by token, placing tag bytes where the decoder reads them.
class StreamBuilder {
 public:
  // The first byte of the output travels raw, with no tag bit in front of it, so left_ starts at 0
  // and the first tag byte can only come after it.
  explicit StreamBuilder(uint8_t first) { bytes_.push_back(first); }
  // Fills each tag byte from bit 7 down. A new one is reserved only when a bit is needed and none
  // is left, because plain bytes may be appended in between; reserving it earlier would put it
  // ahead of bytes that the decoder reads first. After the first byte 0x61, Bits("110").Byte(0)
  // gives 61 C0 00.
  StreamBuilder& Bits(const std::string& bits) {
    for (char c : bits) {
      if (left_ == 0) {
        tag_ = bytes_.size();
        bytes_.push_back(0);
        left_ = 8;
      }
      --left_;
      if (c == '1') bytes_[tag_] |= uint8_t(1u << left_);
    }
    return *this;
  }
  StreamBuilder& Byte(uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  // Writes the bits of n below its leading 1, each followed by 1 if more follow or 0 if it was the
  // last: 2 becomes 00, 3 becomes 10 and 5 becomes 0110. n must be at least 2, since 1 would write
  // nothing and 0 has no leading 1 for the loop to find.
  StreamBuilder& Gamma(uint32_t n) {
    int top = 31;
    while (!((n >> top) & 1)) --top;
    for (int shift = top - 1; shift >= 0; --shift) {
      Bits(((n >> shift) & 1) ? "1" : "0");
      Bits(shift > 0 ? "1" : "0");
    }
    return *this;
  }
  StreamBuilder& Literal(uint8_t b) { return Bits("0").Byte(b); }
  // Adding 3 to the high part of the offset leaves the gamma value 2 free to mean Repeat. The
  // coded length is not the final one: the decoder adds 0, 1 or 2 depending on the offset, so
  // Long(2, 2) copies four bytes.
  StreamBuilder& Long(uint32_t offset, uint32_t codedLength) {
    return Bits("10").Gamma((offset >> 8) + 3).Byte(uint8_t(offset)).Gamma(codedLength);
  }
  // Takes its offset from the latest short or long match. The length is used as written, without
  // the additions of Long: Repeat(3) after Long(3, 2) copies three bytes.
  StreamBuilder& Repeat(uint32_t length) { return Bits("10").Gamma(2).Gamma(length); }
  // One byte holds the offset and, in its lowest bit, the length minus 2, so the length must be 2
  // or 3 and the offset 1 to 127. Short(1, 3) writes 03. Offset 0 would write 00 or 01, which both
  // end the stream.
  StreamBuilder& Short(uint32_t offset, uint32_t length) {
    return Bits("110").Byte(uint8_t(offset * 2 + length - 2));
  }
  // The distance has four bits, so back must be 0 to 15. Zero is no distance but asks for a zero
  // byte.
  StreamBuilder& Single(uint32_t back) {
    std::string bits = "111";
    for (int shift = 3; shift >= 0; --shift) bits += ((back >> shift) & 1) ? '1' : '0';
    return Bits(bits);
  }
  // The end marker is a short match with offset 0. Take on its own leaves it out, which is how a
  // cut-off stream is built.
  Bytes End() { return Bits("110").Byte(0).Take(); }
  Bytes Take() const { return bytes_; }

 private:
  Bytes bytes_;
  // Index in bytes_ of the tag byte being filled, meaningful only while left_ is above 0. Unlike a
  // pointer, it survives a reallocation of bytes_.
  size_t tag_ = 0;
  int left_ = 0;
};

struct Decoded {
  UnpackResult result;
  Bytes bytes;
};

// Unpacks from an exactly sized copy of the stream into a destination of exactly `capacity`
// bytes, so that the sanitizers see any access outside either.
Decoded Decode(const Bytes& stream, size_t capacity) {
  const Bytes input(stream);
  Bytes output(capacity);
  Decoded d;
  d.result = Unpack(input.data(), input.size(), output.data(), output.size());
  // Both limits are checked before the resize, which would otherwise grow the buffer to match a
  // Written that is too large.
  EXPECT_LE(d.result.Written, capacity);
  EXPECT_LE(d.result.Consumed, input.size());
  output.resize(d.result.Written);
  d.bytes = output;
  return d;
}

// Appends `length` bytes, each the byte `offset` back, as the format defines a copy.
void CopyBack(Bytes& out, size_t offset, size_t length) {
  // The source position moves along with the growing size, so a copy longer than its offset reads
  // bytes it has just appended: 61 62 with offset 2 and length 3 becomes 61 62 61 62 61.
  for (size_t k = 0; k < length; ++k) out.push_back(out[out.size() - offset]);
}

TEST(Unpack, HandMadeStreams) {
  struct Case {
    const char* name;
    Bytes stream;
    Bytes expected;
  };
  const Case cases[] = {
      {"worked example: a run", {0x61, 0xD8, 0x03, 0x00}, {0x61, 0x61, 0x61, 0x61}},
      {"worked example: a long match",
       {0x61, 0x51, 0x62, 0x02, 0x80, 0x00},
       {0x61, 0x62, 0x61, 0x62, 0x61, 0x62}},
      {"end byte 00 right after the first literal", {0x61, 0xC0, 0x00}, {0x61}},
      {"end byte 01 right after the first literal", {0x61, 0xC0, 0x01}, {0x61}},
      {"single byte V = 0 writes a zero", StreamBuilder(0x61).Single(0).End(), {0x61, 0x00}},
      {"single byte V = 2",
       StreamBuilder(0x61).Literal(0x62).Single(2).Single(1).End(),
       {0x61, 0x62, 0x61, 0x61}},
      // The short match sets the last offset to 2; the single byte from 3 back must not change it.
      {"repeat after a single byte uses the latest match offset",
       StreamBuilder(0x61).Literal(0x62).Literal(0x63).Short(2, 2).Single(3).Repeat(2).End(),
       {0x61, 0x62, 0x63, 0x62, 0x63, 0x63, 0x63, 0x63}},
      {"repeat after a long match",
       StreamBuilder(0x61).Literal(0x62).Literal(0x63).Long(3, 2).Literal(0x64).Repeat(3).End(),
       {0x61, 0x62, 0x63, 0x61, 0x62, 0x63, 0x61, 0x64, 0x63, 0x61, 0x64}},
      {"short match of length 3 overlapping itself",
       StreamBuilder(0x61).Literal(0x62).Short(2, 3).End(),
       {0x61, 0x62, 0x61, 0x62, 0x61}},
  };
  for (const Case& c : cases) {
    // 64 bytes is more than any case produces, so decoding has to stop at the end marker and not
    // for lack of room.
    const Decoded d = Decode(c.stream, 64);
    EXPECT_EQ(d.result.Status, UnpackStatus::Complete) << c.name;
    EXPECT_EQ(d.bytes, c.expected) << c.name;
    EXPECT_EQ(d.result.Consumed, c.stream.size()) << c.name;
  }
}

TEST(Unpack, LongMatchLengthAdditionsByOffset) {
  struct Case {
    uint32_t offset;
    uint32_t addition;
  };
  // The offsets sit on both sides of each step in the rule: 2 extra bytes below 128, none up to
  // 1279, 1 up to 31999 and 2 from 32000.
  const Case cases[] = {{1, 2},    {127, 2},  {128, 0},   {255, 0},   {256, 0},
                        {1279, 0}, {1280, 1}, {31999, 1}, {32000, 2}, {40000, 2}};
  std::mt19937 random(7);
  for (const Case& c : cases) {
    // With three bytes more than the offset, the copy starts at index 3 and not at the very start.
    // Random contents make a wrong offset show up in the comparison.
    Bytes prefix(c.offset + 3);
    for (uint8_t& b : prefix) b = uint8_t(random());
    StreamBuilder b(prefix[0]);
    for (size_t k = 1; k < prefix.size(); ++k) b.Literal(prefix[k]);
    const Bytes stream = b.Long(c.offset, 2).End();
    Bytes expected = prefix;
    CopyBack(expected, c.offset, 2 + c.addition);
    // The 8 spare bytes let an addition that is too large appear in Written instead of ending as
    // OutputFull.
    const Decoded d = Decode(stream, expected.size() + 8);
    EXPECT_EQ(d.result.Status, UnpackStatus::Complete) << "offset " << c.offset;
    EXPECT_EQ(d.result.Written, prefix.size() + 2 + c.addition) << "offset " << c.offset;
    EXPECT_EQ(d.bytes, expected) << "offset " << c.offset;
  }
}

TEST(Unpack, OverlappingCopiesRepeatTheirPeriod) {
  for (uint32_t period : {1u, 2u, 3u, 7u, 130u}) {
    Bytes prefix;
    // 37 is odd, so these values are all different within a period of up to 130 bytes, and a copy
    // with the wrong period cannot match.
    for (uint32_t k = 0; k < period; ++k) prefix.push_back(uint8_t(k * 37 + 1));
    StreamBuilder b(prefix[0]);
    for (size_t k = 1; k < prefix.size(); ++k) b.Literal(prefix[k]);
    const Bytes stream = b.Long(period, 1000).End();
    Bytes expected = prefix;
    CopyBack(expected, period, 1000 + (period < 128 ? 2 : 0));
    // The destination has no spare byte, so the end marker must still be accepted when the output
    // is already full.
    const Decoded d = Decode(stream, expected.size());
    EXPECT_EQ(d.result.Status, UnpackStatus::Complete) << "period " << period;
    EXPECT_EQ(d.bytes, expected) << "period " << period;
  }
}

TEST(Unpack, DamagedStreamsAreReported) {
  struct Case {
    const char* name;
    Bytes stream;
    size_t capacity;
    UnpackStatus status;
  };
  // Where the input or an offset is at fault, 16 bytes leave enough room that OutputFull cannot
  // come first. In the last case the offset 1 adds 2 to 0xFFFFFFFF; in 32 bits that would wrap to
  // a length of 1, which would fit and hide the error.
  const Case cases[] = {
      {"empty stream", {}, 16, UnpackStatus::InputEnded},
      {"no room for the first byte", {0x61, 0xC0, 0x00}, 0, UnpackStatus::OutputFull},
      {"first literal only", {0x61}, 16, UnpackStatus::InputEnded},
      {"literal byte missing", {0x61, 0x00}, 16, UnpackStatus::InputEnded},
      {"end byte missing", {0x61, 0xC0}, 16, UnpackStatus::InputEnded},
      {"offset byte missing", StreamBuilder(0x61).Bits("1010").Take(), 16,
       UnpackStatus::InputEnded},
      {"repeat before any match", StreamBuilder(0x61).Repeat(2).End(), 16, UnpackStatus::BadOffset},
      {"offset 0", StreamBuilder(0x61).Long(0, 2).End(), 16, UnpackStatus::BadOffset},
      {"long match before the start", StreamBuilder(0x61).Long(2, 2).End(), 16,
       UnpackStatus::BadOffset},
      {"short match before the start", StreamBuilder(0x61).Short(2, 2).End(), 16,
       UnpackStatus::BadOffset},
      {"single byte before the start", StreamBuilder(0x61).Single(2).End(), 16,
       UnpackStatus::BadOffset},
      {"far offset from a huge G", StreamBuilder(0x61).Long(0xFFFFFF00u, 2).End(), 16,
       UnpackStatus::BadOffset},
      {"literal past the end", StreamBuilder(0x61).Literal(1).End(), 1, UnpackStatus::OutputFull},
      {"zero byte past the end", StreamBuilder(0x61).Single(0).End(), 1, UnpackStatus::OutputFull},
      {"copy past the end", StreamBuilder(0x61).Long(1, 2).End(), 4, UnpackStatus::OutputFull},
      {"huge length", StreamBuilder(0x61).Long(1, 0xFFFFFFFFu).End(), 16, UnpackStatus::OutputFull},
  };
  for (const Case& c : cases) {
    const Decoded d = Decode(c.stream, c.capacity);
    EXPECT_EQ(d.result.Status, c.status) << c.name;
  }
}

TEST(Unpack, EndlessGammaNumberEndsWithTheStream) {
  // A gamma number whose bits always say "more" saturates instead of overflowing.
  Bytes stream = {0x61, 0xBF};
  // 0xBF is the long match prefix 10 followed by three pairs 11, a one bit and "more" each time.
  // Every further 0xFF adds four such pairs, so the number never finishes.
  stream.insert(stream.end(), 5000, 0xFF);
  EXPECT_EQ(Decode(stream, 16).result.Status, UnpackStatus::InputEnded);
}

struct Sample {
  std::string name;
  Bytes data;
  Bytes stream;  // packed by our encoder
};

// Buffers that exercise the encoder's choices (noise, sparse bytes, runs, far repeats), each with
// its packed stream; made once.
const std::vector<Sample>& Samples() {
  // Built on first use and shared by the tests below. The seed is fixed, so every run gets the
  // same buffers, and the order matters because one test picks a sample by index.
  static const std::vector<Sample> samples = [] {
    std::mt19937 random(12345);
    std::vector<std::pair<std::string, Bytes>> samples;
    samples.push_back({"one byte", {0x5A}});
    samples.push_back({"two bytes", {0, 0}});
    samples.push_back({"three equal bytes", {7, 7, 7}});
    Bytes noise(70000);
    for (uint8_t& b : noise) b = uint8_t(random());
    samples.push_back({"random", noise});
    Bytes sparse(300000, 0);
    for (int k = 0; k < 3000; ++k) sparse[random() % sparse.size()] = uint8_t(random() % 4 + 1);
    samples.push_back({"sparse", sparse});
    Bytes runs;
    while (runs.size() < 500000) {
      // About a third of the runs may reach 4999 bytes and the rest stay below 12. A length of 0
      // adds nothing, which is why the loop tests the size and does not count runs.
      const size_t length = random() % 3 == 0 ? random() % 5000 : random() % 12;
      runs.insert(runs.end(), length, uint8_t(random() % 3));
    }
    samples.push_back({"runs", runs});
    Bytes far(noise.begin(), noise.begin() + 40000);
    // This filler puts more than 200000 bytes between the noise and its later repeats, so matches
    // back to the noise need offsets far above 32000.
    far.insert(far.end(), 200000, 0x55);
    for (int k = 0; k < 40; ++k) {
      const size_t from = random() % 30000, length = random() % 3000 + 1;
      far.insert(far.end(), far.begin() + long(from), far.begin() + long(from + length));
      far.push_back(uint8_t(random()));
    }
    samples.push_back({"far repeats", far});
    Bytes few(200000);
    for (uint8_t& b : few) b = uint8_t(random() % 3 == 0 ? random() % 3 : 0);
    samples.push_back({"three symbols", few});
    std::vector<Sample> packed;
    for (auto& [name, data] : samples) packed.push_back({name, data, pack::Pack(data)});
    return packed;
  }();
  return samples;
}

TEST(PackRoundTrip, SampleBuffers) {
  for (const auto& [name, data, stream] : Samples()) {
    const Decoded d = Decode(stream, data.size());
    EXPECT_EQ(d.result.Status, UnpackStatus::Complete) << name;
    // Nothing may follow the end marker in a packed stream.
    EXPECT_EQ(d.result.Consumed, stream.size()) << name;
    EXPECT_TRUE(d.bytes == data) << name;
  }
}

TEST(PackRoundTrip, GeneratedTables) {
  const auto& tables = testing::GeneratedTables();
  for (size_t i = 0; i < tables.size(); ++i) {
    const Bytes stream = pack::Pack(tables[i]);
    const Decoded d = Decode(stream, tables[i].size());
    EXPECT_EQ(d.result.Status, UnpackStatus::Complete) << "DICT" << i + 1;
    EXPECT_TRUE(d.bytes == tables[i]) << "DICT" << i + 1;
  }
}

TEST(PackRoundTrip, EmptyInputGivesNoStream) {
  // The first byte of a stream is always a literal, so no stream can stand for empty data.
  EXPECT_TRUE(pack::Pack(Bytes()).empty());
}

TEST(Unpack, TruncatedStreamsStopAtTheirEnd) {
  // Every proper prefix of a valid stream lacks the end marker.
  for (const auto& [name, data, stream] : Samples()) {
    // Keeps the three tiny samples and the random one, which is exactly 70000 bytes long.
    if (data.size() > 70000) continue;
    // Tries every length up to 64, then steps of about one sixty-fourth of the length, so long
    // streams need only a few hundred cuts.
    for (size_t length = 0; length < stream.size(); length += 1 + length / 64) {
      const Bytes prefix(stream.begin(), stream.begin() + long(length));
      const Decoded d = Decode(prefix, data.size());
      EXPECT_EQ(d.result.Status, UnpackStatus::InputEnded) << name << " cut at " << length;
      // What was written before the input ran out must already be the start of the original data.
      EXPECT_TRUE(std::equal(d.bytes.begin(), d.bytes.end(), data.begin())) << name;
    }
  }
}

TEST(Unpack, ShortDestinationIsNeverOverrun) {
  for (const auto& [name, data, stream] : Samples()) {
    // No sample is empty, so size - 1 cannot wrap around. It is the tightest case, with only the
    // last byte lacking room.
    for (size_t capacity : {size_t(0), data.size() / 2, data.size() - 1}) {
      const Decoded d = Decode(stream, capacity);
      EXPECT_EQ(d.result.Status, UnpackStatus::OutputFull) << name << " into " << capacity;
    }
  }
}

TEST(Unpack, CorruptedStreamsStayInBounds) {
  // Changed bytes may decode to anything, but only inside both buffers (checked by Decode and,
  // in the sanitizer build, by AddressSanitizer). The fuzz target explores this much further.
  std::mt19937 random(99);
  const Bytes& book = testing::GeneratedTables()[5];
  const Sample& runs = Samples()[5];
  // Guards the index 5 above against a change in the order of the samples.
  ASSERT_EQ(runs.name, "runs");
  const Bytes runsPart(runs.data.begin(), runs.data.begin() + 20000);
  for (const Bytes* data : {&book, &runsPart}) {
    const Bytes stream = pack::Pack(*data);
    for (int trial = 0; trial < 300; ++trial) {
      Bytes damaged = stream;
      for (int k = 0; k <= trial % 4; ++k) {
        // The XOR value is 1 to 255, never 0, so each hit changes its byte. A trial makes one to
        // four hits.
        damaged[random() % damaged.size()] ^= uint8_t(1 + random() % 255);
      }
      Decode(damaged, data->size());
    }
  }
}

}  // namespace
}  // namespace olvar
