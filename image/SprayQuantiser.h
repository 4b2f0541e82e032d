// Reduces a picture to at most 255 opaque colours with libimagequant, index 255 see-through.
#pragma once

#include <QImage>

#include <optional>

#include "image/SprayBitmap.h"

namespace image {

// `picture`'s pixels with alpha below 128 become index 255 (pure blue in the palette); every
// other pixel is taken as opaque, its alpha ignored, and gets one of at most 255 colours chosen
// for the picture, never index 255. With `dither`, error diffusion spreads the difference
// between a pixel and its palette colour over its neighbours. Any 32-bit format; nullopt only
// when the library fails (out of memory).
std::optional<SprayBitmap> QuantiseSpray(const QImage& picture, bool dither);

} // namespace image
