// Finds a Steam install of Half-Life.
#include "platform/SteamLocator.h"

#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "platform/SteamRegistry.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace platform {

namespace {

bool IsAllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The folders already met, told apart by what they are on disk and not by name, so a folder
// reached again through a symbolic link or a second spelling is recognised. A lookup costs one
// file-system call and a search of an ordered set, whatever the number of folders met.
class FolderSet {
public:
  explicit FolderSet(SteamSearchCounts* counts = nullptr) : m_counts(counts) {}

  // Adds `folder` when it names an existing folder not yet in the set; false otherwise.
  bool Insert(const std::string& folder) {
    if (m_counts != nullptr) ++m_counts->foldersExamined;
    if (!PathExists(folder, true)) return false;
    const std::optional<FileId> id = IdentifyFile(folder);
    return id && m_seen.insert(*id).second;
  }

private:
  std::set<FileId> m_seen;
  SteamSearchCounts* m_counts = nullptr;
};

// A library path from a libraryfolders.vdf, when it can name a folder here: a relative path
// would be taken from whatever the working folder happens to be.
bool IsUsableLibraryPath(const std::string& path) {
  return !path.empty() && ToFsPath(path).is_absolute();
}

} // namespace

std::vector<std::string> LibraryFoldersFromVdf(const std::vector<KeyValue>& vdf) {
  std::vector<std::string> folders;
  const KeyValue* list = FindKey(vdf, "libraryfolders");
  if (list == nullptr || !list->isBlock) return folders;
  for (const KeyValue& entry : list->entries) {
    if (entry.isBlock) {
      // The new layout: "0" { "path" "..." "label" "" "apps" { ... } }
      const KeyValue* path = entry.Find("path");
      if (path != nullptr && !path->isBlock && !path->value.empty()) folders.push_back(path->value);
    } else if (IsAllDigits(entry.key) && !entry.value.empty()) {
      // The old layout: "1" "D:\\Games\\Steam"
      folders.push_back(entry.value);
    }
  }
  return folders;
}

std::vector<std::string> SteamInstallFolders(const std::string& home) {
  std::vector<std::string> folders;
  if (std::string registry = SteamPathFromRegistry(); !registry.empty())
    folders.push_back(std::move(registry));
  if (home.empty()) return folders;
  const std::string share = JoinPath(JoinPath(home, ".local"), "share");
  folders.push_back(JoinPath(JoinPath(home, ".steam"), "steam"));
  folders.push_back(JoinPath(share, "Steam"));
  const std::string flatpak =
      JoinPath(JoinPath(JoinPath(home, ".var"), "app"), "com.valvesoftware.Steam");
  folders.push_back(JoinPath(JoinPath(JoinPath(flatpak, ".local"), "share"), "Steam"));
  const std::string snap = JoinPath(JoinPath(JoinPath(home, "snap"), "steam"), "common");
  folders.push_back(JoinPath(JoinPath(JoinPath(snap, ".local"), "share"), "Steam"));
  return folders;
}

std::vector<std::string> SteamLibraryFolders(const std::string& home, SteamSearchCounts* counts) {
  std::vector<std::string> libraries;
  FolderSet seen(counts);
  // Every list repeats the install's own folder and usually the others' too; a path written the
  // same way again is dropped before it costs a look at the disk.
  std::unordered_set<std::string> listed;
  std::size_t listedLibraries = 0;
  for (const std::string& steam : SteamInstallFolders(home)) {
    // A Steam folder met before under another name has had its list read already.
    if (!listed.insert(steam).second || !seen.Insert(steam)) continue;
    libraries.push_back(steam);
    const std::optional<std::string> steamapps = FindChildFolderNoCase(steam, "steamapps");
    if (!steamapps) continue;
    // A pipe or device under that name is refused instead of waited on.
    const ReadResult text =
        ReadRegularFile(JoinPath(*steamapps, "libraryfolders.vdf"), kMaxKeyValuesBytes);
    if (text.error) continue;
    const KeyValuesResult vdf = ParseKeyValues(text.bytes);
    if (!vdf.Ok()) continue;
    for (std::string& library : LibraryFoldersFromVdf(vdf.entries)) {
      if (!IsUsableLibraryPath(library)) continue;
      if (listed.contains(library)) continue;
      if (listedLibraries == kMaxSteamLibraries) break;
      ++listedLibraries;
      listed.insert(library);
      if (seen.Insert(library)) libraries.push_back(std::move(library));
    }
  }
  return libraries;
}

bool IsHalfLifeFolder(const std::string& folder) {
  const std::string valve = JoinPath(folder, "valve");
  return PathExists(valve, true) && HasChildFolderNoCase(valve, "cl_dlls");
}

std::vector<std::string> HalfLifeFolderCandidates(const std::string& home) {
  std::vector<std::string> candidates;
  FolderSet seen;
  for (const std::string& library : SteamLibraryFolders(home)) {
    const std::optional<std::string> steamapps = FindChildFolderNoCase(library, "steamapps");
    if (!steamapps) continue;
    std::string game = JoinPath(JoinPath(*steamapps, "common"), "Half-Life");
    if (IsHalfLifeFolder(game) && seen.Insert(game)) candidates.push_back(std::move(game));
  }
  return candidates;
}

std::optional<std::string> FindHalfLifeFolder(const std::string& home) {
  std::vector<std::string> candidates = HalfLifeFolderCandidates(home);
  if (candidates.empty()) return std::nullopt;
  return std::move(candidates.front());
}

std::optional<std::string> SteamGamesFolder(const std::string& home) {
  const std::vector<std::string> libraries = SteamLibraryFolders(home);
  for (const std::string& library : libraries) {
    const std::optional<std::string> steamapps = FindChildFolderNoCase(library, "steamapps");
    if (!steamapps) continue;
    if (std::optional<std::string> common = FindChildFolderNoCase(*steamapps, "common"))
      return common;
  }
  if (libraries.empty()) return std::nullopt;
  return libraries.front();
}

namespace {

bool IsSvenCoopDownloads(std::string_view name) {
  return EqualsIgnoringAsciiCase(name, "svencoop_addon") ||
         EqualsIgnoringAsciiCase(name, "svencoop_downloads");
}

} // namespace

std::vector<OtherGameMod> SvenCoopMods(const std::string& game) {
  std::vector<OtherGameMod> mods;
  // The game's own folder is its mod whatever it holds: Sven Co-op ships its client library
  // elsewhere, so the cl_dlls test of the other mods would miss it.
  const std::optional<std::string> own = FindChildFolderNoCase(game, "svencoop");
  if (own) mods.push_back({*own, own->substr(game.size() + 1)});
  for (const FolderEntry& entry : ListFolder(JoinPath(game, "*"))) {
    if (!entry.isFolder || EqualsIgnoringAsciiCase(entry.name, "svencoop") ||
        IsSvenCoopDownloads(entry.name))
      continue;
    std::string folder = JoinPath(game, entry.name);
    if (HasChildFolderNoCase(folder, "cl_dlls")) mods.push_back({std::move(folder), entry.name});
  }
  return mods;
}

std::vector<OtherGameMod> OtherGameMods(const std::string& home) {
  std::vector<OtherGameMod> mods;
  FolderSet seen;
  for (const std::string& library : SteamLibraryFolders(home)) {
    const std::optional<std::string> steamapps = FindChildFolderNoCase(library, "steamapps");
    if (!steamapps) continue;
    const std::string game = JoinPath(JoinPath(*steamapps, "common"), "Sven Co-op");
    if (!seen.Insert(game)) continue;
    for (OtherGameMod& mod : SvenCoopMods(game))
      mods.push_back(std::move(mod));
  }
  return mods;
}

} // namespace platform
