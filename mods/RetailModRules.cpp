// Window-free rules of the retail mods.
#include "mods/RetailModRules.h"

#include "platform/Paths.h"

namespace mods {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// The sizes are tested first, so an empty folder is no root and no index runs past the end.
bool IsRoot(std::string_view folder) {
  if (folder.size() == 1) return IsSeparator(folder[0]);
  return folder.size() == 3 && folder[1] == ':' && IsSeparator(folder[2]);
}

} // namespace

std::string MakeRetailWadPath(std::string_view folder) {
  std::string path(folder);
  if (path.empty() || !IsSeparator(path.back())) path += platform::kPathSeparator;
  path += "pldecal.wad";
  return path;
}

std::string RetailModFolder(std::string_view wadPath) {
  std::string folder = platform::GetFolderOfPath(wadPath);
  // GetFolderOfPath leaves the final separator on: "/mods/x/pldecal.wad" gives "/mods/x/", cut
  // here to "/mods/x". Cutting "E:\" to "E:" would name the drive's current folder instead.
  if (!folder.empty() && !IsRoot(folder)) folder.pop_back();
  return folder;
}

std::optional<std::size_t> FindRetailModWithFolder(std::span<const RetailMod> mods,
                                                   std::string_view folder) {
  // Stored folders are compared without their final separator, so "/mods/x/" would not match
  // "/mods/x".
  for (std::size_t i = 0; i < mods.size(); ++i)
    if (RetailModFolder(mods[i].wadPath) == folder) return i;
  return std::nullopt;
}

bool IsListableRetailMod(const RetailMod& mod) {
  return !mod.displayName.empty() && platform::IsAbsolutePath(mod.wadPath) &&
         !platform::GetFolderOfPath(mod.wadPath).empty();
}

bool IsStorableRetailText(std::string_view text) {
  // Empty text passes.
  return text.find_first_of(",;\"\r\n") == std::string_view::npos;
}

} // namespace mods
