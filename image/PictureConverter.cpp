#include "image/PictureConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "image/AreaScale.h"
#include "image/PictureDecoder.h"
#include "image/SprayQuantiser.h"

namespace image {

namespace {

constexpr int kMaxSpraySide = 4096;

// A premultiplied pixel's own colour.
Rgb Unpremultiplied(std::uint32_t px) {
  const std::uint32_t a = px >> 24;
  if (a == 0) return {0, 0, 0};
  auto channel = [&](int shift) {
    return static_cast<std::uint8_t>(
        std::min<std::uint32_t>(255, (((px >> shift) & 0xFF) * 255 + a / 2) / a));
  };
  return {channel(16), channel(8), channel(0)};
}

bool Agree(const Rgb& x, const Rgb& y) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(x[c] - y[c]) > kBackgroundTolerance) return false;
  return true;
}

std::optional<Rgb> CornerColour(const QImage& picture) {
  if (picture.isNull()) return std::nullopt;
  const int r = picture.width() - 1, b = picture.height() - 1;
  const QPoint corners[4] = {{0, 0}, {r, 0}, {0, b}, {r, b}};
  std::vector<Rgb> colours;
  for (const QPoint& p : corners) {
    const auto px = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(p.y()))[p.x()];
    if ((px >> 24) < 128) return std::nullopt; // already see-through there
    colours.push_back(Unpremultiplied(px));
  }
  for (const Rgb& x : colours)
    for (const Rgb& y : colours)
      if (!Agree(x, y)) return std::nullopt;
  Rgb mean{};
  for (int c = 0; c < 3; ++c) {
    int sum = 0;
    for (const Rgb& x : colours)
      sum += x[c];
    mean[c] = static_cast<std::uint8_t>((sum + 2) / 4);
  }
  return mean;
}

// Clears to see-through every pixel of the background colour that can be reached from the
// spray's edge through pixels of that colour or see-through ones: a white background goes, a
// white spot inside the picture stays.
void ClearBackground(std::vector<Rgb>& colours, std::vector<bool>& clear, int width, int height,
                     const Rgb& background) {
  const auto index = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
  std::vector<bool> seen(clear.size());
  std::vector<std::size_t> todo;
  const auto visit = [&](int x, int y) {
    const std::size_t i = index(x, y);
    if (seen[i] || !(clear[i] || Agree(colours[i], background))) return;
    seen[i] = true;
    todo.push_back(i);
  };
  for (int x = 0; x < width; ++x) {
    visit(x, 0);
    visit(x, height - 1);
  }
  for (int y = 0; y < height; ++y) {
    visit(0, y);
    visit(width - 1, y);
  }
  while (!todo.empty()) {
    const std::size_t i = todo.back();
    todo.pop_back();
    clear[i] = true;
    const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
    if (x > 0) visit(x - 1, y);
    if (x + 1 < width) visit(x + 1, y);
    if (y > 0) visit(x, y - 1);
    if (y + 1 < height) visit(x, y + 1);
  }
}

} // namespace

PictureConverter::PictureConverter(QImage picture) {
  if (picture.format() != QImage::Format_ARGB32_Premultiplied)
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
  m_background = CornerColour(picture);
  // Room for every level a picture can have, so a reference to one stays good while the
  // next is made.
  m_levels.reserve(32);
  m_levels.push_back(std::move(picture));
}

const QImage& PictureConverter::Level(int level) const {
  while (static_cast<int>(m_levels.size()) <= level)
    m_levels.push_back(Halve(m_levels.back()));
  return m_levels[level];
}

QImage PictureConverter::Prepare(const SprayOptions& options) const {
  const int w = options.size.width, h = options.size.height;
  const QImage& picture = m_levels.front();
  if (w <= 0 || h <= 0 || w >= kMaxSpraySide || h >= kMaxSpraySide || picture.isNull()) return {};

  // Where the spray's pixels fall on the picture, in the picture's pixels.
  const double pw = picture.width(), ph = picture.height();
  const double scale =
      options.fit == Fit::Fill ? std::max(w / pw, h / ph) : std::min(w / pw, h / ph);
  const double fromW = w / scale, fromH = h / scale;
  QRectF from((pw - fromW) / 2, (ph - fromH) / 2, fromW, fromH);

  // Work on the smallest halved copy that still has at least four of its pixels across each
  // spray pixel: averaging that copy's pixels comes to nearly the same as averaging the
  // picture's, at a fraction of the work.
  int level = 0;
  while (fromW / (1 << (level + 1)) >= 4.0 * w && fromH / (1 << (level + 1)) >= 4.0 * h &&
         picture.width() >> (level + 1) >= 1 && picture.height() >> (level + 1) >= 1)
    ++level;
  const double f = 1 << level;
  const QImage& source = Level(level);
  const QImage scaled = Resample(source, QRectF(from.x() / f, from.y() / f, fromW / f, fromH / f),
                                 w, h, QSizeF(pw / f, ph / f));
  if (scaled.isNull()) return {};

  const std::size_t count = static_cast<std::size_t>(w) * h;
  std::vector<Rgb> colours(count);
  std::vector<bool> clear(count);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(scaled.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      clear[i] = (line[x] >> 24) < 128;
      colours[i] = Unpremultiplied(line[x]);
    }
  }
  if (options.transparentBackground && m_background)
    ClearBackground(colours, clear, w, h, *m_background);

  QImage result(w, h, QImage::Format_ARGB32);
  if (result.isNull()) return {};
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      const Rgb& c = colours[i];
      line[x] = clear[i] ? 0u
                         : 0xFF000000u | static_cast<std::uint32_t>(c[0]) << 16 |
                               static_cast<std::uint32_t>(c[1]) << 8 | c[2];
    }
  }
  return result;
}

std::optional<SprayBitmap> PictureConverter::Convert(const SprayOptions& options) const {
  const QImage prepared = Prepare(options);
  if (prepared.isNull()) return std::nullopt;
  return QuantiseSpray(prepared, options.dither, options.effort);
}

ConversionResult ConvertPictureFile(const std::string& path, SprayOptions options) {
  DecodedPicture decoded = DecodePicture(path);
  if (decoded.image.isNull()) return {.bitmap = std::nullopt, .error = decoded.error};
  const PictureConverter converter(std::move(decoded.image));
  if (options.size.width <= 0 || options.size.height <= 0)
    options.size = DefaultSize(converter.Width(), converter.Height());
  std::optional<SprayBitmap> bitmap = converter.Convert(options);
  if (!bitmap)
    return {.bitmap = std::nullopt,
            .error = "Cannot convert \"" + path + "\": there is not enough memory."};
  return {.bitmap = std::move(bitmap), .error = {}};
}

} // namespace image
