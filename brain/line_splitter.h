// Splits a byte stream into lines ended by CR LF, LF or CR, as Gomocup managers send them.
#ifndef OLVAR_BRAIN_LINE_SPLITTER_H
#define OLVAR_BRAIN_LINE_SPLITTER_H

#include <cstddef>
#include <string>
#include <vector>

namespace olvar::brain {

// The longest line a command may have; longer lines are cut to one character more than this, so
// that whoever reads them can still tell they were too long.
constexpr size_t kMaxLineLength = 1000;

class LineSplitter {
 public:
  // Appends every line completed by `data` to `lines`, without its ending. A CR followed by LF is
  // one ending, also when the two arrive in different calls. Memory stays bounded whatever comes.
  void Feed(const char* data, size_t size, std::vector<std::string>& lines);
  // At the end of input: appends the unfinished last line, when there is one.
  void Finish(std::vector<std::string>& lines);

 private:
  std::string current_;
  bool afterCarriageReturn_ = false;
  bool hasText_ = false;
};

}  // namespace olvar::brain

#endif  // OLVAR_BRAIN_LINE_SPLITTER_H
