// The window-free rules of spray building: the qlumpy script text and the names it deals with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace spraybuild {

// The script qlumpy reads: the WAD to write, then one bitmap loaded whole as the miptex lump
// ZAVEX. Four lines, the second empty, each ending in CR LF as the tool has always been fed.
std::string QlumpyScriptText(const std::string& wadPath, const std::string& bitmapPath);

// Whether `path` can stand between the script's double quotes without changing its meaning:
// no double quote, no line break, no NUL.
bool IsScriptSafePath(std::string_view path);

// The prefixes of the two files a compile reserves in the program folder: the script qlumpy
// reads and the WAD it writes.
inline constexpr std::string_view kScriptPrefix = "scr";
inline constexpr std::string_view kWadPrefix = "wad";

// Whether a file name in the program folder is a temporary an interrupted compile left behind:
// exactly the name a compile reserves, "scr" or "wad", the hexadecimal number and ".tmp".
bool IsLeftoverTempFileName(std::string_view name);

// The decimal digits of `number`: no sign, no leading zeros, "0" for zero.
std::string NumberToText(std::uint32_t number);

// The file name of the WAD builder in the program folder.
std::string QlumpyFileName();

} // namespace spraybuild
