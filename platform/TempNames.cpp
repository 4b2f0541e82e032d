// The names of the program's own temporaries, the same on every host.
#include "platform/Files.h"

#include <algorithm>

namespace platform {

bool IsReservedTempName(std::string_view name, std::string_view prefix) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= prefix.size() + kSuffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(kSuffix))
    return false;
  const std::string_view hex =
      name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
  if (hex.size() > 8 || hex.front() == '0') return false;
  return std::all_of(hex.begin(), hex.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

} // namespace platform
