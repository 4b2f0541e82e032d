#include "image/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <cerrno>
#include <system_error>

#include "image/PictureEnds.h"
#include "platform/Files.h"

namespace image {

namespace {

DecodedPicture Failure(const std::string& name, const std::string& reason) {
  return {.image = {}, .error = "Cannot convert \"" + name + "\": " + reason + "."};
}

std::string ReadError(int error) {
  switch (error) {
  case ENOENT: return "the file does not exist (was it moved or deleted?)";
  case EISDIR: return "it is a folder, not a picture";
  case EINVAL: return "it is not a regular file";
  case EFBIG:
    return "the file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MB";
  default: return "the file cannot be read (" + std::generic_category().message(error) + ")";
  }
}

std::string SizeText(QSize size) {
  return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

} // namespace

DecodedPicture DecodePictureBytes(const QByteArray& bytes, const std::string& name) {
  if (bytes.isEmpty()) return Failure(name, "the file is empty");

  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // The format comes from the bytes alone: an extension can lie (a PNG saved as .jpg), and a
  // reader chosen by it would refuse the picture instead of letting the right one read it.
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  reader.setAllocationLimit(kMaxDecodeMegabytes);

  const QSize declared = reader.size();
  if (declared.width() > kMaxPictureSide || declared.height() > kMaxPictureSide)
    return Failure(name, "the picture is " + SizeText(declared) + " pixels; at most " +
                             std::to_string(kMaxPictureSide) + " on a side can be converted");

  // Some readers take a cut-off file as good and fill what is missing with grey or black.
  QBuffer walk;
  walk.setData(bytes);
  walk.open(QIODevice::ReadOnly);
  if (!PictureReachesItsEnd(walk, reader.format()))
    return Failure(name, "the picture is damaged or incomplete (the file stops before its end)");

  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    if (reader.error() == QImageReader::UnsupportedFormatError)
      return Failure(name, "it is not a picture in a format that can be read");
    if (declared.isValid() && static_cast<qint64>(declared.width()) * declared.height() * 4 >
                                  static_cast<qint64>(kMaxDecodeMegabytes) << 20)
      return Failure(name, "the picture is " + SizeText(declared) +
                               " pixels, too large to decode in memory");
    return Failure(name, "the picture is damaged or incomplete (" +
                             reader.errorString().toStdString() + ")");
  }
  // Formats that cannot tell their size before decoding are held to the same limit after.
  if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
    return Failure(name, "the picture is " + SizeText(image.size()) + " pixels; at most " +
                             std::to_string(kMaxPictureSide) + " on a side can be converted");
  // In place where the depth stays 32 bits, so a large picture is not held twice.
  image.convertTo(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return Failure(name, "there is not enough memory to convert the picture");
  return {.image = std::move(image), .error = {}};
}

DecodedPicture DecodePicture(const std::string& path) {
  platform::ReadResult file = platform::ReadRegularFile(path, kMaxPictureFileBytes);
  if (file.error != 0) return Failure(path, ReadError(file.error));
  // The bytes are handed over without a copy: QByteArray::fromStdString would make one.
  const QByteArray bytes =
      QByteArray::fromRawData(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
  return DecodePictureBytes(bytes, path);
}

} // namespace image
