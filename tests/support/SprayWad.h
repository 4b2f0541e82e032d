// Real spray WADs for tests: one 16 x 16 colour texture whose pixels follow a tag, so that a test
// can tell which WAD spray ended up where.
#pragma once

#include "wad/Wad.h"

#include <string>

namespace testsupport {

inline std::string SprayWadBytes(const std::string& tag, std::uint32_t width = 16,
                                 std::uint32_t height = 16) {
  wad::Bitmap8 bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
  std::uint32_t hash = 2166136261u;
  for (const char c : tag)
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
    bitmap.pixels[i] = static_cast<std::uint8_t>((hash >> (i % 24)) + i);
  for (int i = 0; i < 256; ++i)
    bitmap.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                   static_cast<std::uint8_t>(255 - i),
                                                   static_cast<std::uint8_t>(i * 7)};
  // A colour spray: entry 255 pure blue, the colour the game draws see-through.
  bitmap.palette[255] = {0, 0, 255};
  const std::vector<std::uint8_t> wad = wad::BuildMiptexWad("ZAVEX", bitmap);
  return std::string(wad.begin(), wad.end());
}

} // namespace testsupport
