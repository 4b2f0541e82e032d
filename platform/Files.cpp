// File operations on the host, on POSIX calls.
#include "platform/Files.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::function<bool(const std::string&)>& RefuseHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

bool WriteRefused(const std::string& destination) {
  const auto& hook = RefuseHook();
  return hook && hook(destination);
}

// Closes a descriptor when the scope ends, so every early return is clean.
class UniqueFd {
public:
  explicit UniqueFd(int fd = -1) : m_fd(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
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

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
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

std::string FolderOf(const std::string& path) {
  const auto last = path.rfind('/');
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// The temporary that replaces a file is named after it ("pldecal.wad.1A.tmp"), so a leftover
// from a killed run tells the player what it was. Long names are cut so that the number and
// extension still fit the host's name limit, on a UTF-8 character boundary.
std::string ReplacementPrefix(const std::string& destination) {
  constexpr std::size_t kMaxNameBytes = 200;
  std::string name = destination.substr(FolderOf(destination).size());
  if (name.size() > kMaxNameBytes) {
    std::size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
      --cut;
    name.resize(cut);
  }
  return name + ".";
}

// An existing destination without the owner's write bit stays as it is. We look at the bits
// ourselves: renaming over a file needs only a writable folder, and root may write anyway.
int CheckReplaceable(const std::string& destination, struct stat& existing, bool& exists) {
  exists = false;
  if (::stat(destination.c_str(), &existing) != 0) return errno == ENOENT ? 0 : errno;
  exists = true;
  if (S_ISREG(existing.st_mode) && (existing.st_mode & S_IWUSR) == 0) return EACCES;
  return 0;
}

// A destination that is a symbolic link stands for the file it points to: a player who linked
// several mods to one shared pldecal.wad keeps the link, and the shared file gets the new
// bytes. A link that points nowhere is replaced itself.
std::string LinkTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                       &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

// Fills a fresh temporary next to `destination` (or the file it links to) through `fill`,
// flushes it and renames it over that file. The temporary is removed on every failure.
template <typename Fill> int ReplaceThroughTemporary(const std::string& requested, Fill&& fill) {
  if (WriteRefused(requested)) return EACCES;
  const std::string destination = LinkTarget(requested);
  struct stat existing {};
  bool exists = false;
  if (const int error = CheckReplaceable(destination, existing, exists)) return error;

  const std::string folder = FolderOf(destination);
  const TempFile temp = ReserveTempFile(folder, ReplacementPrefix(destination));
  if (temp.error != 0) return temp.error;

  int error = 0;
  {
    UniqueFd out(OpenRetrying(temp.path.c_str(), O_WRONLY | O_TRUNC));
    if (!out.Valid()) error = errno;
    // Replacing a file should not change who may read it.
    if (error == 0 && exists && ::fchmod(out.Get(), existing.st_mode & 07777) != 0) error = errno;
    if (error == 0) error = fill(out.Get());
    if (error == 0 && ::fsync(out.Get()) != 0) error = errno;
    const int closeError = out.Close();
    if (error == 0) error = closeError;
  }
  if (error == 0 && ::rename(temp.path.c_str(), destination.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.path.c_str());
    return error;
  }
  // Make the rename itself durable; a folder that cannot be flushed is no reason to fail.
  UniqueFd dir(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.Valid()) ::fsync(dir.Get());
  return 0;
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

} // namespace

std::filesystem::path ToFsPath(const std::string& utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

TempFile ReserveTempFile(const std::string& folder, std::string_view prefix) {
  return ReserveTempFileFrom(folder, prefix, NextTempNumber());
}

TempFile ReserveTempFileFrom(const std::string& folder, std::string_view prefix,
                             std::uint32_t firstNumber) {
  // Enough tries to walk past any plausible pile of leftovers without spinning for ever on a
  // folder that refuses every name.
  constexpr int kMaxTries = 65536;
  std::uint32_t number = firstNumber;
  for (int attempt = 0; attempt < kMaxTries; ++attempt, ++number) {
    if (number == 0) ++number;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(number));
    std::string path = folder;
    path += prefix;
    path += hex;
    path += ".tmp";
    UniqueFd fd(OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
    if (fd.Valid()) {
      const int closeError = fd.Close();
      if (closeError != 0) {
        ::unlink(path.c_str());
        return {.path = {}, .error = closeError};
      }
      return {.path = std::move(path), .error = 0};
    }
    if (errno != EEXIST) return {.path = {}, .error = errno};
  }
  return {.path = {}, .error = EEXIST};
}

int CopyFileReplacing(const std::string& from, const std::string& to) {
  if (WriteRefused(to)) return EACCES;
  // Non-blocking, so a pipe or device named as the source fails instead of hanging the window.
  UniqueFd in(OpenRetrying(from.c_str(), O_RDONLY | O_NONBLOCK));
  if (!in.Valid()) return errno;
  return ReplaceThroughTemporary(to, [&](int out) {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(in.Get(), buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) return 0;
      if (const int error = WriteAll(out, buffer, static_cast<std::size_t>(n))) return error;
    }
  });
}

int WriteFileReplacing(const std::string& path, std::string_view bytes) {
  return ReplaceThroughTemporary(
      path, [&](int out) { return WriteAll(out, bytes.data(), bytes.size()); });
}

void DeleteFileQuietly(const std::string& path) {
  // unlink refuses folders by itself (EISDIR), unlike std::filesystem::remove.
  ::unlink(path.c_str());
}

int TestPath(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? 0 : errno;
}

bool IsNonEmptyWad3File(const std::string& path) {
  UniqueFd fd(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK));
  if (!fd.Valid()) return false;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 12) return false;
  char magic[4];
  std::size_t got = 0;
  while (got < sizeof magic) {
    const ssize_t n = ::read(fd.Get(), magic + got, sizeof magic - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return std::memcmp(magic, "WAD3", 4) == 0;
}

void SetRefuseWriteForTests(std::function<bool(const std::string& destination)> refuse) {
  RefuseHook() = std::move(refuse);
}

} // namespace platform
