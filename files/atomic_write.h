// Writing a file so that its name always holds either the old content or the whole new one.
#ifndef OLVAR_FILES_ATOMIC_WRITE_H
#define OLVAR_FILES_ATOMIC_WRITE_H

#include <string>
#include <string_view>

namespace olvar::files {

// Writes `bytes` to `path` through a temporary file in the same folder (a short hidden name, so
// any legal name of `path` works), syncs it, renames it over `path` and syncs the folder.
// `path` must name a regular file or nothing yet. A regular file keeps its permission bits; when
// `path` is a symbolic link, the file it names is replaced and the link stays. A new file gets
// 0666 less the umask. Anything else at `path` (a directory, device, FIFO or socket) is refused
// and never opened. True when the new content is in place and synced; false on any failure, and
// then no temporary file remains and, unless only the folder sync failed, `path` is as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace olvar::files

#endif  // OLVAR_FILES_ATOMIC_WRITE_H
