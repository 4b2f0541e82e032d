// Path operations that need nothing of the host: the folder part, joining, comparing text.
// The ones that ask the host are in posix/Paths.cpp and windows/Paths.cpp.
#include "platform/Paths.h"

#include "platform/AsciiCase.h"

namespace platform {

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

bool IsAbsolutePath(std::string_view path) {
#ifdef _WIN32
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 3 && path[1] == ':' && separator(path[2])) return true;
  return path.size() >= 2 && separator(path[0]) && separator(path[1]);
#else
  return !path.empty() && path.front() == '/';
#endif
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  // One allocation: the mod list joins several paths for each of thousands of folders.
  std::string joined;
  joined.reserve(folder.size() + 1 + name.size());
  joined += folder;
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

} // namespace platform
