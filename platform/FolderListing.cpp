// Folder listing with a wildcard pattern.
#include "platform/FolderListing.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace platform {

namespace {} // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative glob match with one backtrack point: linear in practice, no recursion.
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // A '*' in the pattern is always the wildcard, also where the name holds a '*' itself
    // (allowed in names on this host).
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
      ++n;
      ++p;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

std::vector<FolderEntry> ListFolder(const std::string& pattern) {
  std::vector<FolderEntry> entries;
  const auto cut = pattern.find_last_of("\\/");
  const std::string folder =
      cut == std::string::npos ? std::string(".") : pattern.substr(0, cut + 1);
  std::string_view namePattern = cut == std::string::npos
                                     ? std::string_view(pattern)
                                     : std::string_view(pattern).substr(cut + 1);
  // On Windows "*.*" matches every name, also names without a dot; keep that meaning.
  if (namePattern == "*.*") namePattern = "*";

#ifdef _WIN32
  std::error_code ec;
  std::filesystem::directory_iterator it(ToFsPath(folder), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const auto u8 = it->path().filename().u8string();
    std::string name(u8.begin(), u8.end());
    if (!MatchesPattern(name, namePattern)) continue;
    std::error_code typeEc;
    const bool isFolder = it->is_directory(typeEc);
    const bool isRegular = !isFolder && it->is_regular_file(typeEc);
    entries.push_back({std::move(name), isFolder, isRegular});
  }
#else
  // readdir itself: a spray folder holds thousands of entries, and building a path object for
  // each one cost several times the read of the folder.
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    if (!MatchesPattern(name, namePattern)) continue;
    bool isFolder = entry->d_type == DT_DIR;
    bool isRegular = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // The entry's type is not known from the folder alone, or it is a link: a link counts as
      // what it points to, the way the file system's own tests answer.
      const std::string path =
          (cut == std::string::npos ? std::string("./") : folder) + entry->d_name;
      struct stat st {};
      const bool known = ::stat(path.c_str(), &st) == 0;
      isFolder = known && S_ISDIR(st.st_mode);
      isRegular = known && S_ISREG(st.st_mode);
    }
    entries.push_back({std::string(name), isFolder, isRegular});
  }
  ::closedir(dir);
#endif
  return entries;
}

std::optional<std::string> FindChildFolderNoCase(const std::string& folder, std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string exact = JoinPath(folder, name);
  if (PathExists(exact, true)) return exact;
  const auto equalNoCase = [&](std::string_view entry) {
    return entry.size() == name.size() &&
           std::equal(entry.begin(), entry.end(), name.begin(),
                      [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
  };
  // The name itself as the pattern, where it holds no wildcard: the listing then keeps only
  // the entries it matches in any case, instead of a copy of every name in the folder.
  const bool literal = name.find_first_of("*?") == std::string_view::npos;
  for (const FolderEntry& entry : ListFolder(JoinPath(folder, literal ? name : "*")))
    if (entry.isFolder && equalNoCase(entry.name)) return JoinPath(folder, entry.name);
  return std::nullopt;
}

bool HasChildFolderNoCase(const std::string& folder, std::string_view name) {
  return FindChildFolderNoCase(folder, name).has_value();
}

} // namespace platform
