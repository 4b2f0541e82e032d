// The game name a mod folder gives itself in its liblist.gam.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mods {

// A liblist.gam is a dozen short lines; a game line past this many bytes is no game line the
// player's mod has, and a file of any size costs at most this one read.
inline constexpr std::size_t kMaxLibListBytes = 16 * 1024;

// The value of the `game` key of a liblist.gam text, read as the engine reads it: line by line,
// each line a key and a value, either one quoted ("Opposing Force", a quote ends it, or the
// line's end when it has none) or bare (up to white space); `//` where a key would start makes
// the rest of the line a comment; lines end with LF, CR LF or CR; a NUL byte ends the text.
// Keys are matched in any ASCII letter case, and a later game line overrides an earlier one.
// The value's bytes as they are; empty when there is no game key.
std::string LibListGame(std::string_view text);

// The game value of `modFolder`'s liblist.gam, read bounded to kMaxLibListBytes; empty when the
// file is missing, unreadable or not a regular file.
std::string ReadLibListGame(const std::string& modFolder);

// A game name as UTF-8 text: kept when it is valid UTF-8, otherwise each byte taken as
// Latin-1, the single-byte text of the older mods' own tools.
std::string GameNameAsUtf8(std::string_view name);

} // namespace mods
