// Wildcard matching, the folder listing kept whole and the letter-case-blind child folder.
// Reading a folder is the host's: VisitFolder is in posix/FolderListing.cpp and
// windows/FolderListing.cpp.
#include "platform/FolderListing.h"

#include "platform/AsciiCase.h"
#include "platform/Paths.h"

#include <algorithm>

namespace platform {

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
  VisitFolder(pattern, [&entries](const FolderEntryView& entry) {
    entries.push_back({std::string(entry.name), entry.isFolder, entry.isRegular});
  });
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
