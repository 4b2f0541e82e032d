// Where the host itself records the Steam install, for SteamInstallFolders. Only the host
// layer's own sources include this.
#pragma once

#include <string>

namespace platform {

// On Windows, the SteamPath value that the Steam client keeps for the current user under
// HKCU\Software\Valve\Steam (windows/SteamRegistry.cpp); empty when there is none. Other hosts
// keep no such record, and give empty (posix/SteamRegistry.cpp).
std::string SteamPathFromRegistry();

} // namespace platform
