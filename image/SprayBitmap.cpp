/*
 * Lays out a spray as an 8-bit Windows bitmap and writes it to disk. The encoder builds the whole
 * file in one string, appending headers, palette and rows in file order, so each field's offset
 * follows from the appends before it. The writer passes that string on in a single call.
 */
#include "image/SprayBitmap.h"

#include "platform/Files.h"
#include "platform/FreeFileName.h"

namespace image {

namespace {

// Low byte first, as the format wants, whatever the machine's own byte order; bits above the 16th
// are dropped.
void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteSize = 256 * 4;
constexpr std::uint32_t kPixelsPerMetre = 2835; // 72 dots per inch

} // namespace

std::string EncodeSprayBitmap(const SprayBitmap& bitmap) {
  const auto width = static_cast<std::uint32_t>(bitmap.width);
  const auto height = static_cast<std::uint32_t>(bitmap.height);
  // Rounds up to a multiple of 4: a width of 5 gives 8, a width of 8 stays 8.
  const std::uint32_t stride = (width + 3) & ~3u;
  const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;
  const std::uint32_t imageSize = stride * height;

  std::string out;
  out.reserve(pixelOffset + imageSize);
  out += "BM";
  Put32(out, pixelOffset + imageSize);
  Put32(out, 0); // reserved
  Put32(out, pixelOffset);

  Put32(out, kInfoHeaderSize);
  Put32(out, width);
  Put32(out, height); // positive: rows stored from the bottom up
  Put16(out, 1);      // planes
  Put16(out, 8);      // bits per pixel
  Put32(out, 0);      // uncompressed
  Put32(out, imageSize);
  Put32(out, kPixelsPerMetre);
  Put32(out, kPixelsPerMetre);
  Put32(out, 256); // colours used
  Put32(out, 0);   // all of them important

  // Entries are stored blue, green, red, then a zero byte.
  for (const Rgb& c : bitmap.palette) {
    out.push_back(static_cast<char>(c[2]));
    out.push_back(static_cast<char>(c[1]));
    out.push_back(static_cast<char>(c[0]));
    out.push_back(0);
  }
  for (std::uint32_t stored = 0; stored < height; ++stored) {
    // With 80 rows, the first one stored is row 79.
    const std::uint32_t y = height - 1 - stored;
    const auto* row = bitmap.indexes.data() + static_cast<std::size_t>(y) * width;
    out.append(reinterpret_cast<const char*>(row), width);
    out.append(stride - width, '\0');
  }
  return out;
}

std::error_code WriteSprayBitmap(const std::string& path, const SprayBitmap& bitmap,
                                 Existing existing) {
  // Tested before encoding, since the write below replaces whatever has the name.
  if (existing == Existing::Keep && platform::NameTaken(path))
    return std::make_error_code(std::errc::file_exists);
  return platform::WriteFileReplacing(path, EncodeSprayBitmap(bitmap));
}

} // namespace image
