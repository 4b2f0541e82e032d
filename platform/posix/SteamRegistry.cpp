// No registry on POSIX hosts: Steam is found by its folders alone.
#include "platform/SteamRegistry.h"

namespace platform {

std::string SteamPathFromRegistry() {
  return {};
}

} // namespace platform
