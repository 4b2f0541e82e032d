// Fuzzes the picture decoder and the spray writer: any bytes Qt's image readers take (PNG,
// JPEG, GIF, BMP, WebP, TIFF, ...) are decoded within the program's limits; a picture that
// decodes converts into a spray whose index 255 marks exactly its transparent pixels, and the
// bitmap written for it, like one made of the raw bytes, reads back through the header reader
// and qlumpy's loader with the same sides, pixels and palette.
#include "image/BitmapHeader.h"
#include "image/LegalSizes.h"
#include "image/PictureConverter.h"
#include "image/PictureDecoder.h"
#include "image/SprayBitmap.h"
#include "wad/Bitmap8.h"
#include "wad/SprayBitmap.h"

#include <QByteArray>
#include <QThreadPool>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckRoundTrip(const image::SprayBitmap& bitmap) {
  const std::string bytes = image::EncodeSprayBitmap(bitmap);
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  Check(image::ReadBitmapHeader(span) == (image::BitmapFacts{bitmap.width, bitmap.height, 8}));
  const wad::Bitmap8Result loaded = wad::LoadBitmap8(span);
  Check(loaded.bitmap.has_value());
  Check(loaded.bitmap->width == static_cast<std::uint32_t>(bitmap.width));
  Check(loaded.bitmap->height == static_cast<std::uint32_t>(bitmap.height));
  Check(loaded.bitmap->pixels == bitmap.indexes);
  for (int i = 0; i < 256; ++i)
    Check(loaded.bitmap->palette[i] == bitmap.palette[i]);
}

// The raw bytes as a spray of a legal size chosen by the first byte.
void CheckWriter(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::vector<image::SpraySize> sizes = image::LegalSizes(1, 1);
  const image::SpraySize s = sizes[data[0] % sizes.size()];
  image::SprayBitmap bitmap;
  bitmap.width = s.width;
  bitmap.height = s.height;
  for (int i = 0; i < 256; ++i)
    bitmap.palette[i] = {data[(3 * i) % size], data[(3 * i + 1) % size], data[(3 * i + 2) % size]};
  bitmap.indexes.resize(static_cast<std::size_t>(s.width) * s.height);
  for (std::size_t i = 0; i < bitmap.indexes.size(); ++i)
    bitmap.indexes[i] = data[i % size];
  CheckRoundTrip(bitmap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The readers' complaints are expected here; they would only drown the fuzzer's output.
  static const bool quiet = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Qt converts large pictures on its pool's threads, which end after half a minute idle; a
    // thread ending just as the run ends makes LeakSanitizer's final check crash. Kept alive,
    // they end with the process, as in any shorter run.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    return true;
  }();
  (void)quiet;

  CheckWriter(data, size);

  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const image::DecodedPicture decoded = image::DecodePictureBytes(bytes, "fuzz");
  Check(decoded.image.isNull() != decoded.error.empty());
  if (decoded.image.isNull()) {
    Check(decoded.error.rfind("Cannot convert \"fuzz\": ", 0) == 0);
    Check(decoded.error.find('\n') == std::string::npos);
    return 0;
  }
  Check(decoded.image.width() <= image::kMaxPictureSide);
  Check(decoded.image.height() <= image::kMaxPictureSide);

  const image::PictureConverter converter(decoded.image);
  // The choices from the last byte, so every combination is reached.
  const std::uint8_t choice = data[size - 1];
  const bool oneColour = (choice & 128) != 0;
  const image::SprayOptions options{
      .size = image::DefaultSize(converter.Width(), converter.Height()),
      .fit = choice & 1 ? image::Fit::Fill : image::Fit::WholePicture,
      .rotation = choice & 32 ? 90 : 0,
      .mirror = (choice & 64) != 0,
      .scaling = choice & 16 ? image::Scaling::SharpPixels : image::Scaling::Smooth,
      .dither = (choice & 2) != 0,
      .transparentBackground = (choice & 4) != 0,
      .kind = oneColour ? image::SprayKind::OneColour : image::SprayKind::Colour,
      .colour = {0, 0, 255},
      .effort = choice & 8 ? image::Effort::Preview : image::Effort::Best};
  Check(image::IsLegalSize(options.size));
  const QImage prepared = converter.Prepare(options);
  const std::optional<image::SprayBitmap> bitmap = converter.Convert(options);
  Check(bitmap.has_value());
  Check(bitmap->width == options.size.width && bitmap->height == options.size.height);
  if (oneColour) {
    // The ramp of a colour that is never pure blue.
    Check(bitmap->palette[image::kTransparentIndex] == (image::Rgb{0, 0, 254}));
  } else {
    Check(bitmap->palette[image::kTransparentIndex] == image::kTransparentColour);
    for (int y = 0; y < bitmap->height; ++y)
      for (int x = 0; x < bitmap->width; ++x) {
        const bool clear = prepared.pixel(x, y) == 0u;
        const std::uint8_t index = bitmap->indexes[static_cast<std::size_t>(y) * bitmap->width + x];
        Check((index == image::kTransparentIndex) == clear);
      }
  }
  CheckRoundTrip(*bitmap);
  return 0;
}
