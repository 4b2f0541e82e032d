// Reduces a picture to at most 255 opaque colours with libimagequant, index 255 see-through.
#pragma once

#include <QImage>

#include <optional>

#include "image/SprayBitmap.h"

namespace image {

// How hard the colour reduction tries. Best takes a few tens of milliseconds for a spray of
// 12,000 pixels; Preview a few, fast enough to redraw within a frame while the player changes
// the choices, at a little less fidelity (1 to 2.5 dB of PSNR less on photographs).
enum class Effort { Best, Preview };

// `picture`'s pixels with alpha below 128 become index 255 (pure blue in the palette); every
// other pixel is taken as opaque, its alpha ignored, and gets one of at most 255 colours chosen
// for the picture, never index 255. With `dither`, error diffusion spreads the difference
// between a pixel and its palette colour over its neighbours. A picture of at most 255 opaque
// colours keeps exactly those, in the order they first appear. Any 32-bit format; nullopt only
// when the library fails (out of memory).
std::optional<SprayBitmap> QuantiseSpray(const QImage& picture, bool dither,
                                         Effort effort = Effort::Best);

} // namespace image
