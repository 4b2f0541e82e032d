#include "image/SuggestedSize.h"

#include "image/LegalSizes.h"
#include "image/SprayRules.h"
#include "platform/PlayerText.h"

#include <QtGlobal>

#include <initializer_list>
#include <string_view>

namespace image {

SuggestedSize SuggestSize(std::int32_t width, std::int32_t height) {
  const SpraySize size = DefaultSize(width, height);
  return {.height = size.height, .width = size.width};
}

std::string SuggestSizeMessage(std::int32_t height, std::int32_t width,
                               std::uint16_t bitsPerPixel) {
  const auto text = [](const char* source, std::initializer_list<std::string_view> args = {}) {
    return platform::PlayerText("SuggestedSize", source, args);
  };
  // One text for each sentence: the ones that apply follow each other, a space between.
  std::string message =
      text(QT_TRANSLATE_NOOP("SuggestedSize",
                             "Height: %1\nWidth: %2\n\nAdjusting the selected bitmap to these "
                             "dimensions should make it a valid size and will keep the aspect "
                             "ratio the same (if possible)."),
           {std::to_string(height), std::to_string(width)});
  if (bitsPerPixel != kSprayBits)
    message += " " + text(QT_TRANSLATE_NOOP("SuggestedSize",
                                            "You will need to change it to an 8-bit bitmap as "
                                            "well."));
  message += " " + text(QT_TRANSLATE_NOOP("SuggestedSize", "Also, don't forget to make sure that "
                                                           "the last palette entry is blue."));
  return message;
}

} // namespace image
