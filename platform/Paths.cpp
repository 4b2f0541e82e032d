// Path operations on the host.
#include "platform/Paths.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

std::string GetProgramFolder() {
  std::error_code ec;
#ifdef _WIN32
  // GetModuleFileNameW truncates silently, so grow the buffer until the whole path fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  const std::filesystem::path exe(buffer);
#else
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
#endif
  const auto u8 = exe.u8string();
  return GetFolderOfPath(std::string(u8.begin(), u8.end()));
}

std::string GetFolderOfPath(std::string_view path) {
  std::string drive;
  if (path.size() >= 2 && path[1] == ':') {
    drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const auto last = path.find_last_of("\\/");
  if (last == std::string_view::npos) return drive;
  return drive + std::string(path.substr(0, last + 1));
}

bool PathExists(const std::string& path, bool bFolder) {
  if (path.empty()) return false;
#ifndef _WIN32
  // One stat, with no path object built around it: the mod list asks this of every folder.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) ? bFolder : !bFolder;
#else
  std::error_code ec;
  const auto status = std::filesystem::status(ToFsPath(path), ec);
  if (ec || !std::filesystem::exists(status)) return false;
  return std::filesystem::is_directory(status) ? bFolder : !bFolder;
#endif
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  joined += kPathSeparator;
  joined += name;
  return joined;
}

bool SamePathText(std::string_view a, std::string_view b) {
#ifdef _WIN32
  return EqualsIgnoringAsciiCase(a, b);
#else
  return a == b;
#endif
}

bool SameFile(const std::string& a, const std::string& b) {
  const std::optional<FileId> first = IdentifyFile(a);
  if (!first) return false;
  const std::optional<FileId> second = IdentifyFile(b);
  return second && *first == *second;
}

std::optional<FileId> IdentifyFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
#ifdef _WIN32
  // Backup semantics let a folder be opened as well as a file; no access right is asked for.
  const HANDLE handle = ::CreateFileW(ToFsPath(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const BOOL ok = ::GetFileInformationByHandle(handle, &info);
  ::CloseHandle(handle);
  if (!ok) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber,
                (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
#else
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(status.st_dev),
                static_cast<std::uint64_t>(status.st_ino)};
#endif
}

} // namespace platform
