// Reading a regular file whole, without ever blocking on what a name turns out to be and without
// reading more than a bound.
#ifndef OLVAR_FILES_BOUNDED_READ_H
#define OLVAR_FILES_BOUNDED_READ_H

#include <cstddef>
#include <string>

namespace olvar::files {

enum class ReadStatus {
  kOk,
  kUnreadable,  // missing, not permitted, not a regular file, or a read error
  kTooLarge,    // more bytes than the bound
};

// A regular file opened for reading only. The name is looked at before it is opened and the
// opened descriptor again, non-blocking, so a directory, device, FIFO or socket is refused
// without waiting for a peer and without reading from it.
class BoundedFile {
 public:
  // Opens `path` when it names a regular file of at most `maxBytes` bytes; Status() tells.
  // ReadAll holds `maxBytes` + 1 bytes in memory, so the bound is a modest one.
  BoundedFile(const std::string& path, size_t maxBytes);
  ~BoundedFile();
  BoundedFile(const BoundedFile&) = delete;
  BoundedFile& operator=(const BoundedFile&) = delete;

  // kOk when the file is open and may be read.
  ReadStatus Status() const { return status_; }
  // Reads the whole file into `bytes` (only after Status() was kOk). kTooLarge when it has grown
  // past the bound since it was opened, kUnreadable on a read error.
  ReadStatus ReadAll(std::string& bytes);

 private:
  int fd_ = -1;
  size_t maxBytes_;
  ReadStatus status_ = ReadStatus::kUnreadable;
};

}  // namespace olvar::files

#endif  // OLVAR_FILES_BOUNDED_READ_H
