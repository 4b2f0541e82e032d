// Reads width, height and stored bit depth from the headers of a Windows bitmap file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace image {

// What the spray rules need to know about a bitmap, exactly as the file stores it. Qt widens
// 1-bit and 4-bit images when it decodes them, so these facts come from the header instead.
struct BitmapFacts {
  std::int32_t width = 0;
  std::int32_t height = 0; // always a positive number of rows, even for top-down bitmaps
  std::uint16_t bitsPerPixel = 0;

  friend bool operator==(const BitmapFacts&, const BitmapFacts&) = default;
};

// The facts from the start of a bitmap file: the 14-byte "BM" file header followed by a
// 12-byte core header or a 40, 52, 56, 108 or 124-byte info header. Gives nullopt for anything
// truncated, of an unknown header size, with a zero or negative width, a zero height, or a
// bit depth other than 1, 4, 8, 16, 24 or 32. Never reads outside `bytes`.
std::optional<BitmapFacts> ReadBitmapHeader(std::span<const std::uint8_t> bytes);

// The same for a file; only its first bytes are read. nullopt also when it cannot be opened.
std::optional<BitmapFacts> ReadBitmapHeaderFile(const std::string& utf8Path);

} // namespace image
