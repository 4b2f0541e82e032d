// Reads of many small files in a row, on POSIX calls, with nothing asked beyond their bytes.
#include "platform/Files.h"

#include "platform/posix/PosixFiles.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Opens `path` for reading when it is a regular file, in the fewest calls the rules allow: the
// open itself refuses a link (O_NOFOLLOW) and cannot block on a pipe (O_NONBLOCK), and the open
// file's type decides whether it is read. Only a link, which anyone can point at a device, is
// looked at before it is opened. A device node under the name itself takes root to make.
int OpenSmallRegularFile(const std::string& path, posix::UniqueFd& fd, struct stat& st) {
  using namespace posix;
  fd = UniqueFd(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW));
  if (!fd.Valid()) {
    // Linux and macOS say ELOOP for a link refused by O_NOFOLLOW, the BSDs EMLINK.
    if (errno == ELOOP || errno == EMLINK) return OpenRegularForReading(path, fd, st);
    return errno;
  }
  NoteCall(FileCall::Stat, path);
  if (::fstat(fd.Get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return NotRegularError(st.st_mode);
  return 0;
}

} // namespace

ReadResult ReadSmallFileStart(const std::string& path, std::size_t n) {
  using namespace posix;
  ReadResult result;
  UniqueFd fd;
  struct stat st {};
  if (const int error = OpenSmallRegularFile(path, fd, st)) {
    result.error = ErrorFromNumber(error);
    return result;
  }
  // The size the open file has decides the one read: no second call to find the end.
  std::string bytes(std::min(n, static_cast<std::size_t>(st.st_size)), '\0');
  const ssize_t got = ReadUpTo(fd.Get(), bytes.data(), bytes.size());
  if (got < 0) {
    result.error = ErrorFromNumber(errno);
    return result;
  }
  bytes.resize(static_cast<std::size_t>(got));
  result.bytes = std::move(bytes);
  return result;
}

ReadResult ReadSmallRegularFile(const std::string& path, std::uintmax_t maxBytes) {
  using namespace posix;
  ReadResult result;
  UniqueFd fd;
  struct stat st {};
  if (const int error = OpenSmallRegularFile(path, fd, st)) {
    result.error = ErrorFromNumber(error);
    return result;
  }
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > maxBytes) {
    result.error = ErrorFromNumber(EFBIG);
    return result;
  }
  // The size the open file has is what is read, so a file written to meanwhile is still read
  // no further than the limit.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const ssize_t got = ReadUpTo(fd.Get(), bytes.data(), bytes.size());
  if (got < 0) {
    result.error = ErrorFromNumber(errno);
    return result;
  }
  bytes.resize(static_cast<std::size_t>(got));
  result.bytes = std::move(bytes);
  // The mode bits for our class, and the host's own answer, which adds read-only mounts.
  result.writable = ModeLetsUsWrite(st) && ::access(path.c_str(), W_OK) == 0;
  return result;
}

} // namespace platform
