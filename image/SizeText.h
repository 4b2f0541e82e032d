// How a picture's size is written wherever the player reads one, but the info line.
#pragma once

#include <cstdint>
#include <string>

namespace image {

// "112 wide x 80 high": the sides named, since the info line gives a size height first
// ("80 x 112 x 8-bits") and a bare "112 x 80" beside it could be read either way.
std::string SizeText(std::int64_t width, std::int64_t height);

} // namespace image
