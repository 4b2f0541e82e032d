// How a picture's size is written wherever the player reads one, but the info line.
#include "image/SizeText.h"

namespace image {

std::string SizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " wide x " + std::to_string(height) + " high";
}

} // namespace image
