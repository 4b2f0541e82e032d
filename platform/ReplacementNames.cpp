// The names of the temporaries that replace a file.
#include "platform/ReplacementNames.h"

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

} // namespace platform
