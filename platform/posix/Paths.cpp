// Path tests on POSIX calls: the program's folder, existence, sameness, taken names.
#include "platform/Paths.h"

#include "platform/Files.h"
#include "platform/FreeFileName.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace platform {

std::string GetProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto u8 = exe.u8string();
  return GetFolderOfPath(std::string(u8.begin(), u8.end()));
}

bool PathExists(const std::string& path, bool bFolder) {
  if (path.empty()) return false;
  // One stat, with no path object built around it: the mod list asks this of every folder.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) ? bFolder : !bFolder;
}

bool SameFile(const std::string& a, const std::string& b) {
  const std::optional<FileId> first = IdentifyFile(a);
  if (!first) return false;
  const std::optional<FileId> second = IdentifyFile(b);
  return second && *first == *second;
}

std::optional<FileId> IdentifyFile(const std::string& path) {
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(status.st_dev),
                static_cast<std::uint64_t>(status.st_ino)};
}

bool NameTaken(const std::string& path) {
  // lstat, so that a dangling link also counts as taken.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

} // namespace platform
