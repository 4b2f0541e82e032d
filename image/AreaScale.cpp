#include "image/AreaScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace image {

namespace {

// The source pixels and weights that make one output pixel along one axis.
struct Taps {
  std::vector<int> first;     // per output pixel: the first source pixel used
  std::vector<int> count;     // per output pixel: how many source pixels follow
  std::vector<float> weights; // all output pixels' weights, one after the other
  std::vector<int> offset;    // per output pixel: where its weights start
};

Taps MakeTaps(double from, double to, int outputs, int sourceSize, double extent) {
  Taps taps;
  taps.first.resize(outputs);
  taps.count.resize(outputs);
  taps.offset.resize(outputs);
  const double step = (to - from) / outputs; // source pixels per output pixel
  for (int o = 0; o < outputs; ++o) {
    const double start = from + o * step;
    const double end = start + step;
    taps.offset[o] = static_cast<int>(taps.weights.size());
    // How much of this output pixel has content under it: the rest is transparent.
    const double covered = std::max(0.0, std::min(end, extent) - std::max(start, 0.0));
    if (covered <= 0) {
      taps.first[o] = 0;
      taps.count[o] = 0;
      continue;
    }
    if (step >= 1) {
      // Reduction: each source pixel weighs as much of it as the output pixel covers.
      const int lo = std::max(0, static_cast<int>(std::floor(start)));
      const int hi = std::min(sourceSize - 1, static_cast<int>(std::ceil(end)) - 1);
      taps.first[o] = lo;
      for (int i = lo; i <= hi; ++i) {
        const double overlap =
            std::min(end, std::min(i + 1.0, extent)) - std::max(start, static_cast<double>(i));
        taps.weights.push_back(static_cast<float>(std::max(0.0, overlap) / step));
      }
      taps.count[o] = hi - lo + 1;
    } else {
      // Enlargement: between the two source pixels nearest the output pixel's centre, each
      // clamped to the content, scaled by the share of the output pixel that has content.
      // Source pixel i has its centre at i here.
      const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(extent)) - 1);
      const double centre = std::clamp(start + step / 2 - 0.5, 0.0, static_cast<double>(last));
      const int lo = std::min(static_cast<int>(std::floor(centre)), last);
      const int hi = std::min(lo + 1, last);
      const double f = centre - lo;
      const double share = covered / step;
      taps.first[o] = lo;
      taps.weights.push_back(static_cast<float>((hi == lo ? 1.0 : 1.0 - f) * share));
      if (hi != lo) taps.weights.push_back(static_cast<float>(f * share));
      taps.count[o] = hi - lo + 1;
    }
  }
  return taps;
}

inline std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

} // namespace

QImage Resample(const QImage& picture, QRectF from, int width, int height, QSizeF extent) {
  const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (extent.isEmpty()) extent = source.size();
  QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
  if (result.isNull()) return result;
  result.fill(0);
  if (source.isNull() || from.isEmpty()) return result;

  const Taps across = MakeTaps(from.left(), from.right(), width, source.width(), extent.width());
  const Taps down = MakeTaps(from.top(), from.bottom(), height, source.height(), extent.height());

  // The source rows any output row needs; only those are resampled across.
  int rowLo = source.height(), rowHi = -1;
  for (int o = 0; o < height; ++o) {
    if (down.count[o] == 0) continue;
    rowLo = std::min(rowLo, down.first[o]);
    rowHi = std::max(rowHi, down.first[o] + down.count[o] - 1);
  }
  if (rowHi < rowLo) return result;

  // Across first, into floats for every needed row; then down.
  const int rows = rowHi - rowLo + 1;
  std::vector<float> across4(static_cast<std::size_t>(rows) * width * 4);
  for (int r = 0; r < rows; ++r) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(source.constScanLine(rowLo + r));
    float* out = &across4[static_cast<std::size_t>(r) * width * 4];
    for (int o = 0; o < width; ++o, out += 4) {
      float a = 0, red = 0, g = 0, b = 0;
      const float* w = &across.weights[across.offset[o]];
      const std::uint32_t* p = line + across.first[o];
      for (int k = 0; k < across.count[o]; ++k) {
        const std::uint32_t px = p[k];
        a += w[k] * static_cast<float>(px >> 24);
        red += w[k] * static_cast<float>((px >> 16) & 0xFF);
        g += w[k] * static_cast<float>((px >> 8) & 0xFF);
        b += w[k] * static_cast<float>(px & 0xFF);
      }
      out[0] = a;
      out[1] = red;
      out[2] = g;
      out[3] = b;
    }
  }

  std::vector<float> sum(static_cast<std::size_t>(width) * 4);
  for (int o = 0; o < height; ++o) {
    if (down.count[o] == 0) continue;
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (int k = 0; k < down.count[o]; ++k) {
      const float w = down.weights[down.offset[o] + k];
      const float* in = &across4[static_cast<std::size_t>(down.first[o] + k - rowLo) * width * 4];
      for (int i = 0; i < width * 4; ++i)
        sum[i] += w * in[i];
    }
    auto* line = reinterpret_cast<std::uint32_t*>(result.scanLine(o));
    for (int x = 0; x < width; ++x) {
      const std::uint8_t a = ToByte(sum[x * 4]);
      // Rounding may lift a colour a hair above its alpha, which premultiplied form forbids.
      const std::uint8_t r = std::min(a, ToByte(sum[x * 4 + 1]));
      const std::uint8_t g = std::min(a, ToByte(sum[x * 4 + 2]));
      const std::uint8_t b = std::min(a, ToByte(sum[x * 4 + 3]));
      line[x] = static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
                static_cast<std::uint32_t>(g) << 8 | b;
    }
  }
  return result;
}

QImage Halve(const QImage& picture) {
  const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = source.width(), h = source.height();
  const int hw = (w + 1) / 2, hh = (h + 1) / 2;
  QImage result(hw, hh, QImage::Format_ARGB32_Premultiplied);
  if (result.isNull()) return result;
  for (int y = 0; y < hh; ++y) {
    const auto* top = reinterpret_cast<const std::uint32_t*>(source.constScanLine(2 * y));
    const auto* bottom =
        2 * y + 1 < h ? reinterpret_cast<const std::uint32_t*>(source.constScanLine(2 * y + 1))
                      : nullptr;
    auto* out = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
    const int pairs = bottom ? w / 2 : 0;
    // Whole blocks: the four pixels' channels summed two at a time in the spare bits of one
    // word (each sum needs 10 bits), then rounded and divided by four.
    for (int x = 0; x < pairs; ++x) {
      const std::uint32_t p[4] = {top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]};
      std::uint32_t rb = 0x00020002, ag = 0x00020002;
      for (const std::uint32_t v : p) {
        rb += v & 0x00FF00FF;
        ag += (v >> 8) & 0x00FF00FF;
      }
      out[x] = ((rb >> 2) & 0x00FF00FF) | (((ag >> 2) & 0x00FF00FF) << 8);
    }
    // Blocks cut by the last odd column or row: the average of what they hold.
    for (int x = pairs; x < hw; ++x) {
      std::uint32_t sums[4] = {0, 0, 0, 0};
      int n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        const std::uint32_t* line = dy == 0 ? top : bottom;
        if (!line) continue;
        for (int dx = 0; dx < 2 && 2 * x + dx < w; ++dx, ++n)
          for (int c = 0; c < 4; ++c)
            sums[c] += (line[2 * x + dx] >> (8 * c)) & 0xFF;
      }
      std::uint32_t v = 0;
      for (int c = 0; c < 4; ++c)
        v |= ((sums[c] + n / 2) / n) << (8 * c);
      out[x] = v;
    }
  }
  return result;
}

} // namespace image
