#include "wad/Bitmap8.h"

#include "wad/LittleEndian.h"

#include <algorithm>
#include <cstddef>

namespace wad {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionRle8 = 1;

Bitmap8Result Fail(std::string message) {
  return Bitmap8Result{std::nullopt, std::move(message)};
}

bool IsKnownInfoHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The sides named, as everywhere the player reads a size but the info line, which gives the
// height first.
std::string SizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " wide x " + std::to_string(height) + " high";
}

// Decodes RLE8 into `pixels`, which is laid out as stored (bottom row first).
// Returns an empty string on success, otherwise the reason.
std::string DecodeRle8(std::span<const std::uint8_t> data, std::uint32_t width,
                       std::uint32_t height, std::vector<std::uint8_t>& pixels) {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  std::size_t at = 0;
  const auto outside = [&](std::uint64_t count) { return y >= height || x + count > width; };
  const std::string outsideMessage = "the RLE8 data writes outside the image";
  const std::string movedOutMessage = "the RLE8 data moves outside the image";
  while (true) {
    if (data.size() - at < 2) return "the RLE8 data is truncated (no end-of-bitmap mark)";
    const std::uint8_t count = data[at];
    const std::uint8_t value = data[at + 1];
    at += 2;
    if (count > 0) { // encoded run: `count` copies of `value`
      if (outside(count)) return outsideMessage;
      std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * width + x), count, value);
      x += count;
    } else if (value == 0) { // end of line; the last one may step just past the top row
      if (y >= height) return movedOutMessage;
      x = 0;
      ++y;
    } else if (value == 1) { // end of bitmap
      return {};
    } else if (value == 2) { // delta: skip right and up, leaving the skipped pixels at 0
      if (data.size() - at < 2) return "the RLE8 data is truncated";
      x += data[at];
      y += data[at + 1];
      at += 2;
      // Landing on the right edge is fine (a line mark may follow), anywhere beyond is not.
      if (x > width || y >= height) return movedOutMessage;
    } else { // absolute run: `value` literal indexes, padded to an even byte count
      const std::size_t stored = value + (value & 1u);
      if (data.size() - at < stored) return "the RLE8 data is truncated";
      if (outside(value)) return outsideMessage;
      std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), value,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y * width + x));
      x += value;
      at += stored;
    }
  }
}

} // namespace

Bitmap8Result DecodeBitmap8(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return Fail("not a bitmap file");
  if (bytes.size() < kFileHeaderSize + 4) return Fail("the bitmap header is truncated");
  const std::uint32_t dataOffset = Read32(bytes, 10);
  const std::uint32_t headerSize = Read32(bytes, 14);
  const bool core = headerSize == kCoreHeaderSize;
  if (!core && !IsKnownInfoHeaderSize(headerSize))
    return Fail("unsupported bitmap header size " + std::to_string(headerSize));
  if (bytes.size() < kFileHeaderSize + headerSize) return Fail("the bitmap header is truncated");

  std::int64_t width = 0;
  std::int64_t height = 0; // as stored: negative means rows run top to bottom
  std::uint16_t planes = 0;
  std::uint16_t bits = 0;
  std::uint32_t compression = kCompressionNone;
  std::uint32_t colorsUsed = 0;
  if (core) {
    width = Read16(bytes, 18);
    height = Read16(bytes, 20);
    planes = Read16(bytes, 22);
    bits = Read16(bytes, 24);
  } else {
    width = static_cast<std::int32_t>(Read32(bytes, 18));
    height = static_cast<std::int32_t>(Read32(bytes, 22));
    planes = Read16(bytes, 26);
    bits = Read16(bytes, 28);
    compression = Read32(bytes, 30);
    colorsUsed = Read32(bytes, 46);
  }

  if (planes != 1)
    return Fail("the bitmap has " + std::to_string(planes) + " colour planes instead of 1");
  if (bits != 8)
    return Fail("the bitmap is " + std::to_string(bits) + "-bit; sprays must be 8-bit");
  const bool topDown = height < 0;
  const std::int64_t rows = topDown ? -height : height;
  if (width <= 0 || rows == 0)
    return Fail("the bitmap is " + SizeText(width, rows) + "; width and height must be at least 1");
  if (compression != kCompressionNone && compression != kCompressionRle8)
    return Fail("bitmap compression " + std::to_string(compression) +
                " is not supported (only uncompressed and RLE8)");
  // The format has no top-down RLE8: the row order of its line marks is fixed.
  if (topDown && compression == kCompressionRle8)
    return Fail("a top-down bitmap cannot be RLE8 compressed");

  // Palette: 3-byte entries after a core header (as many as fit before the pixels, at most
  // 256), otherwise 4-byte entries counted by the colours-used field.
  const std::size_t paletteStart = kFileHeaderSize + headerSize;
  const std::size_t entrySize = core ? 3 : 4;
  std::uint64_t paletteCount = 0;
  if (core) {
    if (dataOffset < paletteStart) return Fail("the bitmap's pixel data overlaps its header");
    paletteCount = std::min<std::uint64_t>(256, (dataOffset - paletteStart) / entrySize);
  } else {
    if (colorsUsed > 256)
      return Fail("the bitmap claims " + std::to_string(colorsUsed) +
                  " palette colours; an 8-bit bitmap has at most 256");
    paletteCount = colorsUsed == 0 ? 256 : colorsUsed;
  }
  if (bytes.size() - paletteStart < paletteCount * entrySize)
    return Fail("the bitmap palette is truncated");
  if (dataOffset < paletteStart || dataOffset > bytes.size())
    return Fail("the bitmap's pixel data offset is invalid");
  // Reading such a palette would take pixel bytes for colours.
  if (dataOffset - paletteStart < paletteCount * entrySize)
    return Fail("the bitmap palette runs into its pixel data");

  const auto w = static_cast<std::uint64_t>(width);
  const auto h = static_cast<std::uint64_t>(rows);
  const std::span<const std::uint8_t> data = bytes.subspan(dataOffset);
  // Check the header against the file before allocating anything it asks for.
  if (compression == kCompressionNone) {
    const std::uint64_t stride = (w + 3) / 4 * 4;
    if (stride * h > data.size()) return Fail("the bitmap's pixel data is truncated");
  } else {
    // A full RLE8 image needs at least 2 bytes per 255 pixels; a header claiming far more
    // pixels than that cannot describe this file.
    if (w * h > data.size() / 2 * 255) return Fail("the bitmap's pixel data is truncated");
  }
  if (w > kMaxBitmapSide || h > kMaxBitmapSide)
    return Fail("the bitmap is " + SizeText(width, rows) + "; at most " +
                SizeText(kMaxBitmapSide, kMaxBitmapSide) + " is supported");

  Bitmap8 bitmap;
  bitmap.width = static_cast<std::uint32_t>(w);
  bitmap.height = static_cast<std::uint32_t>(h);
  for (std::size_t i = 0; i < paletteCount; ++i) {
    const std::size_t at = paletteStart + i * entrySize;
    bitmap.palette[i] = {bytes[at + 2], bytes[at + 1], bytes[at]}; // stored blue, green, red
  }
  if (paletteCount < 256) bitmap.palette[255] = {0, 0, 255};

  if (compression == kCompressionNone) {
    // Each stored row goes straight to its place from the top: the preview decodes every
    // bitmap the player selects with this, pictures of a million pixels among them, and a
    // second buffer to turn them over in would be written and read once more for nothing.
    const std::size_t stride = (w + 3) / 4 * 4;
    bitmap.pixels.resize(w * h);
    for (std::size_t row = 0; row < h; ++row)
      std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(row * stride), w,
                  bitmap.pixels.begin() +
                      static_cast<std::ptrdiff_t>((topDown ? row : h - 1 - row) * w));
    return Bitmap8Result{std::move(bitmap), {}};
  }

  std::vector<std::uint8_t> stored(w * h, 0); // rows in file order
  if (std::string error = DecodeRle8(data, bitmap.width, bitmap.height, stored); !error.empty())
    return Fail(std::move(error));
  // RLE8 is always stored bottom row first.
  bitmap.pixels.resize(w * h);
  for (std::size_t row = 0; row < h; ++row)
    std::copy_n(stored.begin() + static_cast<std::ptrdiff_t>((h - 1 - row) * w), w,
                bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row * w));
  return Bitmap8Result{std::move(bitmap), {}};
}

} // namespace wad
