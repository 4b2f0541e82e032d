// Pictures like the players' own sprays for the benchmarks.
#include "bench/NoisySpray.h"

#include "tests/support/BmpWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace bench {

namespace {

// A well-mixed 32-bit hash of a lattice point: the whole picture follows from the seed, the
// same on every machine and with every standard library.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ (seed + 1) * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

double Unit(std::uint32_t h) {
  return static_cast<double>(h) / 4294967296.0;
}

// Smoothly interpolated lattice noise in [0, 1).
double ValueNoise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx));
  const auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy));
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = Unit(Hash(ix, iy, seed)), b = Unit(Hash(ix + 1, iy, seed));
  const double c = Unit(Hash(ix, iy + 1, seed)), d = Unit(Hash(ix + 1, iy + 1, seed));
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Five octaves of value noise, the look of ImageMagick's plasma and of clouds in a photograph.
double Fractal(double x, double y, std::uint32_t seed) {
  double sum = 0, amplitude = 1, total = 0;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * ValueNoise(x, y, seed + static_cast<std::uint32_t>(octave) * 7919u);
    total += amplitude;
    x *= 2;
    y *= 2;
    amplitude /= 2;
  }
  return sum / total;
}

using Colour = std::array<double, 3>;

Colour SeedColour(std::uint32_t seed, std::uint32_t which) {
  return {20 + 215 * Unit(Hash(which, 1, seed)), 20 + 215 * Unit(Hash(which, 2, seed)),
          20 + 215 * Unit(Hash(which, 3, seed))};
}

// A colour map over [0, 1): five colours of the seed's, blended in turn, the way a plasma
// picture runs through its hues.
Colour Ramp(const Colour (&stops)[5], double t) {
  const double at = std::clamp(t, 0.0, 0.999) * 4;
  const auto k = static_cast<std::size_t>(at);
  const double f = at - static_cast<double>(k);
  Colour mixed;
  for (int c = 0; c < 3; ++c)
    mixed[c] = stops[k][c] * (1 - f) + stops[k + 1][c] * f;
  return mixed;
}

// Median cut: the box with the widest spread of one channel is split at its median until there
// are `count` boxes; each colour is its box's mean.
std::vector<Colour> MedianCut(std::vector<std::array<std::uint8_t, 3>> pixels, std::size_t count) {
  struct Box {
    std::size_t begin, end;
  };
  std::vector<Box> boxes{{0, pixels.size()}};
  const auto spread = [&](const Box& box, int& channel) {
    std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i)
      for (int c = 0; c < 3; ++c) {
        low[c] = std::min<int>(low[c], pixels[i][c]);
        high[c] = std::max<int>(high[c], pixels[i][c]);
      }
    channel = 0;
    for (int c = 1; c < 3; ++c)
      if (high[c] - low[c] > high[channel] - low[channel]) channel = c;
    return high[channel] - low[channel];
  };
  while (boxes.size() < count) {
    std::size_t widest = boxes.size();
    int widestSpread = 0, widestChannel = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].end - boxes[b].begin < 2) continue;
      int channel = 0;
      const int s = spread(boxes[b], channel);
      if (s > widestSpread) {
        widest = b;
        widestSpread = s;
        widestChannel = channel;
      }
    }
    if (widest == boxes.size()) break; // every box holds one colour
    const Box box = boxes[widest];
    const std::size_t middle = box.begin + (box.end - box.begin) / 2;
    std::nth_element(
        pixels.begin() + static_cast<std::ptrdiff_t>(box.begin),
        pixels.begin() + static_cast<std::ptrdiff_t>(middle),
        pixels.begin() + static_cast<std::ptrdiff_t>(box.end),
        [&](const auto& a, const auto& b) { return a[widestChannel] < b[widestChannel]; });
    boxes[widest] = {box.begin, middle};
    boxes.push_back({middle, box.end});
  }
  std::vector<Colour> palette;
  for (const Box& box : boxes) {
    Colour sum{0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i)
      for (int c = 0; c < 3; ++c)
        sum[c] += pixels[i][c];
    const auto n = static_cast<double>(box.end - box.begin);
    palette.push_back({std::round(sum[0] / n), std::round(sum[1] / n), std::round(sum[2] / n)});
  }
  while (palette.size() < count)
    palette.push_back({0, 0, 0});
  return palette;
}

} // namespace

void WriteNoisySpray(const std::string& path, int width, int height, std::uint32_t seed) {
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The features keep their size relative to the picture, as in a photograph scaled down.
  const double scale = 6.0 / std::max(width, height);
  const Colour corners[4] = {SeedColour(seed, 0), SeedColour(seed, 1), SeedColour(seed, 2),
                             SeedColour(seed, 3)};
  const Colour stops[5] = {SeedColour(seed, 4), SeedColour(seed, 5), SeedColour(seed, 6),
                           SeedColour(seed, 7), SeedColour(seed, 8)};
  std::vector<Colour> colours(size);
  std::vector<bool> inside(size);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double u = (x + 0.5) / width, v = (y + 0.5) / height;
      const double nx = x * scale, ny = y * scale;
      // The ragged oval the picture fills; the rest is the see-through background.
      const double dx = (u - 0.5) / 0.48, dy = (v - 0.5) / 0.46;
      const double edge = 1 + 0.35 * (Fractal(nx * 2, ny * 2, seed + 101) - 0.5);
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      inside[i] = dx * dx + dy * dy < edge;
      const double light = 0.6 + 0.8 * Fractal(nx, ny, seed + 11);
      const double highlight = std::exp(-8 * ((u - 0.35) * (u - 0.35) + (v - 0.3) * (v - 0.3)));
      // The noise stretched over its usual middle range, so the map reaches its end colours.
      const Colour plasma = Ramp(stops, 2.2 * (Fractal(nx * 0.8, ny * 0.8, seed + 17) - 0.5) + 0.5);
      for (int c = 0; c < 3; ++c) {
        const double gradient = 0.4 * ((corners[0][c] * (1 - u) + corners[1][c] * u) * (1 - v) +
                                       (corners[2][c] * (1 - u) + corners[3][c] * u) * v) +
                                0.6 * plasma[c];
        const double tint = 60 * (Fractal(nx * 1.5, ny * 1.5, seed + 23 + c * 31) - 0.5);
        const double grain =
            24 * (Unit(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                            seed * 3 + static_cast<std::uint32_t>(c))) -
                  0.5);
        colours[i][c] = std::clamp(gradient * light + tint + 60 * highlight + grain, 0.0, 255.0);
      }
    }
  }

  std::vector<std::array<std::uint8_t, 3>> shown;
  shown.reserve(size);
  for (std::size_t i = 0; i < size; ++i)
    if (inside[i])
      shown.push_back({static_cast<std::uint8_t>(colours[i][0]),
                       static_cast<std::uint8_t>(colours[i][1]),
                       static_cast<std::uint8_t>(colours[i][2])});
  const std::vector<Colour> palette = MedianCut(std::move(shown), 255);

  // Floyd-Steinberg over the picture, each pixel to its nearest colour; the background takes no
  // error and gives none.
  std::vector<std::uint32_t> pixels(size, 255);
  std::vector<Colour> error(size, Colour{0, 0, 0});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      if (!inside[i]) continue;
      Colour wanted;
      for (int c = 0; c < 3; ++c)
        wanted[c] = std::clamp(colours[i][c] + error[i][c], 0.0, 255.0);
      std::size_t best = 0;
      double bestDistance = std::numeric_limits<double>::max();
      for (std::size_t p = 0; p < palette.size(); ++p) {
        const double dr = wanted[0] - palette[p][0], dg = wanted[1] - palette[p][1],
                     db = wanted[2] - palette[p][2];
        const double distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
          bestDistance = distance;
          best = p;
        }
      }
      pixels[i] = static_cast<std::uint32_t>(best);
      const auto spread = [&](int ox, int oy, double weight) {
        const int tx = x + ox, ty = y + oy;
        if (tx < 0 || tx >= width || ty >= height) return;
        const std::size_t t = static_cast<std::size_t>(ty) * width + tx;
        if (!inside[t]) return;
        for (int c = 0; c < 3; ++c)
          error[t][c] += (wanted[c] - palette[best][c]) * weight;
      };
      spread(1, 0, 7.0 / 16);
      spread(-1, 1, 3.0 / 16);
      spread(0, 1, 5.0 / 16);
      spread(1, 1, 1.0 / 16);
    }
  }

  testsupport::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bits = 8;
  for (const Colour& colour : palette)
    spec.palette.push_back({static_cast<std::uint8_t>(colour[0]),
                            static_cast<std::uint8_t>(colour[1]),
                            static_cast<std::uint8_t>(colour[2])});
  spec.palette.push_back({0, 0, 255});
  spec.pixels = std::move(pixels);
  testsupport::WriteBmp(path, spec);
}

} // namespace bench
