// Whole-file reads on POSIX calls.
#include "platform/ReadFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileBytes ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {.bytes = {}, .error = errno};

  FileBytes result;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    result.error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    result.error = ENODEV;
  } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    result.error = EFBIG;
  } else {
    result.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // A file that grows while it is read is cut at the size it had; one that shrinks ends early.
    while (got < result.bytes.size()) {
      const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = errno;
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    result.bytes.resize(got);
  }
  ::close(fd);
  if (result.error != 0) result.bytes.clear();
  return result;
}

} // namespace platform
