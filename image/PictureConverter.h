// Turns a decoded picture into a spray of a chosen size: placed, scaled, made see-through, reduced.
#pragma once

#include <QImage>
#include <QRectF>

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "image/LegalSizes.h"
#include "image/SprayBitmap.h"
#include "image/SprayQuantiser.h"

namespace image {

enum class Fit {
  WholePicture, // scaled to fit inside, centred; what it leaves uncovered is see-through
  Fill,         // scaled to cover the whole spray, centred; what sticks out is cut off
  Custom,       // as WholePicture: the part the player chose, given as `crop`
};

// How the picture's pixels become the spray's.
enum class Scaling {
  Smooth,      // area averaging to reduce, linear interpolation to enlarge
  SharpPixels, // nearest neighbour: each spray pixel takes one picture pixel, in whole blocks
};

enum class SprayKind {
  Colour,    // up to 255 colours, index 255 see-through
  OneColour, // drawn by the game in one colour, each pixel's index its opacity
};

// How far from the background's colour a pixel may be and still be background, 0 to 100. The
// default takes the noise of a JPEG at ordinary quality along; the picture's smooth edge
// beside the background is taken apart from it whatever the tolerance.
inline constexpr int kDefaultTolerance = 20;
inline constexpr int kMaxTolerance = 100;

struct SprayOptions {
  SpraySize size;
  Fit fit = Fit::WholePicture;
  // When not empty, the part of the picture (as turned) that the fit places instead of the whole
  // picture, in its pixels; it may reach past the picture, whose outside is see-through.
  QRectF crop{};
  int rotation = 0;    // clockwise, 0, 90, 180 or 270 degrees; the picture turned before the crop
  bool mirror = false; // mirrored left to right after the turn
  Scaling scaling = Scaling::Smooth;
  bool dither = true;
  // Also make the background see-through: the colour the four corners agree on, wherever it
  // reaches the picture's edge through pixels of that colour (or see-through ones).
  bool transparentBackground = false;
  int tolerance = kDefaultTolerance;
  SprayKind kind = SprayKind::Colour;
  Rgb colour{0, 0, 0}; // the one colour's
  // One colour of a picture without transparency: the pixel's lightness is its opacity instead
  // of its darkness.
  bool invert = false;
  // Preview while the choices change, Best for the spray that is saved.
  Effort effort = Effort::Best;
};

// Four corners agree on a background colour when no channel differs by more than this (of
// 255): enough for the noise a JPEG leaves in a flat background, little enough to keep a real
// edge.
inline constexpr int kCornerTolerance = 24;

// The largest difference in any channel (of 255) that a tolerance of 0 to 100 lets pass.
int ToleranceDistance(int tolerance);

// What the picture's own pixels suggest for its first choices.
struct PictureTraits {
  int colours = 0;          // distinct colours of its opaque pixels, counted up to 256 (257: more)
  bool transparent = false; // some pixel is see-through
  bool hardEdges = false;   // where colours meet, next to no pixel blends them (pixel art)
};
PictureTraits ReadTraits(const QImage& picture);

// Holds one decoded picture and converts it as often as the choices change: the picture is
// decoded and turned upright once, and the reduced copies made for one size are kept for the
// next, so each conversion works on a copy only a few times larger than the spray. Not for use
// from several threads at once.
class PictureConverter {
public:
  // `picture`: any format, typically from DecodePicture.
  explicit PictureConverter(QImage picture);

  // The picture's size as decoded, before any turn.
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  const PictureTraits& Traits() const { return m_traits; }

  // The colour of the four corners when all of them are opaque and agree.
  std::optional<Rgb> BackgroundColour() const { return m_background; }

  // The spray before its colours are reduced, as the game will draw it: ARGB32, every pixel
  // either fully see-through (0x00000000) or opaque. Null for a size that is not positive or
  // not below 4096 on each side.
  QImage Prepare(const SprayOptions& options) const;

  // The finished spray; nullopt where Prepare gives a null picture or the colour reduction
  // fails.
  std::optional<SprayBitmap> Convert(const SprayOptions& options) const;

  // The part of the turned picture, in its pixels, that the options' fit shows in the spray.
  QRectF SourceRect(const SprayOptions& options) const;
  // The picture's size as turned by the options.
  QSize TurnedSize(const SprayOptions& options) const;

private:
  // The placed and scaled picture, premultiplied, with its soft edges.
  QImage Place(const SprayOptions& options) const;
  void Turn(int rotation, bool mirror) const;
  const QImage& Level(int level) const;
  // The level with its background cleared to see-through.
  const QImage& Cleared(int level, int tolerance) const;

  int m_width = 0, m_height = 0;
  PictureTraits m_traits;
  mutable int m_rotation = 0;
  mutable bool m_mirror = false;
  mutable std::vector<QImage> m_levels; // [0] the picture, then each half the size of the last
  mutable QImage m_cleared;
  mutable int m_clearedLevel = -1, m_clearedTolerance = -1;
  std::optional<Rgb> m_background;
};

// The one-colour spray of a placed picture (premultiplied ARGB32): each pixel's index its
// opacity (alpha where the picture has see-through parts, else its darkness, or its lightness
// with `invert`), the palette the ramp the game's own logo menu writes: entry i is the colour
// times i / 255, rounded. Pure blue becomes (0, 0, 254), since the game takes a last entry of
// exactly (0, 0, 255) for a colour spray.
SprayBitmap OneColourSpray(const QImage& placed, Rgb colour, bool byAlpha, bool invert);

// The choices a picture gets at first: a picture that is already a legal spray size with at
// most 255 colours keeps its size (converted losslessly); hard-edged pictures of at most 256
// colours are scaled in sharp pixels; dithering only where the colours must be reduced.
// The turn, mirror and crop of `shape` are kept, and the size follows them.
SprayOptions FirstChoices(const PictureConverter& converter, const SprayOptions& shape = {});

// The colour a one-colour spray of the picture gets at first: the picture's own, as its shape
// shows it (the opaque parts' mean, or for a picture without see-through parts the mean
// weighted by how dark each pixel is, so a dark logo on white gives the logo's colour).
Rgb DefaultOneColour(const PictureConverter& converter, const SprayOptions& options);

struct ConversionResult {
  std::optional<SprayBitmap> bitmap;
  std::string error; // one line naming the file when there is no bitmap
};

// The choices made for a picture before it is seen (on the command line): those not marked
// given are the picture's FirstChoices.
struct GivenChoices {
  SprayOptions options;
  bool size = false;
  bool scaling = false;
  bool dither = false;
};

// Decodes the picture at `path` and converts it.
ConversionResult ConvertPictureFile(const std::string& path, const GivenChoices& given);

// Writes `bitmap` into `folder` (ending with the separator) as "stem.bmp", or "stem (2).bmp" and
// so on when that is taken, never over an existing file; another program taking the name in
// the meantime only moves the spray on to the next. `error` is clear, or why it was not saved.
struct SavedSpray {
  std::string path;
  std::error_code error{};
};
SavedSpray SaveUnderFreeName(const std::string& folder, const std::string& stem,
                             const SprayBitmap& bitmap);

// The files directly in `folder` that may be pictures: every regular file (a link to one
// counts) whose name does not start with a dot, in the spray list's name order, as paths.
std::vector<std::string> PicturesInFolder(const std::string& folder);

} // namespace image
