#include "tools/qlumpy/MipLevels.h"

#include "tools/qlumpy/NearestColor.h"

#include <stdexcept>

namespace qlumpy {
namespace {

// What a square of level 0 holds: its opaque pixels and the sums of their colours. The squares
// of one level add up to those of the next, so level 0 is read once for all three.
struct Square {
  std::array<std::int64_t, 3> sum{};
  std::int64_t opaque = 0;
};

} // namespace

std::array<std::vector<std::uint8_t>, kMipLevels - 1> ReduceMipLevels(const Bitmap8& bitmap) {
  const NearestColor nearest(bitmap.palette, kTransparentIndex);
  std::array<std::vector<std::uint8_t>, kMipLevels - 1> levels;
  std::vector<Square> squares; // of the level below the one being made
  std::uint32_t belowWidth = bitmap.width;
  for (int level = 1; level < kMipLevels; ++level) {
    const std::uint32_t width = bitmap.width >> level;
    const std::uint32_t height = bitmap.height >> level;
    const std::int64_t pixels = std::int64_t{1} << (2 * level);
    std::vector<Square> next(static_cast<std::size_t>(width) * height);
    std::vector<std::uint8_t>& out = levels[static_cast<std::size_t>(level - 1)];
    out.resize(next.size());
    for (std::uint32_t y = 0; y < height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) {
        Square& square = next[static_cast<std::size_t>(y) * width + x];
        for (std::uint32_t dy = 0; dy < 2; ++dy) {
          const std::size_t at = static_cast<std::size_t>(2 * y + dy) * belowWidth + 2 * x;
          if (level == 1) {
            for (std::size_t dx = 0; dx < 2; ++dx) {
              const std::uint8_t index = bitmap.pixels[at + dx];
              if (index == kTransparentIndex) continue;
              ++square.opaque;
              for (std::size_t c = 0; c < 3; ++c)
                square.sum[c] += bitmap.palette[index][c];
            }
          } else {
            for (std::size_t dx = 0; dx < 2; ++dx) {
              square.opaque += squares[at + dx].opaque;
              for (std::size_t c = 0; c < 3; ++c)
                square.sum[c] += squares[at + dx].sum[c];
            }
          }
        }
        const std::int64_t transparent = pixels - square.opaque;
        out[static_cast<std::size_t>(y) * width + x] =
            transparent * 2 > pixels ? kTransparentIndex : nearest.Find(square.sum, square.opaque);
      }
    }
    squares = std::move(next);
    belowWidth = width;
  }
  return levels;
}

std::vector<std::uint8_t> ReduceMipLevel(const Bitmap8& bitmap, int level) {
  if (level < 1 || level >= kMipLevels) throw std::invalid_argument("mip level must be 1 to 3");
  return std::move(ReduceMipLevels(bitmap)[static_cast<std::size_t>(level - 1)]);
}

} // namespace qlumpy
