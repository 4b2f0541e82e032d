// Writes and reads WAD3 files holding miptex lumps (the texture format of decal WADs).
#pragma once

#include "wad/Bitmap8.h"
#include "wad/MipLevels.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wad {

inline constexpr std::uint8_t kLumpTypeMiptex = 0x43;

struct Miptex {
  std::string name;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // Level k is (width >> k) x (height >> k) palette indexes, rows from top to bottom.
  std::array<std::vector<std::uint8_t>, kMipLevels> levels;
  Palette palette{}; // entries past the lump's colour count are black
};

struct WadLump {
  std::string name; // directory name, up to the first NUL
  std::uint8_t type = 0;
  std::uint8_t compression = 0;
  std::vector<std::uint8_t> data; // the lump's bytes as stored
  std::optional<Miptex> miptex;   // decoded for uncompressed miptex lumps
};

struct WadResult {
  std::optional<std::vector<WadLump>> lumps;
  std::string error;
};

// The texture a spray WAD shows: its full-size level and its palette.
struct WadTexture {
  std::string name; // the lump's directory name
  Bitmap8 image;    // mip level 0; palette entries past the lump's colour count are black
};

struct SprayWadResult {
  std::optional<WadTexture> texture;
  std::string error;
};

// A complete WAD3 file with one miptex lump. Throws std::invalid_argument when the name is
// empty or longer than 15 characters, or the bitmap's sides are not non-zero multiples of 8
// or do not match its pixel count.
std::vector<std::uint8_t> BuildMiptexWad(std::string_view name, const Bitmap8& bitmap);

// Parses a WAD3 file, checking every count, offset and size against the bytes given. Any
// damaged lump refuses the whole file: this is the check of a WAD before it is installed.
WadResult ReadWad(std::span<const std::uint8_t> bytes);

// The texture of a spray WAD: the first uncompressed miptex lump that decodes, after the
// header and the whole directory passed the checks of ReadWad. Lumps of other types, and
// miptex lumps that do not decode, are passed over; with no texture left the reason is the
// first such lump's, or "the WAD holds no texture".
SprayWadResult ReadSprayWad(std::span<const std::uint8_t> bytes);

} // namespace wad
