#include "image/SprayQuantiser.h"

#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

// Debian builds libimagequant with OpenMP. Its worker threads wait for work by spinning, which
// on a spray's few thousand pixels costs far more than the work itself (a tenth of a second of
// every core on a 15-core machine), so the quantiser runs in the calling thread alone. The
// symbol is weak: a build of the library without OpenMP leaves it null.
#if defined(__GNUC__) && defined(__linux__)
// NOLINTNEXTLINE(readability-identifier-naming): the OpenMP runtime's own name
extern "C" void omp_set_num_threads(int) __attribute__((weak));
#endif

namespace image {

namespace {

void UseOneThread() {
#if defined(__GNUC__) && defined(__linux__)
  if (omp_set_num_threads) omp_set_num_threads(1);
#endif
}

struct AttrDeleter {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct ImageDeleter {
  void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultDeleter {
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// The library's speed setting, 1 (most thorough) to 10 (fastest); above 8 it gains nothing.
int LibrarySpeed(Effort effort) {
  return effort == Effort::Best ? 1 : 8;
}

int NearestOpaque(const liq_color& c, const std::vector<Rgb>& colours) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
    const int dr = c.r - colours[i][0], dg = c.g - colours[i][1], db = c.b - colours[i][2];
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// Gives every opaque pixel an index of its own colour when there are at most 255 of them.
bool ExactColours(const std::vector<std::uint8_t>& rgba, const std::vector<bool>& transparent,
                  SprayBitmap& bitmap) {
  std::unordered_map<std::uint32_t, std::uint8_t> index;
  std::vector<std::uint8_t> indexes(transparent.size(), kTransparentIndex);
  std::array<Rgb, 255> palette{};
  for (std::size_t i = 0; i < transparent.size(); ++i) {
    if (transparent[i]) continue;
    const std::uint32_t key = static_cast<std::uint32_t>(rgba[i * 4]) << 16 |
                              static_cast<std::uint32_t>(rgba[i * 4 + 1]) << 8 | rgba[i * 4 + 2];
    auto found = index.find(key);
    if (found == index.end()) {
      if (index.size() == 255) return false;
      const auto next = static_cast<std::uint8_t>(index.size());
      palette[next] = {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]};
      found = index.emplace(key, next).first;
    }
    indexes[i] = found->second;
  }
  bitmap.indexes = std::move(indexes);
  std::copy(palette.begin(), palette.end(), bitmap.palette.begin());
  return true;
}

} // namespace

std::optional<SprayBitmap> QuantiseSpray(const QImage& picture, bool dither, Effort effort) {
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  const int width = argb.width(), height = argb.height();
  SprayBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.palette[kTransparentIndex] = kTransparentColour;
  const auto pixelCount = static_cast<std::size_t>(width) * height;
  bitmap.indexes.assign(pixelCount, kTransparentIndex);
  if (pixelCount == 0) return bitmap;

  // The library's input: see-through pixels all alike (so they take a single palette entry)
  // and every other pixel fully opaque.
  std::vector<std::uint8_t> rgba(pixelCount * 4);
  std::vector<bool> transparent(pixelCount);
  bool anyTransparent = false, anyOpaque = false;
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      const std::uint32_t px = line[x];
      std::uint8_t* out = &rgba[i * 4];
      if ((px >> 24) < 128) {
        transparent[i] = true;
        anyTransparent = true;
        continue; // stays (0, 0, 0, 0)
      }
      anyOpaque = true;
      out[0] = static_cast<std::uint8_t>(px >> 16);
      out[1] = static_cast<std::uint8_t>(px >> 8);
      out[2] = static_cast<std::uint8_t>(px);
      out[3] = 255;
    }
  }
  if (!anyOpaque) return bitmap;
  // A picture of few colours already (pixel art, a flat logo, a spray converted before) keeps
  // exactly them: nothing to choose and nothing to dither.
  if (ExactColours(rgba, transparent, bitmap)) return bitmap;

  UseOneThread();
  const std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
  if (!attr) return std::nullopt;
  liq_set_speed(attr.get(), LibrarySpeed(effort));
  const std::unique_ptr<liq_image, ImageDeleter> image(
      liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0));
  if (!image) return std::nullopt;

  // 255 opaque colours, plus the one entry the see-through pixels take. Should the library
  // still hand back more opaque colours than fit, it is asked again for one fewer.
  for (int maxColours = anyTransparent ? 256 : 255; maxColours >= 2; --maxColours) {
    if (liq_set_max_colors(attr.get(), maxColours) != LIQ_OK) return std::nullopt;
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return std::nullopt;
    const std::unique_ptr<liq_result, ResultDeleter> result(raw);
    liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f);

    std::vector<std::uint8_t> remapped(pixelCount);
    if (liq_write_remapped_image(result.get(), image.get(), remapped.data(), remapped.size()) !=
        LIQ_OK)
      return std::nullopt;
    const liq_palette* palette = liq_get_palette(result.get());

    // Opaque entries keep their order from index 0; the see-through entry has no index of its
    // own in the spray, since index 255 stands for it.
    std::vector<int> newIndex(palette->count, -1);
    std::vector<Rgb> opaque;
    for (unsigned i = 0; i < palette->count; ++i) {
      const liq_color& c = palette->entries[i];
      if (c.a < 128) continue;
      newIndex[i] = static_cast<int>(opaque.size());
      opaque.push_back({c.r, c.g, c.b});
    }
    if (opaque.size() > 255 || opaque.empty()) continue;

    for (std::size_t i = 0; i < pixelCount; ++i) {
      if (transparent[i]) continue; // already 255
      const std::uint8_t from = remapped[i];
      int to = static_cast<std::size_t>(from) < newIndex.size() ? newIndex[from] : -1;
      // An opaque pixel the library put on a see-through entry takes the nearest opaque one.
      if (to < 0) {
        const liq_color c{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], 255};
        to = NearestOpaque(c, opaque);
      }
      bitmap.indexes[i] = static_cast<std::uint8_t>(to);
    }
    for (std::size_t i = 0; i < opaque.size(); ++i)
      bitmap.palette[i] = opaque[i];
    return bitmap;
  }
  return std::nullopt;
}

} // namespace image
