// A converted spray (palette and indexes) and its 8-bit bitmap file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace image {

using Rgb = std::array<std::uint8_t, 3>; // red, green, blue

// The game draws palette index 255 as see-through; by convention its colour is pure blue.
inline constexpr std::uint8_t kTransparentIndex = 255;
inline constexpr Rgb kTransparentColour{0, 0, 255};

struct SprayBitmap {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::array<Rgb, 256> palette{};
  std::vector<std::uint8_t> indexes; // width * height palette indexes, rows from top to bottom
};

// The bytes of an uncompressed 8-bit Windows bitmap: the 14-byte file header, the 40-byte info
// header, all 256 palette entries, then the rows from the bottom up, each padded to 4 bytes.
// `bitmap.indexes` must hold width * height entries.
std::string EncodeSprayBitmap(const SprayBitmap& bitmap);

// Whether WriteSprayBitmap may take the place of a file that is already there.
enum class Existing { Keep, Replace };

// Writes the bitmap to `path` through a flushed temporary beside it that is renamed over the
// destination, so a failure never leaves a half-written file. With Existing::Keep a path that
// already names something (even a dangling link) is refused with file_exists; FreeFileName finds
// one that does not. Returns a clear error, or why it failed.
std::error_code WriteSprayBitmap(const std::string& path, const SprayBitmap& bitmap,
                                 Existing existing);

} // namespace image
