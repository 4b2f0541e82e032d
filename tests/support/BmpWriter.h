// Writes small Windows bitmap files for tests, in every header variant the program reads.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

using Rgb = std::array<std::uint8_t, 3>;

struct BmpSpec {
  std::int32_t width = 16;
  std::int32_t height = 16;
  std::uint16_t bits = 8;        // 1, 4, 8, 24 or 32
  std::uint32_t headerSize = 40; // 12 (core), 40, 52, 56, 108 or 124
  bool topDown = false;          // stored with a negative height
  bool rle8 = false;             // only with bits == 8 and an info header
  std::vector<Rgb> palette;      // empty: a grey ramp of 2^bits entries (up to 256)
  // One value per pixel, rows from top to bottom: a palette index for 1, 4 and 8 bits,
  // 0xRRGGBB for 24 and 32 bits. Empty: pixel (x, y) = (x + y) modulo the palette size.
  std::vector<std::uint32_t> pixels;
};

// A spec of the default palette and pixels. BmpSpec's trailing vectors would have to be spelt
// out in designated initialisers.
inline BmpSpec Bmp(std::int32_t width, std::int32_t height, std::uint16_t bits,
                   std::uint32_t headerSize = 40, bool topDown = false, bool rle8 = false) {
  BmpSpec bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.bits = bits;
  bmp.headerSize = headerSize;
  bmp.topDown = topDown;
  bmp.rle8 = rle8;
  return bmp;
}

namespace detail {
inline void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
} // namespace detail

// The palette a spec gets when it names none.
inline std::vector<Rgb> DefaultPalette(std::uint16_t bits) {
  std::vector<Rgb> palette;
  if (bits > 8) return palette;
  const int count = 1 << bits;
  for (int i = 0; i < count; ++i) {
    const auto g = static_cast<std::uint8_t>(count == 1 ? 0 : i * 255 / (count - 1));
    palette.push_back({g, static_cast<std::uint8_t>(255 - g), static_cast<std::uint8_t>(i & 0xFF)});
  }
  return palette;
}

// Pixel value that a BmpSpec gives at (x, y), y counted from the top.
inline std::uint32_t PixelAt(const BmpSpec& spec, std::int32_t x, std::int32_t y) {
  if (!spec.pixels.empty()) return spec.pixels.at(static_cast<std::size_t>(y) * spec.width + x);
  if (spec.bits > 8)
    return static_cast<std::uint32_t>((x * 7) << 16 | (y * 5) << 8 | ((x + y) & 0xFF));
  const auto palette = spec.palette.empty() ? DefaultPalette(spec.bits) : spec.palette;
  return static_cast<std::uint32_t>((x + y) % static_cast<std::int32_t>(palette.size()));
}

inline std::vector<std::uint8_t> EncodeRow(const BmpSpec& spec, std::int32_t y) {
  std::vector<std::uint8_t> row;
  if (spec.bits >= 8) {
    for (std::int32_t x = 0; x < spec.width; ++x) {
      const std::uint32_t p = PixelAt(spec, x, y);
      if (spec.bits == 8) {
        row.push_back(static_cast<std::uint8_t>(p));
      } else {
        row.push_back(static_cast<std::uint8_t>(p & 0xFF));         // blue
        row.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFF));  // green
        row.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFF)); // red
        if (spec.bits == 32) row.push_back(0);
      }
    }
  } else {
    const int perByte = 8 / spec.bits;
    for (std::int32_t x = 0; x < spec.width; x += perByte) {
      std::uint8_t byte = 0;
      for (int k = 0; k < perByte && x + k < spec.width; ++k)
        byte |= static_cast<std::uint8_t>(PixelAt(spec, x + k, y) << (8 - spec.bits * (k + 1)));
      row.push_back(byte);
    }
  }
  while (row.size() % 4 != 0)
    row.push_back(0);
  return row;
}

// RLE8: each row as runs of at most 255 equal pixels, then an end-of-line mark; an
// end-of-bitmap mark closes the data.
inline std::vector<std::uint8_t> EncodeRle8(const BmpSpec& spec) {
  std::vector<std::uint8_t> data;
  for (std::int32_t stored = 0; stored < spec.height; ++stored) {
    const std::int32_t y = spec.topDown ? stored : spec.height - 1 - stored;
    std::int32_t x = 0;
    while (x < spec.width) {
      const auto value = static_cast<std::uint8_t>(PixelAt(spec, x, y));
      std::int32_t run = 1;
      while (x + run < spec.width && run < 255 && PixelAt(spec, x + run, y) == value)
        ++run;
      data.push_back(static_cast<std::uint8_t>(run));
      data.push_back(value);
      x += run;
    }
    data.push_back(0);
    data.push_back(0);
  }
  data.push_back(0);
  data.push_back(1);
  return data;
}

inline std::vector<std::uint8_t> MakeBmp(const BmpSpec& spec) {
  using detail::Put16;
  using detail::Put32;
  const bool core = spec.headerSize == 12;
  const auto palette = spec.palette.empty() ? DefaultPalette(spec.bits) : spec.palette;
  std::vector<std::uint8_t> pixelData;
  if (spec.rle8) {
    pixelData = EncodeRle8(spec);
  } else {
    for (std::int32_t stored = 0; stored < spec.height; ++stored) {
      const std::int32_t y = spec.topDown ? stored : spec.height - 1 - stored;
      const auto row = EncodeRow(spec, y);
      pixelData.insert(pixelData.end(), row.begin(), row.end());
    }
  }
  const std::uint32_t paletteBytes = static_cast<std::uint32_t>(palette.size()) * (core ? 3 : 4);
  const std::uint32_t offset = 14 + spec.headerSize + paletteBytes;

  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + static_cast<std::uint32_t>(pixelData.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, spec.headerSize);
  if (core) {
    Put16(out, static_cast<std::uint16_t>(spec.width));
    Put16(out, static_cast<std::uint16_t>(spec.height));
    Put16(out, 1);
    Put16(out, spec.bits);
  } else {
    Put32(out, static_cast<std::uint32_t>(spec.width));
    Put32(out, static_cast<std::uint32_t>(spec.topDown ? -spec.height : spec.height));
    Put16(out, 1);
    Put16(out, spec.bits);
    Put32(out, spec.rle8 ? 1u : 0u);                          // compression
    Put32(out, static_cast<std::uint32_t>(pixelData.size())); // image size
    Put32(out, 2835);                                         // 72 dpi
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(spec.bits <= 8 ? palette.size() : 0));
    Put32(out, 0);
    while (out.size() < 14 + spec.headerSize)
      out.push_back(0); // masks, colour space
  }
  for (const Rgb& c : palette) {
    out.push_back(c[2]);
    out.push_back(c[1]);
    out.push_back(c[0]);
    if (!core) out.push_back(0);
  }
  out.insert(out.end(), pixelData.begin(), pixelData.end());
  return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

inline void WriteBmp(const std::filesystem::path& path, const BmpSpec& spec) {
  WriteBytes(path, MakeBmp(spec));
}

} // namespace testsupport
