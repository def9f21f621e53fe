// The decoder of the packed table streams: a tight loop over bytes and tag bits that checks every
// read and every write against the ends of its stream and its destination.
#include "engine/unpack.h"

#include <cstring>

namespace olvar {
namespace {

// Gamma numbers saturate here: far beyond any offset or length that fits a destination, so the
// copy checks reject them, and small enough that (G - 3) * 256 cannot overflow.
constexpr uint64_t kNumberLimit = uint64_t{1} << 48;

// The running state of one Unpack call.
class Decoder {
 public:
  Decoder(const uint8_t* stream, size_t streamSize, uint8_t* destination, size_t capacity)
      : in_(stream),
        inEnd_(stream + streamSize),
        outBegin_(destination),
        out_(destination),
        outEnd_(destination + capacity) {}

  // Decodes the whole stream; the stream and the destination both hold at least one byte.
  UnpackStatus Run() {
    *out_++ = *in_++;
    size_t lastOffset = 0;
    uint32_t bit = 0;
    for (;;) {
      if (!TakeBit(bit)) return UnpackStatus::InputEnded;
      if (bit == 0) {
        if (in_ == inEnd_) return UnpackStatus::InputEnded;
        if (out_ == outEnd_) return UnpackStatus::OutputFull;
        *out_++ = *in_++;
        continue;
      }
      if (!TakeBit(bit)) return UnpackStatus::InputEnded;
      if (bit == 0) {
        uint64_t g = 0, length = 0;
        if (!TakeGamma(g)) return UnpackStatus::InputEnded;
        if (g != 2) {
          if (in_ == inEnd_) return UnpackStatus::InputEnded;
          const uint64_t offset = (g - 3) * 256 + *in_++;
          if (!TakeGamma(length)) return UnpackStatus::InputEnded;
          if (offset >= 32000) {
            length += 2;
          } else if (offset >= 1280) {
            length += 1;
          } else if (offset < 128) {
            length += 2;
          }
          lastOffset = offset;
        } else if (!TakeGamma(length)) {
          return UnpackStatus::InputEnded;
        }
        const UnpackStatus status = Copy(lastOffset, length);
        if (status != UnpackStatus::Complete) return status;
        continue;
      }
      if (!TakeBit(bit)) return UnpackStatus::InputEnded;
      if (bit == 0) {
        if (in_ == inEnd_) return UnpackStatus::InputEnded;
        const uint32_t b = *in_++;
        if (b < 2) return UnpackStatus::Complete;
        lastOffset = b >> 1;
        const UnpackStatus status = Copy(lastOffset, 2 + (b & 1));
        if (status != UnpackStatus::Complete) return status;
        continue;
      }
      uint32_t back = 0;
      for (int i = 0; i < 4; ++i) {
        if (!TakeBit(bit)) return UnpackStatus::InputEnded;
        back = back * 2 + bit;
      }
      if (back == 0) {
        if (out_ == outEnd_) return UnpackStatus::OutputFull;
        *out_++ = 0;
        continue;
      }
      const UnpackStatus status = Copy(back, 1);
      if (status != UnpackStatus::Complete) return status;
    }
  }

  size_t Written() const { return size_t(out_ - outBegin_); }
  size_t Consumed(const uint8_t* stream) const { return size_t(in_ - stream); }

 private:
  // Takes one tag bit into `bit`; false when a new tag byte is needed and the stream has ended.
  bool TakeBit(uint32_t& bit) {
    const uint32_t shifted = tags_ << 1;
    tags_ = shifted & 0xFF;
    if (tags_ != 0) {
      bit = shifted >> 8;
      return true;
    }
    // The bit shifted out was the marker: the next stream byte supplies the bits.
    if (in_ == inEnd_) return false;
    const uint32_t b = *in_++;
    bit = b >> 7;
    tags_ = ((b << 1) | 1) & 0xFF;
    return true;
  }

  // Takes a gamma number (2 or more, saturating at kNumberLimit); false when the stream ends.
  bool TakeGamma(uint64_t& value) {
    value = 1;
    uint32_t digit = 0, more = 0;
    do {
      if (!TakeBit(digit)) return false;
      value = value * 2 + digit;
      if (value > kNumberLimit) value = kNumberLimit;
      if (!TakeBit(more)) return false;
    } while (more != 0);
    return true;
  }

  // Appends `length` bytes, each the byte `offset` before the end of the output, with the result
  // of a byte-by-byte copy even where source and destination overlap. Complete when done.
  UnpackStatus Copy(uint64_t offset, uint64_t length) {
    if (offset == 0 || offset > uint64_t(out_ - outBegin_)) return UnpackStatus::BadOffset;
    if (length > uint64_t(outEnd_ - out_)) return UnpackStatus::OutputFull;
    const uint8_t* from = out_ - offset;
    size_t remaining = size_t(length);
    if (offset == 1) {
      std::memset(out_, *from, remaining);
      out_ += remaining;
      return UnpackStatus::Complete;
    }
    // The output is periodic with period `offset` from `from` on, so copying from any whole
    // number of periods back gives the same bytes; the distance doubles with every block.
    while (remaining > 0) {
      const size_t distance = size_t(out_ - from);
      const size_t block = remaining < distance ? remaining : distance;
      std::memcpy(out_, from, block);
      out_ += block;
      remaining -= block;
    }
    return UnpackStatus::Complete;
  }

  const uint8_t* in_;
  const uint8_t* const inEnd_;
  uint8_t* const outBegin_;
  uint8_t* out_;
  uint8_t* const outEnd_;
  uint32_t tags_ = 0x80;
};

}  // namespace

UnpackResult Unpack(const uint8_t* stream, size_t streamSize, uint8_t* destination,
                    size_t capacity) {
  UnpackResult result;
  if (stream == nullptr || streamSize == 0) {
    result.Status = UnpackStatus::InputEnded;
    return result;
  }
  if (destination == nullptr || capacity == 0) {
    result.Status = UnpackStatus::OutputFull;
    return result;
  }
  Decoder decoder(stream, streamSize, destination, capacity);
  result.Status = decoder.Run();
  result.Written = decoder.Written();
  result.Consumed = decoder.Consumed(stream);
  return result;
}

const char* UnpackStatusText(UnpackStatus status) {
  switch (status) {
    case UnpackStatus::Complete:
      return "complete";
    case UnpackStatus::InputEnded:
      return "the stream ends early";
    case UnpackStatus::OutputFull:
      return "the stream unpacks past the end of its buffer";
    case UnpackStatus::BadOffset:
      return "the stream copies from before the start of its output";
  }
  return "unknown";
}

}  // namespace olvar
