#include "image/PictureDecoder.h"

#include "image/SizeText.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <system_error>

#include "image/PictureEnds.h"
#include "image/PngStream.h"
#include "platform/Errors.h"
#include "platform/Files.h"

namespace image {

namespace {

DecodedPicture Failure(const std::string& name, const std::string& reason) {
  return {.image = {}, .error = "Cannot convert \"" + name + "\": " + reason + "."};
}

std::string ReadError(std::error_code error) {
  if (error == std::errc::no_such_file_or_directory)
    return "the file does not exist (was it moved or deleted?)";
  if (error == std::errc::is_a_directory) return "it is a folder, not a picture";
  if (error == std::errc::invalid_argument) return "it is not a regular file";
  if (error == std::errc::file_too_large)
    return "the file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MB";
  return "the file cannot be read (" + platform::ErrorText(error) + ")";
}

std::string SizeText(QSize size) {
  return image::SizeText(size.width(), size.height());
}

bool SwapsSides(QImageIOHandler::Transformations transformation) {
  return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

// The largest of libjpeg's reductions that keeps enough pixels for the spray.
int ReductionFor(QSize stored, QImageIOHandler::Transformations transformation,
                 const DecodeTarget& target) {
  if (!target.reduce || stored.isEmpty()) return 1;
  const QSize upright = SwapsSides(transformation) ? stored.transposed() : stored;
  SpraySize spray = target.spray;
  if (spray.width <= 0 || spray.height <= 0) spray = DefaultSize(upright.width(), upright.height());
  for (const int factor : {8, 4, 2})
    if (upright.width() / factor >= kPixelsPerSprayPixel * spray.width &&
        upright.height() / factor >= kPixelsPerSprayPixel * spray.height)
      return factor;
  return 1;
}

// Above this many pixels a PNG is streamed instead of read whole.
constexpr qint64 kStreamPngPixels = 4'000'000;

DecodedPicture DecodeDevice(QIODevice& device, const std::string& name,
                            const DecodeTarget& target) {
  // The format comes from the bytes alone: an extension can lie (a PNG saved as .jpg), and a
  // reader chosen by it would refuse the picture instead of letting the right one read it.
  QByteArray format;
  {
    QImageReader probe(&device);
    format = probe.format();
  }
  // Some readers take a cut-off file as good and fill what is missing with grey or black.
  if (!device.seek(0) || !PictureReachesItsEnd(device, format) || !device.seek(0))
    return Failure(name, "the picture is damaged or incomplete (the file stops before its end)");

  QImageReader reader(&device, format);
  reader.setAutoTransform(true);
  reader.setAllocationLimit(kMaxDecodeMegabytes);

  const QSize declared = reader.size();
  if (declared.width() > kMaxPictureSide || declared.height() > kMaxPictureSide)
    return Failure(name, "the picture is " + SizeText(declared) + "; at most " +
                             std::to_string(kMaxPictureSide) + " on a side can be converted");

  const int reduction = ReductionFor(declared, reader.transformation(), target);
  if (format == "png" && reduction > 1 &&
      static_cast<qint64>(declared.width()) * declared.height() > kStreamPngPixels) {
    if (!device.seek(0)) return Failure(name, "the file cannot be read");
    StreamedPng streamed = StreamPngReduced(device, reduction);
    if (!streamed.interlaced) {
      if (streamed.image.isNull())
        return Failure(name, "the picture is damaged or incomplete (" + streamed.error + ")");
      return {.image = std::move(streamed.image), .error = {}, .reduction = reduction};
    }
    // Interlaced rows come in passes: read whole below.
    if (!device.seek(0)) return Failure(name, "the file cannot be read");
    reader.setDevice(nullptr);
    reader.setDevice(&device);
  }
  if (format == "jpeg" && reduction > 1)
    reader.setScaledSize(QSize(declared.width() / reduction, declared.height() / reduction));

  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    if (reader.error() == QImageReader::UnsupportedFormatError || format.isEmpty())
      return Failure(name, "it is not a picture in a format that can be read");
    if (declared.isValid() && static_cast<qint64>(declared.width()) * declared.height() * 4 >
                                  static_cast<qint64>(kMaxDecodeMegabytes) << 20)
      return Failure(name,
                     "the picture is " + SizeText(declared) + ", too large to decode in memory");
    return Failure(name, "the picture is damaged or incomplete (" +
                             reader.errorString().toStdString() + ")");
  }
  // Formats that cannot tell their size before decoding are held to the same limit after.
  if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
    return Failure(name, "the picture is " + SizeText(image.size()) + "; at most " +
                             std::to_string(kMaxPictureSide) + " on a side can be converted");
  // In place where the depth stays 32 bits, so a large picture is not held twice.
  image.convertTo(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return Failure(name, "there is not enough memory to convert the picture");
  return {.image = std::move(image), .error = {}, .reduction = format == "jpeg" ? reduction : 1};
}

} // namespace

DecodedPicture DecodePictureBytes(const QByteArray& bytes, const std::string& name,
                                  const DecodeTarget& target) {
  if (bytes.isEmpty()) return Failure(name, "the file is empty");
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return DecodeDevice(buffer, name, target);
}

DecodedPicture DecodePicture(const std::string& path, const DecodeTarget& target) {
  // The platform layer tells a folder, pipe or device apart without opening it for long.
  const platform::ReadResult start = platform::ReadFileStart(path, 1);
  if (start.error) return Failure(path, ReadError(start.error));
  if (start.bytes.empty()) return Failure(path, "the file is empty");
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly))
    return Failure(path, ReadError(std::make_error_code(std::errc::no_such_file_or_directory)));
  if (static_cast<std::uint64_t>(file.size()) > kMaxPictureFileBytes)
    return Failure(path, ReadError(std::make_error_code(std::errc::file_too_large)));
  return DecodeDevice(file, path, target);
}

QSize PictureSize(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  return SwapsSides(reader.transformation()) ? stored.transposed() : stored;
}

} // namespace image
