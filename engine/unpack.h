// The decoder of the packed table streams.
//
// Stream format. A stream is one byte string that carries data bytes (literals, offset bytes,
// short-match bytes) and tag bytes interleaved, each read from the running position at the moment
// the decoder needs it. Tag bits come from a one-byte bit buffer that starts as 0x80: a bit is
// taken by shifting the buffer left; when the shift leaves 0, the bit shifted out was the marker,
// so the next stream byte is read, its top bit is the result and the byte shifted left with a 1
// in its lowest bit becomes the buffer. A gamma number (2 or more) starts at 1 and repeats
// { value = 2 * value + bit; continue while the next bit is 1 }.
//
// After a first literal byte, the tokens are:
//   0                      literal: the next stream byte
//   1 0 gamma(2) gamma(L)  repeat match: L bytes from the last offset
//   1 0 gamma(G) byte gamma(L)
//                          long match: offset (G - 3) * 256 + byte, length L plus 2 when the
//                          offset is below 128, nothing for 128..1279, plus 1 for 1280..31999 and
//                          plus 2 from 32000; the offset becomes the last offset
//   1 1 0 byte B           short match: offset B / 2, length 2 + B % 2, which becomes the last
//                          offset; B / 2 = 0 ends the stream
//   1 1 1 four bits V      single byte: 0x00 when V is 0, else the byte V back; the last offset
//                          is kept
// A copy from offset D appends, one byte at a time, the byte D before the end of the output, so a
// copy may overlap the bytes it produces.
#ifndef OLVAR_ENGINE_UNPACK_H
#define OLVAR_ENGINE_UNPACK_H

#include <cstddef>
#include <cstdint>

namespace olvar {

// How unpacking a stream ended. Anything but Complete means the stream is damaged.
enum class UnpackStatus : uint8_t {
  Complete,    // the end marker was reached
  InputEnded,  // the stream ran out before its end marker
  OutputFull,  // the stream would write past the end of the destination
  BadOffset,   // a copy would read before the start of the output, or no offset was set yet
};

// The outcome of Unpack. `Written` bytes of the destination are valid even when damaged.
struct UnpackResult {
  UnpackStatus Status = UnpackStatus::InputEnded;
  size_t Written = 0;   // bytes written to the destination
  size_t Consumed = 0;  // stream bytes read
  bool Complete() const { return Status == UnpackStatus::Complete; }
};

// Unpacks `stream` (`streamSize` bytes) into `destination` (`capacity` bytes). Never reads outside
// the stream, never writes past `capacity` and never copies from before the start of the output;
// a stream that would is reported damaged with the bytes written so far. Allocates nothing.
UnpackResult Unpack(const uint8_t* stream, size_t streamSize, uint8_t* destination,
                    size_t capacity);

// A short English text for a status, such as "the stream ends early".
const char* UnpackStatusText(UnpackStatus status);

}  // namespace olvar

#endif  // OLVAR_ENGINE_UNPACK_H
