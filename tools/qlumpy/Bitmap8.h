// Loads 8-bit Windows bitmap files (uncompressed or RLE8) into palette indexes and a palette.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qlumpy {

using Rgb = std::array<std::uint8_t, 3>; // red, green, blue
using Palette = std::array<Rgb, 256>;

struct Bitmap8 {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels; // width * height palette indexes, rows from top to bottom
  Palette palette{};                // entries the file does not define are black (0, 0, 0)
};

// Either a bitmap or the reason it was refused.
struct Bitmap8Result {
  std::optional<Bitmap8> bitmap;
  std::string error;
};

// Largest side accepted. Decals are far smaller; the limit only keeps a lying or hostile
// header from making us allocate and reduce an enormous image.
inline constexpr std::uint32_t kMaxBitmapSide = 4096;

// Sides must be multiples of 16 so that every mip level (down to 1/8) keeps whole pixels
// and stays a multiple of two, as the game expects of decal textures.
inline constexpr std::uint32_t kSideMultiple = 16;

Bitmap8Result LoadBitmap8(std::span<const std::uint8_t> bytes);

} // namespace qlumpy
