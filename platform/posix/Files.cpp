// File operations on the host, on POSIX calls: reads, in-place writes, temporary names,
// permissions, delete. Replacements are in FileReplacement.cpp.
#include "platform/Files.h"
#include "platform/HostFiles.h"
#include "platform/TestHooks.h"

#include "platform/posix/PosixFiles.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace posix {

namespace {

bool InOurGroups(gid_t gid) {
  if (gid == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i)
    if (groups[static_cast<std::size_t>(i)] == gid) return true;
  return false;
}

} // namespace

int OpenRetrying(const char* path, int flags, mode_t mode) {
  NoteCall(FileCall::Open, path);
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

ssize_t ReadUpTo(int fd, char* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

int NotRegularError(mode_t mode) {
  return S_ISDIR(mode) ? EISDIR : EINVAL;
}

bool ModeLetsUsWrite(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  if (InOurGroups(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

mode_t CurrentUmask() {
  // The kernel shows the mask without touching it; umask() itself can only be read by setting
  // it, which would race with files other threads create meanwhile.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
  }
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

int OpenRegularForReading(const std::string& path, UniqueFd& fd, struct stat& st) {
  NoteCall(FileCall::Stat, path);
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return NotRegularError(st.st_mode);
  fd = UniqueFd(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK));
  if (!fd.Valid()) return errno;
  NoteCall(FileCall::Stat, path);
  if (::fstat(fd.Get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return NotRegularError(st.st_mode);
  return 0;
}

std::string FolderOf(std::string_view path) {
  const auto last = path.rfind('/');
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::uint32_t NextTempNumber() {
  // Seeded from the clock and the process id so two programs sharing a folder rarely start on
  // the same name; the exclusive create settles any clash that remains.
  static std::atomic<std::uint32_t> next{[] {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(
        (static_cast<std::uint64_t>(ticks) ^ (static_cast<std::uint64_t>(::getpid()) << 8)) &
        0xFFFF);
  }()};
  return next.fetch_add(1);
}

int CreateTempFile(const std::string& folder, std::string_view prefix, std::uint32_t firstNumber,
                   mode_t mode, std::string& path, UniqueFd& fd) {
  // Enough tries to walk past any plausible pile of leftovers without spinning for ever on a
  // folder that refuses every name.
  constexpr int kMaxTries = 65536;
  std::uint32_t number = firstNumber;
  for (int attempt = 0; attempt < kMaxTries; ++attempt, ++number) {
    if (number == 0) ++number;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(number));
    std::string candidate = folder;
    candidate += prefix;
    candidate += hex;
    candidate += ".tmp";
    if (const int error = WriteError(candidate)) return error;
    UniqueFd made(OpenRetrying(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
    if (made.Valid()) {
      path = std::move(candidate);
      fd = std::move(made);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

} // namespace posix

using namespace posix;

namespace {

bool WritableForUs(const std::string& path, const struct stat& st) {
  // The mode bits for our class, and the host's own answer, which adds read-only mounts.
  return ModeLetsUsWrite(st) && ::access(path.c_str(), W_OK) == 0;
}

ReadResult ReadRegular(const std::string& path, std::uintmax_t maxBytes, bool refuseLarger) {
  ReadResult result;
  UniqueFd fd;
  struct stat st {};
  if (const int error = OpenRegularForReading(path, fd, st)) {
    result.error = ErrorFromNumber(error);
    return result;
  }
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (refuseLarger && size > maxBytes) {
    result.error = ErrorFromNumber(EFBIG);
    return result;
  }
  // One byte more than allowed is asked for, so a file that grew past the limit shows it.
  const std::uintmax_t want = refuseLarger ? maxBytes + 1 : maxBytes;
  // Room for one byte past the size the file had: the read that finds its end then needs no
  // larger buffer, and a bitmap of a megabyte is not copied into one once it is read.
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(std::min(want, size + 1)));
  std::size_t got = 0;
  constexpr std::size_t kChunk = 64 * 1024;
  for (;;) {
    if (got == bytes.size()) {
      if (got >= want) break;
      bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(want, got + kChunk)));
    }
    const ssize_t n = ReadUpTo(fd.Get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      result.error = ErrorFromNumber(errno);
      return result;
    }
    got += static_cast<std::size_t>(n);
    if (got < bytes.size()) break; // the end of the file
  }
  bytes.resize(got);
  if (refuseLarger && got > maxBytes) {
    result.error = ErrorFromNumber(EFBIG);
    return result;
  }
  result.bytes = std::move(bytes);
  result.writable = WritableForUs(path, st);
  return result;
}

} // namespace

std::filesystem::path ToFsPath(const std::string& utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

ReadResult ReadRegularFile(const std::string& path, std::uintmax_t maxBytes) {
  return ReadRegular(path, maxBytes, true);
}

ReadResult ReadFileStart(const std::string& path, std::size_t n) {
  return ReadRegular(path, n, false);
}

TempFile ReserveTempFile(const std::string& folder, std::string_view prefix) {
  return ReserveTempFileFrom(folder, prefix, NextTempNumber());
}

TempFile ReserveTempFileFrom(const std::string& folder, std::string_view prefix,
                             std::uint32_t firstNumber) {
  std::string path;
  UniqueFd fd;
  if (const int error = CreateTempFile(folder, prefix, firstNumber, 0666, path, fd))
    return {.path = {}, .error = ErrorFromNumber(error)};
  if (const int closeError = fd.Close()) {
    ::unlink(path.c_str());
    return {.path = {}, .error = ErrorFromNumber(closeError)};
  }
  return {.path = std::move(path), .error = {}};
}

namespace host {

int WriteFileInPlace(const std::string& path, std::string_view bytes, InPlaceFlush flush) {
  if (const int error = WriteError(path)) return error;
  struct stat st {};
  // Looked at before the open, so that a device is never opened for writing.
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (!S_ISREG(st.st_mode)) return NotRegularError(st.st_mode);
  UniqueFd fd(OpenRetrying(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.Valid()) return errno;
  if (::fstat(fd.Get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return NotRegularError(st.st_mode);
  if (!ModeLetsUsWrite(st)) return EACCES;

  const auto size = static_cast<off_t>(bytes.size());
  // Old blocks are overwritten where they are; only growth needs new space, and getting it
  // first means a full disk fails before any old byte is gone.
  if (size > st.st_size) {
    if (const int error = ::posix_fallocate(fd.Get(), 0, size)) return error;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd.Get(), size) != 0) return errno;
  if (flush == InPlaceFlush::Yes && ::fsync(fd.Get()) != 0) return errno;
  return fd.Close();
}

int MakeWritable(const std::string& path) {
  if (const int error = WriteError(path)) return error;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (!S_ISREG(st.st_mode)) return NotRegularError(st.st_mode);
  const mode_t mode = (st.st_mode & 07777) | S_IWUSR | ((S_IWGRP | S_IWOTH) & ~CurrentUmask());
  if (mode == (st.st_mode & 07777)) return 0;
  return ::chmod(path.c_str(), mode) == 0 ? 0 : errno;
}

int DeleteFile(const std::string& path) {
  if (const int error = WriteError(path)) return error;
  // unlink refuses folders by itself (EISDIR), unlike std::filesystem::remove, and removes a
  // link rather than what it points to.
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int TestPath(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? 0 : errno;
}

} // namespace host

} // namespace platform
