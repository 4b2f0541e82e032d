#include "image/PictureDecoder.h"

#include "image/SizeText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <initializer_list>
#include <string_view>
#include <system_error>

#include "image/PictureEnds.h"
#include "image/PngStream.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/PlayerText.h"

namespace image {

namespace {

std::string Text(const char* source, std::initializer_list<std::string_view> args = {}) {
  return platform::PlayerText("PictureDecoder", source, args);
}

// Every failure reads "Cannot convert "name": why.", the reason one of the texts below.
DecodedPicture Failure(const std::string& name, const std::string& reason) {
  return {.image = {},
          .error = Text(QT_TRANSLATE_NOOP("PictureDecoder", "Cannot convert \"%1\": %2."),
                        {name, reason})};
}

std::string SizeText(QSize size) {
  return image::SizeText(size.width(), size.height());
}

// The stream reader's words: its own, which have translations here, or libpng's, which stay
// as libpng gives them.
std::string StreamedError(const std::string& error) {
  return QCoreApplication::translate("PictureDecoder", error.c_str()).toStdString();
}

std::string Damaged(const std::string& why) {
  return Text(QT_TRANSLATE_NOOP("PictureDecoder", "the picture is damaged or incomplete (%1)"),
              {why});
}

std::string TooLarge(QSize size) {
  return Text(QT_TRANSLATE_NOOP("PictureDecoder",
                                "the picture is %1; at most %2 on a side can be converted"),
              {SizeText(size), std::to_string(kMaxPictureSide)});
}

std::string ReadError(std::error_code error) {
  if (error == std::errc::no_such_file_or_directory)
    return Text(
        QT_TRANSLATE_NOOP("PictureDecoder", "the file does not exist (was it moved or deleted?)"));
  if (error == std::errc::is_a_directory)
    return Text(QT_TRANSLATE_NOOP("PictureDecoder", "it is a folder, not a picture"));
  if (error == std::errc::invalid_argument)
    return Text(QT_TRANSLATE_NOOP("PictureDecoder", "it is not a regular file"));
  if (error == std::errc::file_too_large)
    return Text(QT_TRANSLATE_NOOP("PictureDecoder", "the file is larger than %1 MB"),
                {std::to_string(kMaxPictureFileBytes >> 20)});
  return Text(QT_TRANSLATE_NOOP("PictureDecoder", "the file cannot be read (%1)"),
              {platform::ErrorText(error)});
}

std::string CannotRead() {
  return Text(QT_TRANSLATE_NOOP("PictureDecoder", "the file cannot be read"));
}

std::string Empty() {
  return Text(QT_TRANSLATE_NOOP("PictureDecoder", "the file is empty"));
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
    return Failure(name, Damaged(StreamedError(kStopsBeforeItsEnd)));

  QImageReader reader(&device, format);
  reader.setAutoTransform(true);
  reader.setAllocationLimit(kMaxDecodeMegabytes);

  const QSize declared = reader.size();
  if (declared.width() > kMaxPictureSide || declared.height() > kMaxPictureSide)
    return Failure(name, TooLarge(declared));

  const int reduction = ReductionFor(declared, reader.transformation(), target);
  if (format == "png" && reduction > 1 &&
      static_cast<qint64>(declared.width()) * declared.height() > kStreamPngPixels) {
    if (!device.seek(0)) return Failure(name, CannotRead());
    StreamedPng streamed = StreamPngReduced(device, reduction);
    if (!streamed.interlaced) {
      if (streamed.image.isNull()) return Failure(name, Damaged(StreamedError(streamed.error)));
      return {.image = std::move(streamed.image), .error = {}, .reduction = reduction};
    }
    // Interlaced rows come in passes: read whole below.
    if (!device.seek(0)) return Failure(name, CannotRead());
    reader.setDevice(nullptr);
    reader.setDevice(&device);
  }
  if (format == "jpeg" && reduction > 1)
    reader.setScaledSize(QSize(declared.width() / reduction, declared.height() / reduction));

  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    if (reader.error() == QImageReader::UnsupportedFormatError || format.isEmpty())
      return Failure(name, Text(QT_TRANSLATE_NOOP("PictureDecoder",
                                                  "it is not a picture in a format that can be "
                                                  "read")));
    if (declared.isValid() && static_cast<qint64>(declared.width()) * declared.height() * 4 >
                                  static_cast<qint64>(kMaxDecodeMegabytes) << 20)
      return Failure(name, Text(QT_TRANSLATE_NOOP("PictureDecoder",
                                                  "the picture is %1, too large to decode in "
                                                  "memory"),
                                {SizeText(declared)}));
    return Failure(name, Damaged(reader.errorString().toStdString()));
  }
  // Formats that cannot tell their size before decoding are held to the same limit after.
  if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
    return Failure(name, TooLarge(image.size()));
  // In place where the depth stays 32 bits, so a large picture is not held twice.
  image.convertTo(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    return Failure(
        name, Text(QT_TRANSLATE_NOOP("PictureDecoder", "there is not enough memory to convert the "
                                                       "picture")));
  return {.image = std::move(image), .error = {}, .reduction = format == "jpeg" ? reduction : 1};
}

} // namespace

DecodedPicture DecodePictureBytes(const QByteArray& bytes, const std::string& name,
                                  const DecodeTarget& target) {
  if (bytes.isEmpty()) return Failure(name, Empty());
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return DecodeDevice(buffer, name, target);
}

DecodedPicture DecodePicture(const std::string& path, const DecodeTarget& target) {
  // The platform layer tells a folder, pipe or device apart without opening it for long.
  const platform::ReadResult start = platform::ReadFileStart(path, 1);
  if (start.error) return Failure(path, ReadError(start.error));
  if (start.bytes.empty()) return Failure(path, Empty());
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
