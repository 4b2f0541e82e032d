// Decodes any picture Qt's image plugins read, upright, within limits that keep memory bounded.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>

#include "image/LegalSizes.h"

namespace image {

// A side longer than this is refused before any pixel is decoded.
inline constexpr int kMaxPictureSide = 20000;
// The most memory one decoded picture may take (Qt's allocation limit, in megabytes): about
// 134 million pixels at 32 bits, so a small file that claims a huge picture (a decompression
// bomb) is refused instead of filling the memory.
inline constexpr int kMaxDecodeMegabytes = 512;
// Larger files are not read at all.
inline constexpr std::uint64_t kMaxPictureFileBytes = 256ull << 20;

struct DecodedPicture {
  QImage image;      // premultiplied ARGB32, upright; null when `error` says why
  std::string error; // one line naming the file, e.g. Cannot convert "cat.png": the file is empty.
  int reduction = 1; // the picture was decoded at 1 / reduction of its size on each side
};

// How large a photo needs to be decoded. A JPEG is decoded at the smallest of libjpeg's scales
// (1/2, 1/4, 1/8) that still leaves at least three of its pixels across each pixel of `spray`
// (upright; empty: the picture's DefaultSize), and a large PNG is read row by row and averaged
// down by the same rule as it is read, so that a camera's photo or a huge flat picture is never
// held at its full size. Without `reduce`, every picture is decoded at its full size.
struct DecodeTarget {
  SpraySize spray{};
  bool reduce = true;
};

// Minimum picture pixels across each spray pixel that a reduced decode keeps.
inline constexpr int kPixelsPerSprayPixel = 3;

// Reads `path` (a folder, pipe or device is refused without blocking; the file is read in
// pieces, never whole) and decodes it: the first frame of an animation, turned as its EXIF
// orientation says.
DecodedPicture DecodePicture(const std::string& path, const DecodeTarget& target = {});

// The same for bytes already in memory; `name` is the file name the messages give.
DecodedPicture DecodePictureBytes(const QByteArray& bytes, const std::string& name,
                                  const DecodeTarget& target = {});

// The picture's size as its header gives it, upright, without decoding; empty when the file
// cannot be read as a picture.
QSize PictureSize(const std::string& path);

} // namespace image
