#include "files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace olvar::files {

BoundedFile::BoundedFile(const std::string& path, size_t maxBytes) : maxBytes_(maxBytes) {
  // Opening some devices has effects of its own, so only a name that looks like a regular file
  // is opened; the descriptor is checked again in case the name changed in between.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return;
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return;
  status_ = static_cast<size_t>(info.st_size) > maxBytes_ ? ReadStatus::kTooLarge : ReadStatus::kOk;
}

BoundedFile::~BoundedFile() {
  if (fd_ >= 0) ::close(fd_);
}

ReadStatus BoundedFile::ReadAll(std::string& bytes) {
  bytes.clear();
  if (status_ != ReadStatus::kOk) return status_;
  // One byte more than the bound tells a file that has grown from one that fits exactly.
  bytes.resize(maxBytes_ + 1);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd_, bytes.data() + done, bytes.size() - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      bytes.clear();
      return ReadStatus::kUnreadable;
    }
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  if (done > maxBytes_) {
    bytes.clear();
    return ReadStatus::kTooLarge;
  }
  return ReadStatus::kOk;
}

}  // namespace olvar::files
