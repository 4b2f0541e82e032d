#include "image/SuggestedSize.h"

#include "image/LegalSizes.h"
#include "image/SprayRules.h"

namespace image {

SuggestedSize SuggestSize(std::int32_t width, std::int32_t height) {
  const SpraySize size = DefaultSize(width, height);
  return {.height = size.height, .width = size.width};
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
