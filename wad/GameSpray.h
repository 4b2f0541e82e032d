// The engine's own check of a player's spray file, done on the bytes before the game sees them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace wad {

// Empty when the game loads `bytes` as a player's spray, otherwise a few words of the reason
// ("3 textures", "24,576 bytes, the game takes at most 20,480", "texture 320 wide, at most
// 256"). The game takes a file of 1,024 to 20,480 bytes holding a WAD3 with exactly one lump,
// its directory ending the file, the lump lying between the header and the directory with its
// two sizes equal; the texture's sides 1 to 256, its four mip levels packed back to back (the
// game finds the palette by assuming so) and a palette of 1 to 256 colours. What passes also
// reads whole with ReadWad, so it can be shown as it is installed.
std::string CheckGameSpray(std::span<const std::uint8_t> bytes);

} // namespace wad
