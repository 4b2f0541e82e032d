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
#ifdef _WIN32
  std::error_code ec;
  const auto status = std::filesystem::status(ToFsPath(path), ec);
  if (ec || !std::filesystem::exists(status)) return false;
  return std::filesystem::is_directory(status) ? bFolder : !bFolder;
#else
  // The mod list asks this of every folder of the game's: a path object, parsed into its
  // parts, cost as much as the look at the file itself.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) ? bFolder : !bFolder;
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
#ifdef _WIN32
  // The port compares GetFileInformationByHandle's volume serial number and file index.
  std::error_code ec;
  return std::filesystem::equivalent(ToFsPath(a), ToFsPath(b), ec);
#else
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#endif
}

} // namespace platform
