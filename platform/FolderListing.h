// Folder listing with a wildcard pattern whose name part ignores letter case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FolderEntry {
  std::string name; // as the file system reports it
  bool isFolder = false;
  bool isDots = false; // "." or ".."
};

// Lists the entries of the folder named by `pattern` (a folder, a separator, then a name
// pattern with * and ?), in the order the file system yields them. The name part is matched
// without regard to letter case, so "*.bmp" finds "d.BMP" on a case-sensitive file system too.
// A folder that cannot be listed yields nothing.
std::vector<FolderEntry> ListFolder(const std::string& pattern);

// Whether `name` matches the wildcard `pattern` (* any run, ? one character), ignoring the
// letter case of ASCII letters.
bool MatchesPattern(std::string_view name, std::string_view pattern);

} // namespace platform
