// Descriptor and permission helpers shared by the POSIX implementations of the file layer.
#pragma once

// Only the platform layer's own POSIX sources include this. A Windows port of Files.h has its
// own equivalents (handles, the read-only attribute) and never needs this file.

#include "platform/ErrorNumbers.h"
#include "platform/HookedCalls.h"
#include "platform/TestHooks.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform::posix {

// Closes a descriptor when the scope ends, so every early return is clean.
class UniqueFd {
public:
  explicit UniqueFd(int fd = -1) : m_fd(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      m_fd = other.m_fd;
      other.m_fd = -1;
    }
    return *this;
  }
  ~UniqueFd() { Reset(); }
  int Get() const { return m_fd; }
  bool Valid() const { return m_fd >= 0; }
  // Closes now and reports the close's own error: for a written file it can be the first sign
  // that the data did not reach the disk.
  int Close() {
    if (m_fd < 0) return 0;
    const int result = ::close(m_fd);
    m_fd = -1;
    return result == 0 ? 0 : errno;
  }
  void Reset() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

private:
  int m_fd;
};

// open() with close-on-exec (a qlumpy run must not inherit our files), retried on EINTR.
int OpenRetrying(const char* path, int flags, mode_t mode = 0);

// Tells the tests' observer of a host call (SetFileCallObserverForTests); nearly free when no
// test is watching.
inline void NoteCall(FileCall call, const char* path) {
  hooks::NoteCall(call, path);
}
inline void NoteCall(FileCall call, const std::string& path) {
  hooks::NoteCall(call, path.c_str());
}

// Creates "<folder><prefix><HEX>.tmp" exclusively with `mode` (less the umask), trying
// `firstNumber` first and counting up past names that are taken (0 is never used). 0 with the
// path and the open descriptor, or the error number.
int CreateTempFile(const std::string& folder, std::string_view prefix, std::uint32_t firstNumber,
                   mode_t mode, std::string& path, UniqueFd& fd);

// The first number CreateTempFile should try: one that changes from call to call.
std::uint32_t NextTempNumber();

// Writes every byte, retrying short writes and EINTR. 0 or the error number.
int WriteAll(int fd, const char* data, std::size_t size);

// Reads up to `size` bytes, fewer only at the end of the file. The count read, or -1 with errno.
ssize_t ReadUpTo(int fd, char* data, std::size_t size);

// The error number for an entry that is not a regular file: EISDIR for a folder, EINVAL for
// anything else (a pipe, a device, a socket).
int NotRegularError(mode_t mode);

// Whether the mode bits give us write permission, by the class (owner, group, others) the
// kernel uses for an ordinary user. Root is judged the same way: a file the player made
// read-only stays read-only for this program, whatever root could do to it.
bool ModeLetsUsWrite(const struct stat& st);

// Opens a regular file for reading without blocking on anything else: the type is looked at
// before the open (a device is never opened) and again on the open file (it may have been
// swapped in between). 0 or the error number; on success `st` describes the open file.
int OpenRegularForReading(const std::string& path, UniqueFd& fd, struct stat& st);

// The process's file mode creation mask, read without changing it.
mode_t CurrentUmask();

// The error the test hook makes writing to `path` fail with, or 0 (see SetWriteErrorForTests).
inline int WriteError(const std::string& path) {
  return hooks::WriteErrorFor(path);
}

// The folder part of `path` up to and including its last '/'; empty when there is none.
std::string FolderOf(std::string_view path);

} // namespace platform::posix
