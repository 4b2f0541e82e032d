// Folder listing with a wildcard pattern.
#include "platform/FolderListing.h"

#include "platform/Files.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

char Fold(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative glob match with one backtrack point: linear in practice, no recursion.
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<FolderEntry> ListFolder(const std::string& pattern) {
  std::vector<FolderEntry> entries;
  const auto cut = pattern.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? std::string(".") : pattern.substr(0, cut + 1);
  std::string_view namePattern =
      cut == std::string::npos ? std::string_view(pattern) : std::string_view(pattern).substr(cut + 1);
  // On Windows "*.*" matches every name, also names without a dot; keep that meaning.
  if (namePattern == "*.*") namePattern = "*";

  // Windows' search yields "." and ".." for every folder but a drive root; the callers skip
  // them, so offer them where "*.*" or "*" would match them there.
  if (MatchesPattern(".", namePattern)) {
    std::error_code ec;
    if (std::filesystem::is_directory(ToFsPath(folder), ec)) {
      entries.push_back({".", true, true});
      entries.push_back({"..", true, true});
    }
  }

  std::error_code ec;
  std::filesystem::directory_iterator it(ToFsPath(folder), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const auto u8 = it->path().filename().u8string();
    std::string name(u8.begin(), u8.end());
    if (!MatchesPattern(name, namePattern)) continue;
    std::error_code typeEc;
    const bool isFolder = it->is_directory(typeEc);
    entries.push_back({std::move(name), isFolder, false});
  }
  return entries;
}

} // namespace platform
