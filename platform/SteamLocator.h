// Finds Steam installs of the engine's games: the Steam folders, their libraries, Half-Life and
// the other games of the engine in them.
#pragma once

#include "platform/KeyValues.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Every library folder that a parsed libraryfolders.vdf names, in the order of the file and as
// written there. Both layouts Steam has used are read: the old one, where the numbered keys of
// "LibraryFolders" hold the paths themselves ("1" "D:\Games\Steam"), and the new one, where
// each holds a block with a "path" key. Keys are compared without regard to letter case; other
// keys beside the numbered ones (statistics Steam keeps there) are not libraries.
std::vector<std::string> LibraryFoldersFromVdf(const std::vector<KeyValue>& vdf);

// The folders where Steam may be installed for the user whose home folder is `home`, in the
// order they are searched: on Windows first the one the registry names, then ~/.steam/steam,
// ~/.local/share/Steam, Flatpak's ~/.var/app/com.valvesoftware.Steam/.local/share/Steam and
// Snap's ~/snap/steam/common/.local/share/Steam. Whether they exist is not checked. An empty `home`
// adds none of the home folders.
std::vector<std::string> SteamInstallFolders(const std::string& home);

// A real Steam keeps a library per drive, a few at most; the lists together are read up to this
// many distinct library paths, and a list that names thousands is no list Steam wrote.
inline constexpr std::size_t kMaxSteamLibraries = 256;

// What a library search did, for a caller that wants to see that it stays linear.
struct SteamSearchCounts {
  std::size_t foldersExamined = 0; // folders whose identity on disk was looked up
};

// Every Steam library folder on this computer, each once: each existing Steam install folder
// followed by the existing libraries its steamapps/libraryfolders.vdf lists. Two names of one
// folder (~/.steam/steam is usually a link to ~/.local/share/Steam) count once, under the name
// met first. Libraries that are gone, paths that are not absolute on this host (a Windows path
// on Linux), and a libraryfolders.vdf that is missing, unreadable or not KeyValues text are
// skipped. Each folder is looked at once, a path written again costs no look at all, and the
// paths past the first kMaxSteamLibraries distinct ones of all lists are ignored.
std::vector<std::string> SteamLibraryFolders(const std::string& home,
                                             SteamSearchCounts* counts = nullptr);

// Whether `folder` holds Half-Life: a `valve` folder with a client folder `cl_dlls` in it, in
// any letter case.
bool IsHalfLifeFolder(const std::string& folder);

// Every library's steamapps/common/Half-Life that holds Half-Life, in the order of
// SteamLibraryFolders, each folder once. The steamapps folder is found in any letter case:
// Steam on Linux once named it "SteamApps".
std::vector<std::string> HalfLifeFolderCandidates(const std::string& home);

// The first of HalfLifeFolderCandidates, or nothing when Steam has no Half-Life here.
std::optional<std::string> FindHalfLifeFolder(const std::string& home);

// Where a folder picker for a game's folder starts: the games folder (steamapps/common) of the
// first Steam library that has one, else the first library; nothing without Steam.
std::optional<std::string> SteamGamesFolder(const std::string& home);

// A mod of another Steam game of the engine, found in a library.
struct OtherGameMod {
  std::string folder; // the mod's folder: the game's folder, a separator and `name`
  std::string name;   // the folder's name as the file system has it
};

// The mod folders of a Sven Co-op install (`game` is its steamapps/common/Sven Co-op): its own
// game folder svencoop always, whether or not it holds a cl_dlls folder, and every other folder
// there that holds cl_dlls, except svencoop_addon and svencoop_downloads, where the game keeps
// what servers sent. Names are matched in any letter case; the order is the file system's.
std::vector<OtherGameMod> SvenCoopMods(const std::string& game);

// The mods of every other game of the engine in any Steam library (for now Sven Co-op, Steam
// app 225840, in steamapps/common/Sven Co-op), library by library, each game folder once.
std::vector<OtherGameMod> OtherGameMods(const std::string& home);

} // namespace platform
