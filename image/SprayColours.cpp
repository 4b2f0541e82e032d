#include "image/SprayColours.h"

#include <QCoreApplication>

#include <cstdlib>

namespace image {

namespace {

constexpr QRgb kSeeThroughBlue = 0xFF0000FFu;
// How far an entry may lie from the ramp before the palette counts as a picture's: the ramp of
// an editor that rounds differently, or keeps a few levels of its own, is still a ramp.
constexpr int kRampTolerance = 4;

} // namespace

bool DrawnInOneColour(const QList<QRgb>& palette, bool oneColourLump) {
  if (palette.size() != 256) return false;
  return oneColourLump || (palette[255] | 0xFF000000u) != kSeeThroughBlue;
}

QList<QRgb> GameDrawnColours(const QList<QRgb>& palette, bool oneColour) {
  QList<QRgb> table = palette;
  if (table.size() != 256) return table;
  if (oneColour) {
    const QRgb colour = palette[255];
    for (int i = 0; i < 256; ++i)
      table[i] = qRgba(qRed(colour), qGreen(colour), qBlue(colour), i);
    return table;
  }
  for (int i = 0; i < 255; ++i)
    table[i] = palette[i] | 0xFF000000u;
  table[255] = qRgba(0, 0, 0, 0);
  return table;
}

bool LooksLikeColourPicture(const QList<QRgb>& palette) {
  if (!DrawnInOneColour(palette, false)) return false;
  const QRgb colour = palette[255];
  const auto far = [](int value, int full, int i) {
    return std::abs(value * 255 - full * i) > kRampTolerance * 255;
  };
  for (int i = 0; i < 256; ++i) {
    const QRgb entry = palette[i];
    if (far(qRed(entry), qRed(colour), i) || far(qGreen(entry), qGreen(colour), i) ||
        far(qBlue(entry), qBlue(colour), i))
      return true;
  }
  return false;
}

QString OneColourTooltip() {
  return QCoreApplication::translate("SprayColours",
                                     "One-colour spray: the game draws it in this colour, each "
                                     "pixel's palette index as its opacity");
}

QString ColourPictureWarning() {
  return QCoreApplication::translate(
      "SprayColours", "The game will draw this as a one-colour spray, because its last palette "
                      "entry is not pure blue (0, 0, 255). Import it again with Import Picture "
                      "to keep its colours.");
}

} // namespace image
