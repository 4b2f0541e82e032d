// Reads of many small files in a row, on POSIX calls, with nothing asked beyond their bytes.
#include "platform/Files.h"

#include "platform/posix/PosixFiles.h"

#include <algorithm>

namespace platform {

ReadResult ReadSmallFileStart(const std::string& path, std::size_t n) {
  using namespace posix;
  ReadResult result;
  UniqueFd fd;
  struct stat st {};
  if (const int error = OpenRegularForReading(path, fd, st)) {
    result.error = error;
    return result;
  }
  // The size the open file has decides the one read: no second call to find the end.
  std::string bytes(std::min(n, static_cast<std::size_t>(st.st_size)), '\0');
  const ssize_t got = ReadUpTo(fd.Get(), bytes.data(), bytes.size());
  if (got < 0) {
    result.error = errno;
    return result;
  }
  bytes.resize(static_cast<std::size_t>(got));
  result.bytes = std::move(bytes);
  return result;
}

} // namespace platform
