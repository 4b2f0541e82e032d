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

// A texture whose palette gives its colours, index 255 see-through.
inline constexpr std::uint8_t kLumpTypeMiptex = 0x43;
// The type the game's own logo menu gives a one-colour spray: drawn in the colour of palette
// entry 255, each pixel's index its opacity. Engines that decide by the type alone draw it so.
inline constexpr std::uint8_t kLumpTypeOneColour = 0x40;

// Whether a texture of this type is one the readers decode (either of the two above).
bool IsTextureLumpType(std::uint8_t type);

// Whether `palette` is the ramp of one colour the game's logo menu writes: entry 255 is a colour
// other than pure blue (0, 0, 255), and every entry i is (c * i + 127) / 255 in each channel, c
// being entry 255's. BuildMiptexWad gives such a bitmap's lump the one-colour type.
bool IsOneColourRamp(const Palette& palette);

struct Miptex {
  std::string name;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // Level k is (width >> k) x (height >> k) palette indexes, rows from top to bottom.
  std::array<std::vector<std::uint8_t>, kMipLevels> levels;
  Palette palette{}; // entries past the lump's colour count are black
};

struct WadLump {
  std::string name;      // directory name, up to the first NUL
  std::uint8_t type = 0; // kLumpTypeMiptex, kLumpTypeOneColour or any other
  std::uint8_t compression = 0;
  std::vector<std::uint8_t> data; // the lump's bytes as stored
  std::optional<Miptex> miptex;   // decoded for uncompressed lumps of either texture type
};

struct WadResult {
  std::optional<std::vector<WadLump>> lumps;
  std::string error;
};

// The texture a spray WAD shows: its full-size level and its palette.
struct WadTexture {
  std::string name; // the lump's directory name
  std::uint8_t type = kLumpTypeMiptex;
  Bitmap8 image; // mip level 0; palette entries past the lump's colour count are black
};

struct SprayWadResult {
  std::optional<WadTexture> texture;
  std::string error;
};

// A complete WAD3 file with one miptex lump, of the one-colour type when the bitmap's palette is
// a one-colour ramp (IsOneColourRamp) and of the ordinary miptex type otherwise. Throws
// std::invalid_argument when the name is empty or longer than 15 characters, or the bitmap's sides
// are not non-zero multiples of 8 or do not match its pixel count.
std::vector<std::uint8_t> BuildMiptexWad(std::string_view name, const Bitmap8& bitmap);

// Parses a WAD3 file, checking every count, offset and size against the bytes given. Any
// damaged lump refuses the whole file: this is the check of a WAD before it is installed.
WadResult ReadWad(std::span<const std::uint8_t> bytes);

// The texture of a spray WAD: the first uncompressed texture lump that decodes, after the
// header and the whole directory passed the checks of ReadWad. Lumps of other types, and
// texture lumps that do not decode, are passed over; with no texture left the reason is the
// first such lump's, or "the WAD holds no texture".
SprayWadResult ReadSprayWad(std::span<const std::uint8_t> bytes);

} // namespace wad
