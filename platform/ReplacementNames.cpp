// The names of the temporaries that replace a file.
#include "platform/ReplacementNames.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kMaxNameBytes = 200;

std::string_view CutOnCharacter(std::string_view name) {
  if (name.size() <= kMaxNameBytes) return name;
  std::size_t cut = kMaxNameBytes;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
    --cut;
  return name.substr(0, cut);
}

} // namespace

// The temporary that replaces a file is named after it ("pldecal.wad.1A.tmp"), so a leftover
// from a killed run tells the player what it was, and the start-up clean-up can know it.
std::string ReplacementPrefix(std::string_view destinationName) {
  std::string prefix(CutOnCharacter(destinationName));
  prefix += '.';
  return prefix;
}

bool IsReplacementTempNameFor(std::string_view name, std::string_view destinationName) {
  const std::string prefix = ReplacementPrefix(destinationName);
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
