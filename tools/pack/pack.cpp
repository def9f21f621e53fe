// The encoder: a shortest-path parse over token costs in bits, then the bit and byte writer that
// interleaves tag bytes exactly where the decoder reads them.
#include "tools/pack/pack.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace olvar::pack {
namespace {

// A match this long is taken without weighing the alternatives.
constexpr uint32_t kNiceLength = 400;
// How many earlier positions with the same three-byte hash are tried.
constexpr int kChainDepth = 64;
// Hash table sizes grow with the input up to this many bits, so small inputs stay cheap.
constexpr uint32_t kMaxHashBits = 17;
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kInfinite = std::numeric_limits<uint32_t>::max();

enum class Kind : uint8_t { Literal, SingleByte, Short, Long, Repeat };

// One token of the parse. `offset` is the copy distance of a match, or V of a single-byte code.
struct Token {
  Kind kind = Kind::Literal;
  uint32_t length = 1;
  uint32_t offset = 0;
};

uint32_t FloorLog2(uint32_t n) {
  return 31 - uint32_t(__builtin_clz(n));
}

// Bits of a gamma number n >= 2.
uint32_t GammaBits(uint32_t n) {
  return 2 * FloorLog2(n);
}

// What the decoder adds to the coded length of a long match at this offset.
uint32_t LengthAddition(uint32_t offset) {
  if (offset >= 32000) return 2;
  if (offset >= 1280) return 1;
  if (offset < 128) return 2;
  return 0;
}

// Bits of a long match (not a repeat) of `length` at `offset`; the length is at least
// LengthAddition(offset) + 2.
uint32_t LongBits(uint32_t offset, uint32_t length) {
  return 2 + GammaBits((offset >> 8) + 3) + 8 + GammaBits(length - LengthAddition(offset));
}

uint32_t RepeatBits(uint32_t length) {
  return 2 + 2 + GammaBits(length);
}

constexpr uint32_t kLiteralBits = 9;
constexpr uint32_t kSingleByteBits = 7;
constexpr uint32_t kShortBits = 11;

// Writes tag bits and data bytes in the order the decoder reads them: a tag byte takes its place
// in the stream when its first bit is written.
class StreamWriter {
 public:
  void Byte(uint8_t b) { out_.push_back(b); }
  void Bit(uint32_t bit) {
    if (bitsLeft_ == 0) {
      tagPosition_ = out_.size();
      out_.push_back(0);
      bitsLeft_ = 8;
    }
    --bitsLeft_;
    if (bit) out_[tagPosition_] |= uint8_t(1u << bitsLeft_);
  }
  void Gamma(uint32_t n) {
    for (int shift = int(FloorLog2(n)) - 1; shift >= 0; --shift) {
      Bit((n >> shift) & 1);
      Bit(shift > 0 ? 1 : 0);
    }
  }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
  size_t tagPosition_ = 0;
  int bitsLeft_ = 0;
};

// Hash chains over three-byte prefixes, and the latest position of each two-byte prefix hash.
class MatchFinder {
 public:
  MatchFinder(const uint8_t* data, uint32_t size)
      : data_(data),
        size_(size),
        hashBits_(HashBits(size)),
        head_(size_t(1) << hashBits_, kNone),
        head2_(size_t(1) << hashBits_, kNone),
        previous_(size, kNone) {}

  // Records position i; positions must be inserted in increasing order.
  void Insert(uint32_t i) {
    if (i + 2 < size_) {
      const uint32_t h = Hash3(i);
      previous_[i] = head_[h];
      head_[h] = i;
    }
    if (i + 1 < size_) head2_[Hash2(i)] = i;
  }

  // Number of equal bytes at a and b (a < b), at most `limit`.
  uint32_t MatchLength(uint32_t a, uint32_t b, uint32_t limit) const {
    uint32_t n = 0;
    while (n < limit && data_[a + n] == data_[b + n]) ++n;
    return n;
  }

  // Matches at i, before i is inserted, into `found` by increasing offset and strictly increasing
  // length; lengths are capped at kNiceLength except the last one once it reaches that.
  // Also gives the nearest earlier position sharing the two bytes at i (kNone if none).
  void Find(uint32_t i, std::vector<Token>& found, uint32_t& nearest2) const {
    found.clear();
    nearest2 = kNone;
    if (i + 1 < size_) {
      const uint32_t j = head2_[Hash2(i)];
      if (j != kNone && data_[j] == data_[i] && data_[j + 1] == data_[i + 1]) nearest2 = j;
    }
    if (i + 2 >= size_) return;
    const uint32_t limit = std::min(size_ - i, kNiceLength);
    uint32_t best = 2;
    uint32_t j = head_[Hash3(i)];
    for (int depth = 0; depth < kChainDepth && j != kNone; ++depth, j = previous_[j]) {
      if (data_[j + best] != data_[i + best]) continue;
      uint32_t length = MatchLength(j, i, limit);
      if (length <= best) continue;
      best = length;
      if (length >= kNiceLength) length += MatchLength(j + length, i + length, size_ - i - length);
      found.push_back(Token{Kind::Long, length, i - j});
      if (best >= limit) break;
    }
  }

 private:
  uint32_t Hash3(uint32_t i) const {
    const uint32_t v =
        uint32_t(data_[i]) | uint32_t(data_[i + 1]) << 8 | uint32_t(data_[i + 2]) << 16;
    return (v * 2654435761u) >> (32 - hashBits_);
  }
  uint32_t Hash2(uint32_t i) const {
    const uint32_t v = uint32_t(data_[i]) | uint32_t(data_[i + 1]) << 8;
    return (v * 2654435761u) >> (32 - hashBits_);
  }
  // About two hash entries per input byte, between 2^8 and 2^kMaxHashBits.
  static uint32_t HashBits(uint32_t size) {
    uint32_t bits = 8;
    while (bits < kMaxHashBits && (uint32_t(1) << bits) < 2 * uint64_t(size)) ++bits;
    return bits;
  }

  const uint8_t* data_;
  uint32_t size_;
  uint32_t hashBits_;
  std::vector<uint32_t> head_;
  std::vector<uint32_t> head2_;
  std::vector<uint32_t> previous_;
};

// The cheapest known way to reach a position: its cost, the token that arrives and the last
// offset after it.
struct Arrival {
  uint32_t cost = kInfinite;
  uint32_t lastOffset = 0;
  Token token;
};

class Parser {
 public:
  Parser(const uint8_t* data, uint32_t size)
      : data_(data), size_(size), finder_(data, size), arrivals_(size_t(size) + 1) {}

  // The tokens after the first literal, in stream order.
  std::vector<Token> Run() {
    finder_.Insert(0);
    uint32_t start = 1;
    arrivals_[start].cost = 0;
    reached_ = start;
    uint32_t i = start;
    std::vector<Token> found;
    while (i < size_) {
      const Arrival here = arrivals_[i];
      uint32_t nearest2 = kNone;
      finder_.Find(i, found, nearest2);
      uint32_t repeatLength = 0;
      if (here.lastOffset != 0 && here.lastOffset <= i) {
        const uint32_t limit = size_ - i;
        repeatLength = finder_.MatchLength(i - here.lastOffset, i, std::min(limit, kNiceLength));
        if (repeatLength >= kNiceLength) {
          repeatLength += finder_.MatchLength(i - here.lastOffset + repeatLength, i + repeatLength,
                                              limit - repeatLength);
        }
      }
      const uint32_t longest = found.empty() ? 0 : found.back().length;
      if (std::max(longest, repeatLength) >= kNiceLength) {
        // Take the long match now: settle the path so far and start afresh after the match.
        Token token = repeatLength >= longest ? Token{Kind::Repeat, repeatLength, here.lastOffset}
                                              : found.back();
        Settle(start, i);
        tokens_.push_back(token);
        for (uint32_t k = i + 1; k <= reached_; ++k) arrivals_[k] = Arrival();
        for (uint32_t k = i; k < i + token.length; ++k) finder_.Insert(k);
        i += token.length;
        start = i;
        arrivals_[i].cost = 0;
        arrivals_[i].lastOffset = token.offset;
        reached_ = i;
        continue;
      }
      Relax(i, here, found, nearest2, repeatLength);
      finder_.Insert(i);
      ++i;
    }
    Settle(start, size_);
    return std::move(tokens_);
  }

 private:
  void Offer(uint32_t to, uint32_t cost, uint32_t lastOffset, Token token) {
    Arrival& a = arrivals_[to];
    if (cost < a.cost) {
      a.cost = cost;
      a.lastOffset = lastOffset;
      a.token = token;
      if (to > reached_) reached_ = to;
    }
  }

  // Offers every token that can start at i.
  void Relax(uint32_t i, const Arrival& here, const std::vector<Token>& found, uint32_t nearest2,
             uint32_t repeatLength) {
    const uint32_t base = here.cost;
    const uint32_t rep = here.lastOffset;
    for (uint32_t length = 2; length <= repeatLength; ++length) {
      Offer(i + length, base + RepeatBits(length), rep, Token{Kind::Repeat, length, rep});
    }
    // Short matches: the nearest two-byte match, and the three-byte matches of the chains.
    if (nearest2 != kNone && i - nearest2 < 128) {
      const uint32_t offset = i - nearest2;
      Offer(i + 2, base + kShortBits, offset, Token{Kind::Short, 2, offset});
      if (i + 2 < size_ && data_[i + 2] == data_[nearest2 + 2]) {
        Offer(i + 3, base + kShortBits, offset, Token{Kind::Short, 3, offset});
      }
    }
    for (const Token& m : found) {
      if (m.offset >= 128) break;
      if (m.length >= 3) Offer(i + 3, base + kShortBits, m.offset, Token{Kind::Short, 3, m.offset});
    }
    // Long matches: each length is priced with the nearest match that reaches it.
    uint32_t covered = 1;
    for (const Token& m : found) {
      const uint32_t first = std::max(covered + 1, LengthAddition(m.offset) + 2);
      if (m.offset != rep) {
        for (uint32_t length = first; length <= m.length; ++length) {
          Offer(i + length, base + LongBits(m.offset, length), m.offset,
                Token{Kind::Long, length, m.offset});
        }
      }
      covered = m.length;
    }
    // Single-byte codes, then the literal.
    const uint8_t b = data_[i];
    if (b == 0) {
      Offer(i + 1, base + kSingleByteBits, rep, Token{Kind::SingleByte, 1, 0});
    } else {
      for (uint32_t back = 1; back <= 15 && back <= i; ++back) {
        if (data_[i - back] == b) {
          Offer(i + 1, base + kSingleByteBits, rep, Token{Kind::SingleByte, 1, back});
          break;
        }
      }
    }
    Offer(i + 1, base + kLiteralBits, rep, Token{Kind::Literal, 1, 0});
  }

  // Appends the cheapest path from `start` to `end` to the tokens.
  void Settle(uint32_t start, uint32_t end) {
    const size_t first = tokens_.size();
    for (uint32_t k = end; k > start; k -= arrivals_[k].token.length) {
      tokens_.push_back(arrivals_[k].token);
    }
    std::reverse(tokens_.begin() + long(first), tokens_.end());
  }

  const uint8_t* data_;
  uint32_t size_;
  MatchFinder finder_;
  std::vector<Arrival> arrivals_;
  uint32_t reached_ = 0;
  std::vector<Token> tokens_;
};

// Writes the tokens after the first literal, then the end marker.
std::vector<uint8_t> WriteStream(const uint8_t* data, const std::vector<Token>& tokens) {
  StreamWriter w;
  w.Byte(data[0]);
  uint32_t position = 1;
  uint32_t lastOffset = 0;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Kind::Literal:
        w.Bit(0);
        w.Byte(data[position]);
        break;
      case Kind::SingleByte:
        w.Bit(1), w.Bit(1), w.Bit(1);
        for (int shift = 3; shift >= 0; --shift) w.Bit((t.offset >> shift) & 1);
        break;
      case Kind::Short:
        w.Bit(1), w.Bit(1), w.Bit(0);
        w.Byte(uint8_t(t.offset * 2 + (t.length - 2)));
        lastOffset = t.offset;
        break;
      case Kind::Long:
      case Kind::Repeat:
        w.Bit(1), w.Bit(0);
        if (t.offset == lastOffset) {
          w.Gamma(2);
          w.Gamma(t.length);
        } else {
          w.Gamma((t.offset >> 8) + 3);
          w.Byte(uint8_t(t.offset & 0xFF));
          w.Gamma(t.length - LengthAddition(t.offset));
          lastOffset = t.offset;
        }
        break;
    }
    position += t.length;
  }
  w.Bit(1), w.Bit(1), w.Bit(0);
  w.Byte(0);
  return w.Take();
}

}  // namespace

std::vector<uint8_t> Pack(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  const std::vector<Token> tokens = Parser(data, uint32_t(size)).Run();
  return WriteStream(data, tokens);
}

}  // namespace olvar::pack
