// What a mod has installed as its spray now: its tempdecal.wad, the file the game reads.
#pragma once

#include "wad/Bitmap8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mods {

enum class InstalledState {
  None,    // no tempdecal.wad: the game makes one from its own logo choice
  Locked,  // no write bit: the game keeps it as it is
  GameOwn, // writable: the game's own, or rewritten by its options menu
  Damaged, // not a spray the game loads
};

struct InstalledSpray {
  InstalledState state = InstalledState::None;
  // Its texture, level 0 and palette, for a spray the game loads.
  std::optional<wad::Bitmap8> texture;
  // Its lump has the one-colour type: drawn in one colour whatever its palette's entry 255.
  bool oneColourLump = false;
};

// The game reads at most this much of a spray WAD; a larger tempdecal.wad is not loaded.
inline constexpr std::size_t kMaxGameSprayBytes = 20480;

// The spray at `tempdecalPath`, read bounded to kMaxGameSprayBytes. A folder, a pipe or an
// unreadable file in its place is as good as damaged to the game.
InstalledSpray ReadInstalledSpray(const std::string& tempdecalPath);

// The first of `sprayPaths` (bitmaps and WAD sprays) that shows exactly `texture`: the same
// level 0 pixels and the same palette, as installing it gives. The sizes are compared first: a
// bitmap of another size is known from its header alone and never read whole. Nothing when none
// does.
std::optional<std::size_t> FindSprayShowing(const wad::Bitmap8& texture,
                                            std::span<const std::string> sprayPaths);

// The word the mod list shows for a state, in the player's language (UTF-8): "locked", "the
// game's", "none", "damaged".
std::string InstalledWord(InstalledState state);

} // namespace mods
