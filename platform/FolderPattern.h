// How ListFolder's pattern splits into the folder to read and the name pattern, shared by the
// host implementations of ListFolder.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct FolderPattern {
  std::string folder;      // "." when the pattern names no folder, else up to its separator
  bool hasFolder = false;  // whether the pattern named a folder
  std::string namePattern; // the part after the last separator
};

inline FolderPattern SplitFolderPattern(std::string_view pattern) {
  FolderPattern split;
  const auto cut = pattern.find_last_of("\\/");
  split.hasFolder = cut != std::string_view::npos;
  split.folder = split.hasFolder ? std::string(pattern.substr(0, cut + 1)) : std::string(".");
  split.namePattern = std::string(split.hasFolder ? pattern.substr(cut + 1) : pattern);
  // On Windows "*.*" matches every name, also names without a dot; keep that meaning.
  if (split.namePattern == "*.*") split.namePattern = "*";
  return split;
}

} // namespace platform
