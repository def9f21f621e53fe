/*
 * Cuts incoming bytes into lines with a small state that survives between calls: the text so far,
 * and whether the last byte was a CR.
 */
#include "brain/line_splitter.h"

namespace olvar::brain {

void LineSplitter::Feed(const char* data, size_t size, std::vector<std::string>& lines) {
  for (size_t i = 0; i < size; ++i) {
    const char c = data[i];
    // "A\r" and then "\nB\n" give just "A" and "B": the CR already ended the line, so the LF after
    // it must not add an empty one.
    if (c == '\n' && afterCarriageReturn_) {
      afterCarriageReturn_ = false;  // the LF of a CR LF pair
      continue;
    }
    afterCarriageReturn_ = (c == '\r');
    if (c == '\r' || c == '\n') {
      lines.push_back(current_);
      current_.clear();
      hasText_ = false;
      continue;
    }
    hasText_ = true;
    // Keeps up to 1001 characters and drops the rest until the line ends.
    if (current_.size() <= kMaxLineLength) current_.push_back(c);
  }
}

void LineSplitter::Finish(std::vector<std::string>& lines) {
  if (hasText_) lines.push_back(current_);
  current_.clear();
  hasText_ = false;
  afterCarriageReturn_ = false;
}

}  // namespace olvar::brain
