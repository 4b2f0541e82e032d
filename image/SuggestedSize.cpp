#include "image/SuggestedSize.h"

#include <cmath>
#include <limits>

#include "image/SprayRules.h"

namespace image {

namespace {
constexpr std::int32_t kHalfGrid = kSprayGrid / 2;

std::int64_t Area(std::int64_t a, std::int64_t b) {
  return a * b;
}
} // namespace

std::int32_t RoundDimension(std::int32_t value, std::int32_t other) {
  const std::int32_t r = value % kSprayGrid; // takes the sign of value
  if (r == 0) return value;
  const std::int32_t down = value - r;
  if (r < kHalfGrid) return down;
  // Computed in 64 bits: near the top of the int32 range `up` itself would not fit.
  const std::int64_t up = static_cast<std::int64_t>(down) + kSprayGrid;
  if (up > std::numeric_limits<std::int32_t>::max()) return down;
  return Area(up, other) < kSprayAreaLimit ? static_cast<std::int32_t>(up) : down;
}

SuggestedSize SuggestSize(std::int32_t width, std::int32_t height) {
  // Only a real bitmap (both sides positive) can be too large; anything else just gets its
  // sides rounded, which also keeps the stepping loop below away from sides that never shrink.
  const bool tooLarge = width > 0 && height > 0 && Area(width, height) >= kSprayAreaLimit;
  if (!tooLarge) {
    // Each side is tested against the other side as the bitmap has it, not as just rounded.
    return {RoundDimension(height, width), RoundDimension(width, height)};
  }

  // On equal sides the height counts as the long one.
  const bool heightIsLong = height >= width;
  std::int32_t longSide = heightIsLong ? height : width;
  std::int32_t shortSide = heightIsLong ? width : height;
  const double ratio = static_cast<double>(longSide) / shortSide; // >= 1, short side >= 1

  longSide = RoundDimension(longSide, shortSide);
  // The loop always takes one step, even when the rounded long side could have stayed. It ends:
  // the short side never exceeds the long side (ratio >= 1), so once the long side is down to
  // 96 the area is at most 96 x 96, below the limit; and the long side starts at 96 or more,
  // because long x short >= 12288 with short <= long makes the long side at least 111.
  do {
    longSide -= kSprayGrid;
    shortSide = static_cast<std::int32_t>(std::trunc(longSide / ratio + 0.5));
    shortSide = RoundDimension(shortSide, longSide);
  } while (Area(longSide, shortSide) >= kSprayAreaLimit);

  return heightIsLong ? SuggestedSize{longSide, shortSide} : SuggestedSize{shortSide, longSide};
}

std::string SuggestSizeMessage(std::int32_t height, std::int32_t width,
                               std::uint16_t bitsPerPixel) {
  std::string text = "Height: " + std::to_string(height) + "\nWidth: " + std::to_string(width) +
                     "\n\nAdjusting the selected bitmap to these dimensions should make it a "
                     "valid size and will keep the aspect ratio the same (if possible).";
  if (bitsPerPixel != kSprayBits) text += " You will need to change it to an 8-bit bitmap as well.";
  text += " Also, don't forget to make sure that the last palette entry is blue.";
  return text;
}

} // namespace image
