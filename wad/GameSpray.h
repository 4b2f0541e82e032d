// The engine's own check of a player's spray file, done on the bytes before the game sees them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wad {

// Why the game would not load a spray file: what is wrong, and the numbers that say it. The
// program words it in the player's language; Describe gives the English words the tools print.
struct GameRefusal {
  enum class Kind : std::uint8_t {
    None,               // the game loads it
    TooLarge,           // `number` bytes, more than `limit`
    TooSmall,           // `number` bytes, fewer than `limit`
    NotWad3,            // no WAD3 signature
    NoTexture,          // a lump count of 0
    SeveralTextures,    // a lump count of `number`, not 1
    DirectoryNotAtEnd,  // the directory does not end the file
    TextureSizesDiffer, // the lump's stored and unpacked sizes differ
    TextureOutside,     // the lump runs outside the space between the header and the directory
    NotATexture,        // a lump of type `number`
    Compressed,         // the lump is compressed
    TextureHeaderShort, // the lump is too short for a texture's header
    ZeroWidth,          // a width of 0, at least `limit`
    ZeroHeight,         // a height of 0, at least `limit`
    TooWide,            // a width of `number`, more than `limit`
    TooHigh,            // a height of `number`, more than `limit`
    LevelsNotPacked,    // a mip level does not start where the one before ends
    TextureShort,       // the lump ends before the palette's colour count
    NoColours,          // a palette of 0 colours
    TooManyColours,     // a palette of `number` colours, more than `limit`
    PaletteShort,       // the lump ends inside the palette
    Unreadable,         // passes the engine's checks, yet the full reader refuses it: `reader`
  };
  Kind kind = Kind::None;
  std::uint64_t number = 0;
  std::uint64_t limit = 0;
  std::string reader; // ReadWad's own words, for Unreadable

  // Whether the game refuses the file.
  explicit operator bool() const { return kind != Kind::None; }
};

// What the game makes of `bytes` as a player's spray: Kind::None when it loads them. The game
// takes a file of 1,024 to 20,480 bytes holding a WAD3 with exactly one lump, its directory
// ending the file, the lump lying between the header and the directory with its two sizes equal;
// the texture's sides 1 to 256, its four mip levels packed back to back (the game finds the
// palette by assuming so) and a palette of 1 to 256 colours. What passes also reads whole with
// ReadWad, so it can be shown as it is installed.
GameRefusal CheckGameSpray(std::span<const std::uint8_t> bytes);

// A refusal in a few English words ("3 textures", "24,576 bytes, the game takes at most 20,480",
// "texture 320 wide, at most 256"); empty for Kind::None.
std::string Describe(const GameRefusal& refusal);

// The parts a refusal is worded with, in any language: a byte count with its thousands set
// apart by `separator` ("20,480"), and a lump's type, a byte, as "0x42".
std::string GroupedDigits(std::uint64_t number, std::string_view separator);
std::string LumpTypeText(std::uint64_t type);

} // namespace wad
