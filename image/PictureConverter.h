// Turns a decoded picture into a spray of a chosen size: placed, scaled, made see-through, reduced.
#pragma once

#include <QImage>

#include <optional>
#include <string>
#include <vector>

#include "image/LegalSizes.h"
#include "image/SprayBitmap.h"
#include "image/SprayQuantiser.h"

namespace image {

enum class Fit {
  WholePicture, // scaled to fit inside, centred; what it leaves uncovered is see-through
  Fill,         // scaled to cover the whole spray, centred; what sticks out is cut off
};

struct SprayOptions {
  SpraySize size;
  Fit fit = Fit::WholePicture;
  bool dither = true;
  // Also make the background see-through: the colour the four corners agree on, wherever it
  // reaches the picture's edge through pixels of that colour (or see-through ones).
  bool transparentBackground = false;
  // Preview while the choices change, Best for the spray that is saved.
  Effort effort = Effort::Best;
};

// Two colours agree when no channel differs by more than this (of 255): enough for the noise
// a JPEG leaves in a flat background, little enough to keep a real edge.
inline constexpr int kBackgroundTolerance = 24;

// Holds one decoded picture and converts it as often as the choices change: the picture is
// decoded and turned upright once, and the reduced copies made for one size are kept for the
// next, so each conversion works on a copy only a few times larger than the spray. Not for use
// from several threads at once.
class PictureConverter {
public:
  // `picture`: any format, typically from DecodePicture.
  explicit PictureConverter(QImage picture);

  int Width() const { return m_levels.front().width(); }
  int Height() const { return m_levels.front().height(); }

  // The colour of the four corners when all of them are opaque and agree.
  std::optional<Rgb> BackgroundColour() const { return m_background; }

  // The spray before its colours are reduced, as the game will draw it: ARGB32, every pixel
  // either fully see-through (0x00000000) or opaque. Null for a size that is not positive or
  // not below 4096 on each side.
  QImage Prepare(const SprayOptions& options) const;

  // The finished spray; nullopt where Prepare gives a null picture or the colour reduction
  // fails.
  std::optional<SprayBitmap> Convert(const SprayOptions& options) const;

private:
  const QImage& Level(int level) const;

  mutable std::vector<QImage> m_levels; // [0] the picture, then each half the size of the last
  std::optional<Rgb> m_background;
};

struct ConversionResult {
  std::optional<SprayBitmap> bitmap;
  std::string error; // one line naming the file when there is no bitmap
};

// Decodes the picture at `path` and converts it; an empty size in `options` takes the
// picture's DefaultSize.
ConversionResult ConvertPictureFile(const std::string& path, SprayOptions options);

} // namespace image
