// Proposes a legal spray size for a bitmap that breaks the size rules, and the message saying so.
#pragma once

#include <cstdint>
#include <string>

namespace image {

struct SuggestedSize {
  std::int32_t height = 0;
  std::int32_t width = 0;

  friend bool operator==(const SuggestedSize&, const SuggestedSize&) = default;
};

// The size to offer for a bitmap of the given width and height: always a legal spray size, the
// same one a picture of these proportions gets when it is converted (DefaultSize), so the
// player sees one answer wherever the question comes up.
SuggestedSize SuggestSize(std::int32_t width, std::int32_t height);

// The text of the Suggested Size message for a suggestion and the bitmap's bit depth.
std::string SuggestSizeMessage(std::int32_t height, std::int32_t width, std::uint16_t bitsPerPixel);

} // namespace image
