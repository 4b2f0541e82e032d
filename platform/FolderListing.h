// Folder listing with a wildcard pattern whose name part ignores letter case, and the
// letter-case-blind test for a child folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A symbolic link counts as what it points to; a link to nothing is neither kind.
struct FolderEntry {
  std::string name;       // as the file system reports it
  bool isFolder = false;  // a folder
  bool isRegular = false; // a regular file: not a folder, a pipe, a device or a socket
};

// Lists the entries of the folder named by `pattern` (a folder, a separator, then a name
// pattern with * and ?), in the order the file system yields them. The name part is matched
// without regard to letter case, so "*.bmp" finds "d.BMP" on a case-sensitive file system too.
// Only real entries are listed: never "." or "..". A folder that cannot be listed yields
// nothing.
std::vector<FolderEntry> ListFolder(const std::string& pattern);

// An entry as a listing meets it; its name lasts for the call it is given to alone.
struct FolderEntryView {
  std::string_view name;
  bool isFolder = false;
  bool isRegular = false;
};

// Gives `visit` each entry ListFolder(pattern) would list, in the same order, and keeps none of
// them: a caller that wants a few kinds among a hundred thousand names copies only those, and
// no list of the whole folder is built and thrown away.
void VisitFolder(const std::string& pattern,
                 const std::function<void(const FolderEntryView&)>& visit);

// The child folder `name` of `folder`, its letter case ignored for ASCII letters: a mod copied
// from a system that ignores case may hold "CL_DLLS" where the game's own install has
// "cl_dlls", and older Steam on Linux wrote "SteamApps". The name as given is looked up first,
// one lookup instead of reading the folder for nearly every folder there is. `name` is taken
// literally, with no wildcard. The child's path, or nothing.
std::optional<std::string> FindChildFolderNoCase(const std::string& folder, std::string_view name);

// Whether FindChildFolderNoCase finds one.
bool HasChildFolderNoCase(const std::string& folder, std::string_view name);

// Whether `name` matches the wildcard `pattern` (* any run, ? one character), ignoring the
// letter case of ASCII letters.
bool MatchesPattern(std::string_view name, std::string_view pattern);

} // namespace platform
