// Decodes 8-bit Windows bitmap files (uncompressed or RLE8) into palette indexes and a palette.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wad {

using Rgb = std::array<std::uint8_t, 3>; // red, green, blue
using Palette = std::array<Rgb, 256>;

struct Bitmap8 {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels; // width * height palette indexes, rows from top to bottom
  // Entries the file does not define are black (0, 0, 0), but for entry 255: with fewer than
  // 256 colours no pixel of the picture means it as a colour, and it is pure blue (0, 0, 255),
  // the mark of a spray the game draws in its colours rather than in one.
  Palette palette{};
};

// Either a bitmap or the reason it was refused, as one line.
struct Bitmap8Result {
  std::optional<Bitmap8> bitmap;
  std::string error;
};

// Largest side accepted. Decals are far smaller; the limit only keeps a lying or hostile
// header from making us allocate and reduce an enormous image.
inline constexpr std::uint32_t kMaxBitmapSide = 4096;

// Any 8-bit bitmap of 1 to kMaxBitmapSide pixels a side, with a palette of up to 256 colours.
// Everything the headers claim is checked against the bytes: a file that is cut short or
// inconsistent anywhere (pixel rows missing, a pixel offset past the end, a palette running
// into the pixels, RLE8 records leaving the image, a top-down RLE8 file) is refused, so every
// pixel of an accepted bitmap comes from the file or, where RLE8 skips it, is index 0.
// Knows nothing of sprays: the spray rules are in SprayBitmap.h.
Bitmap8Result DecodeBitmap8(std::span<const std::uint8_t> bytes);

} // namespace wad
