// Finds a Steam install of Half-Life: the Steam folders, their libraries, the game in them.
#pragma once

#include "platform/KeyValues.h"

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
// ~/.local/share/Steam and Flatpak's ~/.var/app/com.valvesoftware.Steam/.local/share/Steam.
// Whether they exist is not checked. An empty `home` adds none of the home folders.
std::vector<std::string> SteamInstallFolders(const std::string& home);

// Every Steam library folder on this computer, each once: each existing Steam install folder
// followed by the existing libraries its steamapps/libraryfolders.vdf lists. Two names of one
// folder (~/.steam/steam is usually a link to ~/.local/share/Steam) count once, under the name
// met first. Libraries that are gone, paths that are not absolute on this host (a Windows path
// on Linux), and a libraryfolders.vdf that is missing, unreadable or not KeyValues text are
// skipped.
std::vector<std::string> SteamLibraryFolders(const std::string& home);

// Whether `folder` holds Half-Life: a `valve` folder with a client folder `cl_dlls` in it, in
// any letter case.
bool IsHalfLifeFolder(const std::string& folder);

// Every library's steamapps/common/Half-Life that holds Half-Life, in the order of
// SteamLibraryFolders, each folder once. The steamapps folder is found in any letter case:
// Steam on Linux once named it "SteamApps".
std::vector<std::string> HalfLifeFolderCandidates(const std::string& home);

// The first of HalfLifeFolderCandidates, or nothing when Steam has no Half-Life here.
std::optional<std::string> FindHalfLifeFolder(const std::string& home);

} // namespace platform
