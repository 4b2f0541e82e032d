// What a spray file holds, read without a window.
#include "image/SprayPicture.h"

#include "platform/Files.h"
#include "spraybuild/QlumpyScript.h"
#include "tools/qlumpy/Wad.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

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
    // Byte-wide sums over runs of 255 pixels, which the compiler keeps in vector registers:
    // this runs on every selection, over every pixel of pictures of a million.
    for (std::size_t x = 0; x < width;) {
      const std::size_t end = std::min(width, x + 255);
      std::uint8_t inRun = 0;
      for (; x < end; ++x)
        inRun = static_cast<std::uint8_t>(inRun + (row[x] == 255 ? 1 : 0));
      count += inRun;
    }
  }
  return count;
}

namespace {

// The bitmap's pixels from Qt's reader, its stored facts from the header in the same bytes.
std::optional<SprayPicture> DecodeBitmapBytes(QByteArray bytes) {
  // Qt widens 1-bit and 4-bit pixels when it decodes, so the stored depth comes from the
  // header; the pixels come from Qt.
  const auto facts = ReadBitmapHeader(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
  if (!facts) return std::nullopt;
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
  spray.transparentPixels = CountTransparentPixels(spray.picture);
  return spray;
}

} // namespace

std::optional<SprayPicture> DecodeBitmap(std::string fileBytes) {
  return DecodeBitmapBytes(QByteArray(fileBytes.data(), static_cast<qsizetype>(fileBytes.size())));
}

std::optional<SprayPicture> DecodeWad(const std::string& bytes) {
  const qlumpy::WadResult read = qlumpy::ReadWad(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!read.lumps) return std::nullopt;
  for (const qlumpy::WadLump& lump : *read.lumps) {
    if (lump.type != qlumpy::kLumpTypeMiptex || !lump.miptex) continue;
    const qlumpy::Miptex& texture = *lump.miptex;
    // The reader has checked every size against the lump; a texture this large is no spray's
    // and would not be drawn anyway.
    if (texture.width == 0 || texture.height == 0 || texture.width > 16384 ||
        texture.height > 16384)
      return std::nullopt;
    const auto width = static_cast<int>(texture.width);
    const auto height = static_cast<int>(texture.height);
    QImage picture(width, height, QImage::Format_Indexed8);
    if (picture.isNull()) return std::nullopt;
    QList<QRgb> colours;
    colours.reserve(256);
    for (const qlumpy::Rgb& rgb : texture.palette)
      colours.push_back(qRgb(rgb[0], rgb[1], rgb[2]));
    picture.setColorTable(colours);
    const std::vector<std::uint8_t>& pixels = texture.levels[0];
    for (int y = 0; y < height; ++y)
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                  picture.scanLine(y));
    SprayPicture spray;
    spray.kind = SprayPicture::Kind::Wad;
    spray.facts = {.width = width, .height = height, .bitsPerPixel = 8};
    spray.check = CheckSprayRules(width, height, 8);
    spray.picture = std::move(picture);
    spray.transparentPixels = CountTransparentPixels(spray.picture);
    return spray;
  }
  return std::nullopt; // a WAD without a texture is no spray
}

SprayPicture ExamineSpray(const std::string& path, const std::string& name) {
  if (spraybuild::IsWadSprayName(name)) {
    const platform::ReadResult file = platform::ReadRegularFile(path, kMaxBitmapFileBytes);
    if (file.error == ENOENT) return Failed(SprayPicture::Kind::NotFound);
    if (file.error != 0) return Failed(SprayPicture::Kind::BadFormat);
    std::optional<SprayPicture> decoded = DecodeWad(file.bytes);
    return decoded ? std::move(*decoded) : Failed(SprayPicture::Kind::BadFormat);
  }

  std::error_code error;
  const std::filesystem::path fsPath = platform::ToFsPath(path);
  const std::filesystem::file_status status = std::filesystem::status(fsPath, error);
  if (!std::filesystem::exists(status)) return Failed(SprayPicture::Kind::NotFound);
  // Only a plain file of a size a picture can have is read: opening a pipe named like a bitmap
  // would wait for a writer for ever, and reading a disk image whole would take the memory of
  // the machine.
  if (!std::filesystem::is_regular_file(status)) return Failed(SprayPicture::Kind::BadFormat);
  const std::uintmax_t size = std::filesystem::file_size(fsPath, error);
  if (error) return Failed(SprayPicture::Kind::BadFormat);

  // The file is opened once, by its own bytes (which need not be UTF-8), and read once: the
  // header facts and the pixels both come from these bytes. The stream keeps no buffer of its
  // own, so the bytes go straight to where Qt's reader takes them from.
  std::ifstream file;
  file.rdbuf()->pubsetbuf(nullptr, 0);
  file.open(fsPath, std::ios::binary);
  constexpr std::size_t kHeadBytes = 14 + 124;
  const std::size_t head = static_cast<std::size_t>(std::min<std::uintmax_t>(size, kHeadBytes));
  QByteArray bytes(static_cast<qsizetype>(head), Qt::Uninitialized);
  if (!file || !file.read(bytes.data(), static_cast<std::streamsize>(head)))
    return Failed(SprayPicture::Kind::BadFormat);

  // A picture too large to show is known by its header alone: its size and the rules it breaks
  // still tell the player what to do with it.
  const auto facts = ReadBitmapHeader(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.constData()), head));
  if (facts && static_cast<std::int64_t>(facts->width) * facts->height > kMaxPreviewPixels) {
    SprayPicture spray;
    spray.kind = SprayPicture::Kind::TooLarge;
    spray.facts = *facts;
    spray.check = CheckSprayRules(facts->width, facts->height, facts->bitsPerPixel);
    return spray;
  }
  if (size > kMaxBitmapFileBytes) return Failed(SprayPicture::Kind::BadFormat);

  bytes.resize(static_cast<qsizetype>(size));
  if (size > head && !file.read(bytes.data() + head, static_cast<std::streamsize>(size - head)))
    return Failed(SprayPicture::Kind::BadFormat);
  std::optional<SprayPicture> decoded = DecodeBitmapBytes(std::move(bytes));
  return decoded ? std::move(*decoded) : Failed(SprayPicture::Kind::BadFormat);
}

} // namespace image
