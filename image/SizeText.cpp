// How a picture's size is written wherever the player reads one, but the info line.
#include "image/SizeText.h"

#include "platform/PlayerText.h"

#include <QtGlobal>

namespace image {

std::string SizeText(std::int64_t width, std::int64_t height) {
  return platform::PlayerText("SizeText", QT_TRANSLATE_NOOP("SizeText", "%1 wide x %2 high"),
                              {std::to_string(width), std::to_string(height)});
}

} // namespace image
