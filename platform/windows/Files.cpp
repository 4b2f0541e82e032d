// File operations on the Win32 API: reads, in-place writes, temporary names, the read-only
// attribute, delete. Replacements are in FileReplacement.cpp.
//
// "No write permission" is the read-only attribute here, and a read-only volume. Where the
// POSIX side refuses a symbolic link, this side refuses every reparse point (links and
// junctions alike), looked at before anything is opened.
#include "platform/Files.h"
#include "platform/HostFiles.h"
#include "platform/TestHooks.h"

#include "platform/windows/WinFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>

namespace platform {

namespace windows {

int WriteAll(HANDLE file, const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, data, chunk, &written, nullptr)) return LastErrno();
    if (written == 0) return EIO;
    data += written;
    size -= written;
  }
  return 0;
}

std::int64_t ReadUpTo(HANDLE file, char* data, std::size_t size, int& error) {
  std::size_t got = 0;
  while (got < size) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - got, 1u << 30));
    DWORD n = 0;
    if (!::ReadFile(file, data + got, chunk, &n, nullptr)) {
      error = LastErrno();
      return -1;
    }
    if (n == 0) break;
    got += n;
  }
  return static_cast<std::int64_t>(got);
}

std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

int OpenRegularForReading(const std::string& path, UniqueHandle& file,
                          BY_HANDLE_FILE_INFORMATION& info) {
  const std::wstring host = HostPath(path);
  // A device name (NUL, CON, COM1, a pipe) is never opened: the device namespace holds no
  // regular file.
  if (host.starts_with(LR"(\\.\)")) return EINVAL;
  DWORD attributes = 0;
  NoteCall(FileCall::Stat, path);
  if (const int error = FollowedAttributes(host, attributes)) return error;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EINVAL;
  NoteCall(FileCall::Open, path);
  // Shared with every other opener, the game's included: a read must not stop it from
  // replacing or deleting its own file.
  file = UniqueHandle(::CreateFileW(host.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.Valid()) return LastErrno();
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return EINVAL;
  if (!::GetFileInformationByHandle(file.Get(), &info)) return LastErrno();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  return 0;
}

std::string FolderOf(std::string_view path) {
  const auto last = path.find_last_of("\\/");
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

int SetReadOnly(const std::wstring& path, bool readOnly) {
  DWORD attributes = 0;
  if (const int error = OwnAttributes(path, attributes)) return error;
  const DWORD wanted = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY)
                                : (attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  if (wanted == attributes) return 0;
  // No attribute left is said with FILE_ATTRIBUTE_NORMAL.
  return ::SetFileAttributesW(path.c_str(), wanted == 0 ? FILE_ATTRIBUTE_NORMAL : wanted)
             ? 0
             : LastErrno();
}

} // namespace windows

using namespace windows;

namespace {

std::uint32_t NextTempNumber() {
  // Seeded from the clock and the process id so two programs sharing a folder rarely start on
  // the same name; the exclusive create settles any clash that remains.
  static std::atomic<std::uint32_t> next{[] {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(ticks) ^
                                       (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 8)) &
                                      0xFFFF);
  }()};
  return next.fetch_add(1);
}

// The file's attribute and its volume's: either can make it read-only for us.
bool WritableForUs(HANDLE file, const BY_HANDLE_FILE_INFORMATION& info) {
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
  DWORD flags = 0;
  if (::GetVolumeInformationByHandleW(file, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
      (flags & FILE_READ_ONLY_VOLUME) != 0)
    return false;
  return true;
}

ReadResult ReadRegular(const std::string& path, std::uintmax_t maxBytes, bool refuseLarger) {
  ReadResult result;
  UniqueHandle file;
  BY_HANDLE_FILE_INFORMATION info{};
  if (const int error = OpenRegularForReading(path, file, info)) {
    result.error = ErrorFromNumber(error);
    return result;
  }
  const std::uint64_t size = SizeOf(info);
  if (refuseLarger && size > maxBytes) {
    result.error = ErrorFromNumber(EFBIG);
    return result;
  }
  // One byte more than allowed is asked for, so a file that grew past the limit shows it.
  const std::uintmax_t want = refuseLarger ? maxBytes + 1 : maxBytes;
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(want, size)));
  std::size_t got = 0;
  constexpr std::size_t kChunk = 64 * 1024;
  for (;;) {
    if (got == bytes.size()) {
      if (got >= want) break;
      bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(want, got + kChunk)));
    }
    int error = 0;
    const std::int64_t n = ReadUpTo(file.Get(), bytes.data() + got, bytes.size() - got, error);
    if (n < 0) {
      result.error = ErrorFromNumber(error);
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
  result.writable = WritableForUs(file.Get(), info);
  return result;
}

// The entry a write in place or a permission change may touch: a regular file, never a
// reparse point (ELOOP), a folder (EISDIR) or a device (EINVAL).
int CheckOwnRegular(const std::wstring& host, DWORD& attributes) {
  if (const int error = OwnAttributes(host, attributes)) return error;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return ELOOP;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EINVAL;
  return 0;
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
    if (const int error = WriteError(path)) return {.path = {}, .error = ErrorFromNumber(error)};
    const std::wstring host = HostPath(path);
    UniqueHandle file(::CreateFileW(host.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Valid()) {
      if (const int closeError = file.Close()) {
        ::DeleteFileW(host.c_str());
        return {.path = {}, .error = ErrorFromNumber(closeError)};
      }
      return {.path = std::move(path), .error = {}};
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
    // A folder of that name, or a file whose deletion is pending, refuses the create with
    // "access denied": the name is taken, not the folder closed to us.
    DWORD attributes = 0;
    if (error == ERROR_ACCESS_DENIED && OwnAttributes(host, attributes) == 0) continue;
    return {.path = {}, .error = ErrorFromNumber(ErrnoFromWin32(error))};
  }
  return {.path = {}, .error = ErrorFromNumber(EEXIST)};
}

namespace host {

int WriteFileInPlace(const std::string& path, std::string_view bytes, InPlaceFlush flush) {
  if (const int error = WriteError(path)) return error;
  const std::wstring host = HostPath(path);
  DWORD attributes = 0;
  // Looked at before the open, so that a device is never opened for writing.
  if (const int error = CheckOwnRegular(host, attributes)) return error;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
  UniqueHandle file(::CreateFileW(host.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.Valid()) return LastErrno();
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return EINVAL;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.Get(), &info)) return LastErrno();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return ELOOP;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;

  LARGE_INTEGER size{};
  size.QuadPart = static_cast<LONGLONG>(bytes.size());
  // Old blocks are overwritten where they are; only growth needs new space, and getting it
  // first (the file is made longer before any old byte is touched) means a full disk fails
  // while the old bytes are all there.
  if (static_cast<std::uint64_t>(size.QuadPart) > SizeOf(info)) {
    if (!::SetFilePointerEx(file.Get(), size, nullptr, FILE_BEGIN) || !::SetEndOfFile(file.Get()))
      return LastErrno();
  }
  const LARGE_INTEGER start{};
  if (!::SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN)) return LastErrno();
  if (const int error = WriteAll(file.Get(), bytes.data(), bytes.size())) return error;
  if (!::SetEndOfFile(file.Get())) return LastErrno();
  if (flush == InPlaceFlush::Yes && !::FlushFileBuffers(file.Get())) return LastErrno();
  return file.Close();
}

int MakeWritable(const std::string& path) {
  if (const int error = WriteError(path)) return error;
  const std::wstring host = HostPath(path);
  DWORD attributes = 0;
  if (const int error = CheckOwnRegular(host, attributes)) return error;
  return SetReadOnly(host, false);
}

int DeleteFile(const std::string& path) {
  if (const int error = WriteError(path)) return error;
  const std::wstring host = HostPath(path);
  DWORD attributes = 0;
  if (const int error = OwnAttributes(host, attributes)) return error;
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    // A link to a folder is removed as the link it is; a folder itself never.
    if (!link) return EISDIR;
    return ::RemoveDirectoryW(host.c_str()) ? 0 : LastErrno();
  }
  // The read-only attribute refuses a delete here, where on POSIX only the folder's permission
  // counts; the file goes either way, as it would there, and keeps the attribute if it stays.
  const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (readOnly) {
    if (const int error = SetReadOnly(host, false)) return error;
  }
  if (::DeleteFileW(host.c_str())) return 0;
  const int error = LastErrno();
  if (readOnly) (void)SetReadOnly(host, true);
  return error;
}

int TestPath(const std::string& path) {
  // Opened for no access, which no other opener can refuse; a link to nothing is ENOENT, as
  // stat() says on POSIX.
  const UniqueHandle handle = OpenToAsk(HostPath(path));
  return handle.Valid() ? 0 : LastErrno();
}

} // namespace host

} // namespace platform
