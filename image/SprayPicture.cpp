// What a spray file holds, read without a window.
#include "image/SprayPicture.h"

#include "image/GameRefusalText.h"
#include "image/SprayColours.h"
#include "platform/Files.h"
#include "wad/Bitmap8.h"
#include "wad/GameSpray.h"
#include "wad/Wad.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <span>

namespace image {

namespace {

// A 16384 x 16384 picture at 8 bits is 256 MiB; no spray comes near that.
constexpr std::uintmax_t kMaxBitmapFileBytes = std::uintmax_t{256} << 20;

// Qt's decoder refuses the 52 and 56-byte info headers, which are the 40-byte header followed
// by the colour masks. Cut them down to 40 bytes, keeping the three colour masks where a
// bit-fields bitmap has them after a 40-byte header, and move the pixel offset to match.
void NarrowMaskHeader(QByteArray& bytes) {
  constexpr int kFileHeader = 14;
  constexpr int kInfoHeader = 40;
  constexpr int kRgbMasks = 12;
  constexpr std::uint32_t kBitFields = 3;
  constexpr std::uint32_t kAlphaBitFields = 6;
  if (bytes.size() < kFileHeader + kInfoHeader) return;
  auto get32 = [&bytes](int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  };
  auto put32 = [&bytes](int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const std::uint32_t headerSize = get32(kFileHeader);
  if (headerSize != 52 && headerSize != 56) return;
  const std::uint32_t compression = get32(kFileHeader + 16);
  const bool masks = compression == kBitFields || compression == kAlphaBitFields;
  const int keep = kInfoHeader + (masks ? kRgbMasks : 0);
  const int cut = static_cast<int>(headerSize) - keep;
  put32(kFileHeader, kInfoHeader);
  if (compression == kAlphaBitFields) put32(kFileHeader + 16, kBitFields);
  put32(10, get32(10) - static_cast<std::uint32_t>(cut));
  bytes.remove(kFileHeader + keep, cut);
}

bool IsTooLargeToShow(const std::optional<BitmapFacts>& facts) {
  return facts && static_cast<std::int64_t>(facts->width) * facts->height > kMaxPreviewPixels;
}

// Known by its header: the size and the marks, no picture.
SprayPicture TooLarge(const BitmapFacts& facts) {
  SprayPicture spray;
  spray.kind = SprayPicture::Kind::TooLarge;
  spray.facts = facts;
  spray.check = CheckSprayRules(facts.width, facts.height, facts.bitsPerPixel);
  return spray;
}

SprayPicture Failed(SprayPicture::Kind kind) {
  SprayPicture spray;
  spray.kind = kind;
  return spray;
}

} // namespace

std::int64_t CountTransparentPixels(const QImage& picture) {
  if (picture.format() != QImage::Format_Indexed8 || picture.colorCount() != 256) return 0;
  std::int64_t count = 0;
  const auto width = static_cast<std::size_t>(picture.width());
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* row = picture.constScanLine(y);
    // Sixteen byte-wide counters side by side, each taking at most 255 blocks before they are
    // added up: the compiler keeps them in one vector register. This runs on every selection,
    // over every pixel of pictures of a million.
    std::size_t x = 0;
    while (width - x >= 16) {
      std::uint8_t lanes[16] = {};
      const std::size_t blocks = std::min<std::size_t>((width - x) / 16, 255);
      for (std::size_t b = 0; b < blocks; ++b, x += 16)
        for (std::size_t k = 0; k < 16; ++k)
          lanes[k] = static_cast<std::uint8_t>(lanes[k] + (row[x + k] == 255 ? 1 : 0));
      for (const std::uint8_t lane : lanes)
        count += lane;
    }
    for (; x < width; ++x)
      count += row[x] == 255 ? 1 : 0;
  }
  return count;
}

namespace {

// The palette indexes and colours of a decoded 8-bit picture, as Qt shows them. Where the
// rows line up as Qt keeps them (a width that is a multiple of 4, as every spray's is), the
// picture takes the decoded indexes over instead of copying them.
QImage IndexedImage(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> pixels,
                    const wad::Palette& palette) {
  QList<QRgb> colours;
  colours.reserve(256);
  for (const wad::Rgb& rgb : palette)
    colours.push_back(qRgb(rgb[0], rgb[1], rgb[2]));
  const auto w = static_cast<int>(width);
  const auto h = static_cast<int>(height);
  QImage picture;
  if (width % 4 == 0 && pixels.size() == static_cast<std::size_t>(width) * height) {
    auto* owned = new std::vector<std::uint8_t>(std::move(pixels));
    picture = QImage(
        owned->data(), w, h, w, QImage::Format_Indexed8,
        [](void* held) { delete static_cast<std::vector<std::uint8_t>*>(held); }, owned);
  } else {
    picture = QImage(w, h, QImage::Format_Indexed8);
    if (picture.isNull()) return picture;
    for (std::uint32_t y = 0; y < height; ++y)
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                  picture.scanLine(static_cast<int>(y)));
  }
  picture.setColorTable(colours);
  return picture;
}

// The picture takes the colour table the game draws its palette with; the counts follow.
void DrawAsTheGame(SprayPicture& spray, bool oneColourLump) {
  spray.fullPalette =
      spray.picture.format() == QImage::Format_Indexed8 && spray.picture.colorCount() == 256;
  if (!spray.fullPalette) {
    spray.transparentPixels = CountTransparentPixels(spray.picture);
    return;
  }
  const QList<QRgb> palette = spray.picture.colorTable();
  spray.oneColour = DrawnInOneColour(palette, oneColourLump);
  spray.looksLikeColourPicture =
      spray.kind == SprayPicture::Kind::Bitmap && LooksLikeColourPicture(palette);
  spray.transparentPixels = spray.oneColour ? 0 : CountTransparentPixels(spray.picture);
  spray.picture.setColorTable(GameDrawnColours(palette, spray.oneColour));
}

} // namespace

std::optional<SprayPicture> DecodeBitmap(std::string fileBytes) {
  const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(fileBytes.data()),
                                           fileBytes.size());
  const auto facts = ReadBitmapHeader(view);
  if (!facts) return std::nullopt;
  if (facts->bitsPerPixel == 8) {
    // An 8-bit bitmap is read by the very decoder qlumpy compiles it with: what the preview
    // shows as a spray the tool compiles, and a file cut short or inconsistent is refused by
    // both instead of shown with memory the file never filled.
    wad::Bitmap8Result decoded = wad::DecodeBitmap8(view);
    if (!decoded.bitmap) return std::nullopt;
    SprayPicture spray;
    spray.kind = SprayPicture::Kind::Bitmap;
    spray.facts = *facts;
    spray.check = CheckSprayRules(facts->width, facts->height, facts->bitsPerPixel);
    spray.picture = IndexedImage(decoded.bitmap->width, decoded.bitmap->height,
                                 std::move(decoded.bitmap->pixels), decoded.bitmap->palette);
    if (spray.picture.isNull()) return std::nullopt;
    DrawAsTheGame(spray, false);
    return spray;
  }
  // Qt widens 1-bit and 4-bit pixels when it decodes, so the stored depth comes from the
  // header; the pixels of the other depths, which no spray has, come from Qt.
  QByteArray bytes(fileBytes.data(), static_cast<qsizetype>(fileBytes.size()));
  fileBytes.clear();
  NarrowMaskHeader(bytes);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  QImage pixels = reader.read();
  if (pixels.isNull() || pixels.width() != facts->width || pixels.height() != facts->height)
    return std::nullopt;
  SprayPicture spray;
  spray.kind = SprayPicture::Kind::Bitmap;
  spray.facts = *facts;
  spray.check = CheckSprayRules(facts->width, facts->height, facts->bitsPerPixel);
  spray.picture = std::move(pixels);
  DrawAsTheGame(spray, false);
  return spray;
}

std::optional<SprayPicture> DecodeWad(const std::string& bytes) {
  const wad::WadResult read = wad::ReadWad(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!read.lumps) return std::nullopt;
  for (const wad::WadLump& lump : *read.lumps) {
    if (!wad::IsTextureLumpType(lump.type) || !lump.miptex) continue;
    const wad::Miptex& texture = *lump.miptex;
    // The reader has checked every size against the lump; a texture this large is no spray's
    // and would not be drawn anyway.
    if (texture.width == 0 || texture.height == 0 || texture.width > 16384 ||
        texture.height > 16384)
      return std::nullopt;
    const auto width = static_cast<int>(texture.width);
    const auto height = static_cast<int>(texture.height);
    QImage picture =
        IndexedImage(texture.width, texture.height, texture.levels[0], texture.palette);
    if (picture.isNull()) return std::nullopt;
    SprayPicture spray;
    spray.kind = SprayPicture::Kind::Wad;
    spray.facts = {.width = width, .height = height, .bitsPerPixel = 8};
    spray.check = CheckSprayRules(width, height, 8);
    spray.picture = std::move(picture);
    DrawAsTheGame(spray, lump.type == wad::kLumpTypeOneColour);
    return spray;
  }
  return std::nullopt; // a WAD without a texture is no spray
}

SprayPicture ExamineSpray(const std::string& path, const std::string& name) {
  if (image::IsWadSprayName(name)) {
    const platform::ReadResult file = platform::ReadRegularFile(path, kMaxBitmapFileBytes);
    if (file.error == std::errc::no_such_file_or_directory)
      return Failed(SprayPicture::Kind::NotFound);
    if (file.error) return Failed(SprayPicture::Kind::BadFormat);
    std::optional<SprayPicture> decoded = DecodeWad(file.bytes);
    SprayPicture spray = decoded ? std::move(*decoded) : Failed(SprayPicture::Kind::BadFormat);
    spray.gameRefusal = GameRefusalText(wad::CheckGameSpray(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size())));
    return spray;
  }

  // A spray is small: it is read whole at once, and its header decides the rest. A larger
  // file is first known by its header alone, so that a picture too large to show is never read
  // further: its size and the rules it breaks still tell the player what to do with it. Only a
  // plain file is read: a pipe named like a bitmap would wait for a writer for ever.
  constexpr std::uintmax_t kReadAtOnce = std::uintmax_t{4} << 20;
  platform::ReadResult file = platform::ReadRegularFile(path, kReadAtOnce);
  if (file.error == std::errc::file_too_large) {
    const platform::ReadResult head = platform::ReadFileStart(path, 14 + 124);
    if (!head.error) {
      const auto facts = ReadBitmapHeader(std::span<const std::uint8_t>(
          reinterpret_cast<const std::uint8_t*>(head.bytes.data()), head.bytes.size()));
      if (IsTooLargeToShow(facts)) return TooLarge(*facts);
    }
    file = platform::ReadRegularFile(path, kMaxBitmapFileBytes);
  }
  if (file.error == std::errc::no_such_file_or_directory)
    return Failed(SprayPicture::Kind::NotFound);
  if (file.error) return Failed(SprayPicture::Kind::BadFormat);
  // A small file may still claim a picture too large to show: its header says so.
  const auto facts = ReadBitmapHeader(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()));
  if (IsTooLargeToShow(facts)) return TooLarge(*facts);
  std::optional<SprayPicture> decoded = DecodeBitmap(std::move(file.bytes));
  return decoded ? std::move(*decoded) : Failed(SprayPicture::Kind::BadFormat);
}

} // namespace image
