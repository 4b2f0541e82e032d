// Proposes a spray size on the grid of 16 and below the area limit, keeping the aspect ratio.
#pragma once

#include <cstdint>
#include <string>

namespace image {

// `value` moved to a multiple of 16: down for a remainder below 8, otherwise up, unless up
// times `other` would reach the area limit, in which case down. A value below 8 gives 0.
std::int32_t RoundDimension(std::int32_t value, std::int32_t other);

struct SuggestedSize {
  std::int32_t height = 0;
  std::int32_t width = 0;

  friend bool operator==(const SuggestedSize&, const SuggestedSize&) = default;
};

// The size to offer for a bitmap of the given width and height. A bitmap already below the area
// limit only has each side rounded to the grid (each against the other side as it is, so the
// result may itself reach the limit); a larger one has its long side stepped down by 16 at least
// once, the short side following the ratio, until the area is below the limit.
SuggestedSize SuggestSize(std::int32_t width, std::int32_t height);

// The text of the Suggested Size message for a suggestion and the bitmap's bit depth.
std::string SuggestSizeMessage(std::int32_t height, std::int32_t width, std::uint16_t bitsPerPixel);

} // namespace image
