// The bitmaps qlumpy compiles: decoded 8-bit bitmaps that keep the game's size rules for sprays.
#pragma once

#include "wad/Bitmap8.h"

#include <cstdint>
#include <span>
#include <string>

namespace wad {

// Sides must be multiples of 16 so that every mip level (down to 1/8) keeps whole pixels
// and stays a multiple of two, as the game expects of decal textures.
inline constexpr std::uint32_t kSideMultiple = 16;

// The game loads no texture side above 256.
inline constexpr std::uint32_t kMaxSpraySide = 256;

// The game takes a player's spray file of 1,024 to 20,480 bytes and silently drops any other.
inline constexpr std::uint64_t kMinSprayFileBytes = 1024;
inline constexpr std::uint64_t kMaxSprayFileBytes = 20480;

// The most pixels a spray on the grid may have: the WAD BuildMiptexWad writes for 14,336 pixels
// is 19,896 bytes, the next area a grid size with sides of at most 256 reaches (15,360) needs
// 21,256.
inline constexpr std::uint64_t kSprayPixelLimit = 14336;

// Why a bitmap of this size cannot be a spray, as one line; empty when it can.
std::string SpraySizeError(std::uint32_t width, std::uint32_t height);

// DecodeBitmap8, then the size rules: what this accepts compiles into a WAD the game loads.
Bitmap8Result LoadBitmap8(std::span<const std::uint8_t> bytes);

} // namespace wad
