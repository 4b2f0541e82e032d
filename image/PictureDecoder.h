// Decodes any picture Qt's image plugins read, upright, within limits that keep memory bounded.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>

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
};

// Reads `path` whole (a folder, pipe or device is refused without blocking) and decodes it:
// the first frame of an animation, turned as its EXIF orientation says.
DecodedPicture DecodePicture(const std::string& path);

// The same for bytes already in memory; `name` is the file name the messages give.
DecodedPicture DecodePictureBytes(const QByteArray& bytes, const std::string& name);

} // namespace image
