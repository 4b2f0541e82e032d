// Large PNGs decoded row by row and averaged down as they arrive, so that a picture of a
// hundred megapixels never lies in memory at its full size (Qt's PNG reader decodes only whole).
#pragma once

#include <QIODevice>
#include <QImage>
#include <QtGlobal>

#include <string>

namespace image {

// The PNG on `device` (from its start) reduced by `factor` on each side, each pixel the
// average of a factor x factor block (premultiplied ARGB32; the last blocks of an odd size
// average what they hold). Null with `error` set when the file is damaged or incomplete, or
// interlaced (whose rows come in several passes and cannot be streamed): the caller reads
// those whole.
// `error` is in English, libpng's own words or one of the two below, which the caller looks up
// in the "PictureDecoder" translations to show them.
inline constexpr const char* kStopsBeforeItsEnd =
    QT_TRANSLATE_NOOP("PictureDecoder", "the file stops before its end");
inline constexpr const char* kNotEnoughMemory =
    QT_TRANSLATE_NOOP("PictureDecoder", "not enough memory");
struct StreamedPng {
  QImage image;
  std::string error;
  bool interlaced = false;
};
StreamedPng StreamPngReduced(QIODevice& device, int factor);

} // namespace image
