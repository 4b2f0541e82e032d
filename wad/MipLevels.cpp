#include "wad/MipLevels.h"

#include "wad/NearestColor.h"
#include "wad/Wad.h"

#include <stdexcept>

namespace wad {
namespace {

// What a square of level 0 holds: the sums of the colours of its opaque pixels and how many
// there are. The squares of one level add up to those of the next, so level 0 is read once for
// all three. An 8 x 8 square sums to at most 64 * 255.
struct Square {
  std::array<std::int32_t, 4> value{}; // red, green, blue, opaque pixels

  void Add(const Square& other) {
    for (std::size_t i = 0; i < 4; ++i)
      value[i] += other.value[i];
  }
};

} // namespace

namespace {

// A one-colour spray's index is its opacity, 255 the fullest: each pixel of level k is the mean
// index of its square, rounded to the nearest.
std::array<std::vector<std::uint8_t>, kMipLevels - 1> ReduceOpacities(const Bitmap8& bitmap) {
  std::array<std::vector<std::uint8_t>, kMipLevels - 1> levels;
  for (int level = 1; level < kMipLevels; ++level) {
    const std::uint32_t side = 1u << level;
    const std::uint32_t width = bitmap.width >> level;
    const std::uint32_t height = bitmap.height >> level;
    std::vector<std::uint8_t>& out = levels[static_cast<std::size_t>(level - 1)];
    out.reserve(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) {
        std::uint32_t sum = 0;
        for (std::uint32_t dy = 0; dy < side; ++dy)
          for (std::uint32_t dx = 0; dx < side; ++dx)
            sum +=
                bitmap
                    .pixels[static_cast<std::size_t>(y * side + dy) * bitmap.width + x * side + dx];
        const std::uint32_t count = side * side;
        out.push_back(static_cast<std::uint8_t>((sum + count / 2) / count));
      }
    }
  }
  return levels;
}

} // namespace

std::array<std::vector<std::uint8_t>, kMipLevels - 1> ReduceMipLevels(const Bitmap8& bitmap) {
  if (IsOneColourRamp(bitmap.palette)) return ReduceOpacities(bitmap);
  // Each palette index as a square of one pixel; the transparent index adds nothing.
  std::array<Square, 256> pixel{};
  for (std::size_t i = 0; i < kTransparentIndex; ++i)
    pixel[i].value = {bitmap.palette[i][0], bitmap.palette[i][1], bitmap.palette[i][2], 1};

  std::array<std::vector<Square>, kMipLevels - 1> squares;
  for (int level = 1; level < kMipLevels; ++level) {
    const std::uint32_t width = bitmap.width >> level;
    const std::uint32_t height = bitmap.height >> level;
    const std::uint32_t belowWidth = bitmap.width >> (level - 1);
    std::vector<Square>& here = squares[static_cast<std::size_t>(level - 1)];
    here.resize(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) {
        Square& square = here[static_cast<std::size_t>(y) * width + x];
        for (std::uint32_t dy = 0; dy < 2; ++dy) {
          for (std::uint32_t dx = 0; dx < 2; ++dx) {
            if (level == 1) {
              const std::size_t at = static_cast<std::size_t>(2 * y + dy) * belowWidth + 2 * x + dx;
              square.Add(pixel[bitmap.pixels[at]]);
            } else {
              const std::size_t at = static_cast<std::size_t>(2 * y + dy) * belowWidth + 2 * x + dx;
              square.Add(squares[static_cast<std::size_t>(level - 2)][at]);
            }
          }
        }
      }
    }
  }

  const NearestColor nearest(bitmap.palette, kTransparentIndex);
  std::array<std::vector<std::uint8_t>, kMipLevels - 1> levels;
  for (int level = 1; level < kMipLevels; ++level) {
    const std::int64_t pixels = std::int64_t{1} << (2 * level);
    const std::vector<Square>& here = squares[static_cast<std::size_t>(level - 1)];
    std::vector<std::uint8_t>& out = levels[static_cast<std::size_t>(level - 1)];
    out.reserve(here.size());
    for (const Square& square : here) {
      const std::int64_t opaque = square.value[3];
      out.push_back(
          (pixels - opaque) * 2 > pixels
              ? kTransparentIndex
              : nearest.Find({square.value[0], square.value[1], square.value[2]}, opaque));
    }
  }
  return levels;
}

std::vector<std::uint8_t> ReduceMipLevel(const Bitmap8& bitmap, int level) {
  if (level < 1 || level >= kMipLevels) throw std::invalid_argument("mip level must be 1 to 3");
  return std::move(ReduceMipLevels(bitmap)[static_cast<std::size_t>(level - 1)]);
}

} // namespace wad
