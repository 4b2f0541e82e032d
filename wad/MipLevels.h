// Reduces a decal's full-size picture to the smaller mip levels the game draws at a distance.
#pragma once

#include "wad/Bitmap8.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wad {

inline constexpr std::uint8_t kTransparentIndex = 255; // decals draw this index as see-through
inline constexpr int kMipLevels = 4;

// Levels 1 to 3 of `bitmap` (level 0): each pixel of level k covers a 2^k square of level 0,
// (width >> k) x (height >> k) of them, rows from top to bottom. A square more than half
// transparent stays transparent; otherwise the average colour of its opaque pixels is matched
// to the nearest of palette entries 0..254 (the lowest index of equally near ones). A one-colour
// spray (IsOneColourRamp) has no see-through index: its pixels are the rounded mean index of
// their square, the index being the opacity the game draws.
std::array<std::vector<std::uint8_t>, kMipLevels - 1> ReduceMipLevels(const Bitmap8& bitmap);

// Level `level` (1 to 3) alone; throws std::invalid_argument for another level.
std::vector<std::uint8_t> ReduceMipLevel(const Bitmap8& bitmap, int level);

} // namespace wad
