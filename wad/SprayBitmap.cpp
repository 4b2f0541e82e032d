#include "wad/SprayBitmap.h"

#include <utility>

namespace wad {

std::string SpraySizeError(std::uint32_t width, std::uint32_t height) {
  // The sides named: the info line beside these messages gives a size height first.
  const std::string size = std::to_string(width) + " wide x " + std::to_string(height) + " high";
  if (width == 0 || height == 0 || width % kSideMultiple != 0 || height % kSideMultiple != 0)
    return "the bitmap is " + size + "; width and height must be non-zero multiples of 16";
  if (width > kMaxSpraySide || height > kMaxSpraySide)
    return "the bitmap is " + size + "; the game loads no side above " +
           std::to_string(kMaxSpraySide);
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
  if (pixels > kSprayPixelLimit)
    return "the bitmap is " + size + " = " + std::to_string(pixels) +
           " pixels; the game takes at most " + std::to_string(kSprayPixelLimit) +
           " (a spray file of at most 20 KB)";
  return {};
}

Bitmap8Result LoadBitmap8(std::span<const std::uint8_t> bytes) {
  Bitmap8Result decoded = DecodeBitmap8(bytes);
  if (!decoded.bitmap) return decoded;
  if (std::string error = SpraySizeError(decoded.bitmap->width, decoded.bitmap->height);
      !error.empty())
    return Bitmap8Result{std::nullopt, std::move(error)};
  return decoded;
}

} // namespace wad
