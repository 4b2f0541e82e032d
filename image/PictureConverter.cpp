/*
 * Turns a decoded picture into a spray bitmap and saves it. ConvertPictureFile decodes the
 * picture, lets FirstChoices fill in what the player left open, then calls Convert. Convert gets
 * its pixels from Place, which turns the picture, clears the background if asked and scales the
 * chosen part; a full-colour spray then goes through Prepare and the quantiser, a one-colour spray
 * through OneColourSpray. The converter's shared state is its cache: m_levels starts with the
 * picture in its current orientation, and Turn must run before that is read. Const calls change
 * this cache too, so calls on one converter must not overlap between threads.
 */
#include "image/PictureConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "image/AreaScale.h"
#include "image/PictureDecoder.h"
#include "image/SprayQuantiser.h"
#include "platform/FolderListing.h"
#include "platform/FreeFileName.h"
#include "platform/NameOrder.h"
#include "platform/Paths.h"
#include "platform/PlayerText.h"

#include <QTransform>
#include <QtGlobal>

namespace image {

namespace {

// Place turns down a side of this length or more, so 4095 is the longest it accepts.
constexpr int kMaxSpraySide = 4096;

// A premultiplied pixel's own colour.
Rgb Unpremultiplied(std::uint32_t px) {
  // Adding half the alpha rounds the division to nearest: a channel of 64 at alpha 128 gives (64 *
  // 255 + 64) / 128 = 128. The cap at 255 covers a channel stored larger than its alpha, which
  // would overflow the byte.
  const std::uint32_t a = px >> 24;
  // A fully see-through pixel has no colour left to recover, and its alpha could not be divided
  // by.
  if (a == 0) return {0, 0, 0};
  auto channel = [&](int shift) {
    return static_cast<std::uint8_t>(
        std::min<std::uint32_t>(255, (((px >> shift) & 0xFF) * 255 + a / 2) / a));
  };
  return {channel(16), channel(8), channel(0)};
}

// Compares channel by channel, not by a summed distance; a difference of exactly `distance` still
// agrees.
bool Agree(const Rgb& x, const Rgb& y, int distance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(x[c] - y[c]) > distance) return false;
  return true;
}

// Takes the mean of the four corners as the background, but only if all are at least half opaque
// and alike. Otherwise there is no background, and clearing one later does nothing. In a picture
// one pixel wide or high corners coincide and simply count twice.
std::optional<Rgb> CornerColour(const QImage& picture) {
  if (picture.isNull()) return std::nullopt;
  const int r = picture.width() - 1, b = picture.height() - 1;
  const QPoint corners[4] = {{0, 0}, {r, 0}, {0, b}, {r, b}};
  std::vector<Rgb> colours;
  for (const QPoint& p : corners) {
    // Reading whole 32-bit values relies on the premultiplied format, which the constructor sets
    // before calling this.
    const auto px = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(p.y()))[p.x()];
    if ((px >> 24) < 128) return std::nullopt; // already see-through there
    colours.push_back(Unpremultiplied(px));
  }
  // Every pair is compared because agreement does not carry over: with a tolerance of 10, 0 agrees
  // with 10 and 10 with 20, but 0 does not agree with 20.
  for (const Rgb& x : colours)
    for (const Rgb& y : colours)
      if (!Agree(x, y, kCornerTolerance)) return std::nullopt;
  Rgb mean{};
  for (int c = 0; c < 3; ++c) {
    int sum = 0;
    for (const Rgb& x : colours)
      sum += x[c];
    // Adding 2 rounds the mean of four to nearest: 250, 250, 251 and 251 sum to 1002 and give 251.
    mean[c] = static_cast<std::uint8_t>((sum + 2) / 4);
  }
  return mean;
}

// The picture's own edge pixels, beside the cleared background, are part background: a smooth
// edge blends the two. Each is taken apart again into the picture's colour nearby (the one
// farthest from the background within two pixels) at the opacity the blend implies, so the
// averaging that follows sees the picture's colour at its own coverage and no background.
void Unmix(QImage& picture, const std::vector<std::uint8_t>& cleared, const Rgb& background) {
  const int width = picture.width(), height = picture.height();
  const auto at = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y))[x];
  };
  const auto isCleared = [&](int x, int y) {
    return cleared[static_cast<std::size_t>(y) * width + x] != 0;
  };
  const auto distance2 = [&](const Rgb& c) {
    int d = 0;
    for (int k = 0; k < 3; ++k)
      d += (c[k] - background[k]) * (c[k] - background[k]);
    return d;
  };
  struct Change {
    int x, y;
    std::uint32_t pixel;
  };
  // Changes are gathered first and written after the scan, so that each pixel is judged by its
  // neighbours' original colours and not by ones already unmixed.
  std::vector<Change> changes;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (isCleared(x, y) || (at(x, y) >> 24) < 128) continue;
      bool edge = false;
      // Diagonal neighbours count too. The picture's outer border alone does not make a pixel an
      // edge; a cleared neighbour does.
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) {
          const int nx = x + dx, ny = y + dy;
          edge = nx >= 0 && ny >= 0 && nx < width && ny < height && isCleared(nx, ny);
        }
      if (!edge) continue;
      // The search starts from the pixel's own colour. If no neighbour lies farther from the
      // background, the share below comes to 1 and the pixel keeps its colour and opacity.
      Rgb far = Unpremultiplied(at(x, y));
      int farthest = distance2(far);
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height || isCleared(nx, ny)) continue;
          const std::uint32_t px = at(nx, ny);
          if ((px >> 24) < 128) continue;
          const Rgb c = Unpremultiplied(px);
          if (const int d = distance2(c); d > farthest) {
            far = c;
            farthest = d;
          }
        }
      // The pixel and its usable neighbours all have exactly the background colour, so there is no
      // direction to measure along and the division below would be by zero.
      if (farthest == 0) continue;
      const Rgb own = Unpremultiplied(at(x, y));
      int along = 0;
      for (int k = 0; k < 3; ++k)
        along += (own[k] - background[k]) * (far[k] - background[k]);
      // The share is how far the pixel's colour lies on the line from background to far colour.
      // With a white background, black nearby and an opaque pixel of grey 191, it is 64 / 255, so
      // the pixel becomes black at alpha 64. Clamping handles colours that project beyond either
      // end.
      const double share = std::clamp(static_cast<double>(along) / farthest, 0.0, 1.0);
      const double alpha = share * (at(x, y) >> 24);
      const auto premultiplied = [&](int c) {
        return static_cast<std::uint32_t>(std::lround(far[c] * alpha / 255.0));
      };
      changes.push_back({x, y,
                         static_cast<std::uint32_t>(std::lround(alpha)) << 24 |
                             premultiplied(0) << 16 | premultiplied(1) << 8 | premultiplied(2)});
    }
  for (const Change& c : changes)
    reinterpret_cast<std::uint32_t*>(picture.scanLine(c.y))[c.x] = c.pixel;
}

// Clears to see-through every pixel of the background colour that can be reached from the
// picture's edge through pixels of that colour or see-through ones: a white background goes, a
// white spot inside the picture stays. Done on the picture before it is averaged, so that the
// spray's edge pixels average the picture's own colours and no background: cleared after the
// averaging, pixels half background and half picture would stay, a light ring on a dark wall.
void ClearBackground(QImage& picture, const Rgb& background, int distance) {
  const int width = picture.width(), height = picture.height();
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(width) * height);
  // An explicit stack instead of recursion, since a background can run to millions of pixels.
  // Entries are 32-bit indexes, so the pixel count must fit in 32 bits.
  std::vector<std::uint32_t> todo;
  const auto pixel = [&](int x, int y) -> std::uint32_t& {
    return reinterpret_cast<std::uint32_t*>(picture.scanLine(y))[x];
  };
  const auto visit = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y) * width + x;
    if (seen[i]) return;
    const std::uint32_t px = pixel(x, y);
    // A pixel less than half opaque passes whatever its colour, so the fill can cross see-through
    // areas to reach background beyond them.
    if ((px >> 24) >= 128 && !Agree(Unpremultiplied(px), background, distance)) return;
    seen[i] = 1;
    todo.push_back(static_cast<std::uint32_t>(i));
  };
  // The fill starts from all four sides, so background cut off from the corners by the picture is
  // reached as well. Corners are visited twice, and the second visit is dropped.
  for (int x = 0; x < width; ++x) {
    visit(x, 0);
    visit(x, height - 1);
  }
  for (int y = 0; y < height; ++y) {
    visit(0, y);
    visit(width - 1, y);
  }
  while (!todo.empty()) {
    const std::uint32_t i = todo.back();
    todo.pop_back();
    const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
    pixel(x, y) = 0;
    if (x > 0) visit(x - 1, y);
    if (x + 1 < width) visit(x + 1, y);
    if (y > 0) visit(x, y - 1);
    if (y + 1 < height) visit(x, y + 1);
  }
  // Must wait until the fill is complete: a background pixel not yet cleared would be taken for
  // part of the picture.
  Unmix(picture, seen, background);
}

// Each spray pixel the picture pixel under its centre; outside the picture see-through.
QImage Nearest(const QImage& picture, const QRectF& from, int width, int height) {
  QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
  if (result.isNull()) return result;
  // The source column depends only on x, so it is worked out once for all rows; -1 stands for a
  // column outside the picture.
  std::vector<int> columns(width);
  for (int x = 0; x < width; ++x) {
    // Stretching 4 picture pixels over 8 columns, column 3 has its centre at 1.75 and takes pixel
    // 1, column 4 at 2.25 takes pixel 2. The floor comes before the range test because a plain
    // cast would turn -0.4 into 0 and smear the first pixel outwards.
    const double at = std::floor(from.x() + (x + 0.5) * from.width() / width);
    columns[x] = at < 0 || at >= picture.width() ? -1 : static_cast<int>(at);
  }
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
    const double at = std::floor(from.y() + (y + 0.5) * from.height() / height);
    if (at < 0 || at >= picture.height()) {
      std::fill_n(out, width, 0u);
      continue;
    }
    const auto* line =
        reinterpret_cast<const std::uint32_t*>(picture.constScanLine(static_cast<int>(at)));
    for (int x = 0; x < width; ++x)
      out[x] = columns[x] < 0 ? 0u : line[columns[x]];
  }
  return result;
}

// The weights add up to 1000 and the 500 rounds, so white gives exactly 255. The alpha is ignored:
// a premultiplied pixel gives its lightness already scaled by its opacity.
int Luma(std::uint32_t px) {
  return (299 * static_cast<int>((px >> 16) & 0xFF) + 587 * static_cast<int>((px >> 8) & 0xFF) +
          114 * static_cast<int>(px & 0xFF) + 500) /
         1000;
}

} // namespace

// Maps 0 to kMaxTolerance onto a channel distance of 0 to 255, rounded, with values outside
// clamped. At 0 only the exact background colour matches; at the maximum every colour does.
int ToleranceDistance(int tolerance) {
  return (std::clamp(tolerance, 0, kMaxTolerance) * 255 + kMaxTolerance / 2) / kMaxTolerance;
}

PictureTraits ReadTraits(const QImage& picture) {
  PictureTraits traits;
  const QImage argb = picture.format() == QImage::Format_ARGB32_Premultiplied
                          ? picture
                          : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int width = argb.width(), height = argb.height();
  // Collecting stops at 257 entries, which is enough to tell "more than 256" and keeps the sorted
  // insertions cheap on photographs.
  std::vector<std::uint32_t> colours; // sorted, at most 257
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::uint32_t px = line[x];
      if ((px >> 24) < 255) traits.transparent = true;
      // This test comes after the transparency check so that the whole picture is still searched
      // for see-through pixels once the colour list is full. Entries include the alpha, so one
      // colour at two opacities counts as two.
      if ((px >> 24) < 128 || colours.size() > 256) continue;
      const auto at = std::lower_bound(colours.begin(), colours.end(), px);
      if (at == colours.end() || *at != px) colours.insert(at, px);
    }
  }
  traits.colours = static_cast<int>(colours.size());
  // With too many colours or no pixels the edges are not examined, and hardEdges keeps its initial
  // value.
  if (traits.colours > 256 || width == 0 || height == 0) return traits;

  // Hard edges: where colours meet, no pixel blends them. A smooth edge is made of pixels whose
  // colour lies between their neighbours' on both sides; pixel art has next to none.
  const auto between = [](std::uint32_t a, std::uint32_t p, std::uint32_t b) {
    // A pixel equal to one neighbour is a plain step, not a blend. Otherwise all four channels,
    // alpha included, must lie within the neighbours' range: 128 between 0 and 255 counts, 128
    // between 0 and 100 does not.
    if (a == b || p == a || p == b) return false;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint32_t ca = (a >> shift) & 0xFF, cp = (p >> shift) & 0xFF,
                          cb = (b >> shift) & 0xFF;
      if (cp < std::min(ca, cb) || cp > std::max(ca, cb)) return false;
    }
    return true;
  };
  std::size_t edges = 0, blends = 0;
  // The outermost rows and columns are left out, as they lack a neighbour on one side.
  for (int y = 1; y + 1 < height; ++y) {
    const auto* above = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y - 1));
    const auto* line = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    const auto* below = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y + 1));
    for (int x = 1; x + 1 < width; ++x) {
      const std::uint32_t px = line[x];
      if (line[x - 1] == px && line[x + 1] == px && above[x] == px && below[x] == px) continue;
      ++edges;
      if (between(line[x - 1], px, line[x + 1]) || between(above[x], px, below[x])) ++blends;
    }
  }
  // Up to one blend in ten edge pixels is allowed: 3 of 30 still counts as hard, 4 of 30 does not.
  // A picture without any edges, such as one flat colour, counts as hard too.
  traits.hardEdges = blends * 10 <= edges;
  return traits;
}

PictureConverter::PictureConverter(QImage picture) {
  if (picture.format() != QImage::Format_ARGB32_Premultiplied)
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
  // Size, background and traits are read once, from the unturned picture, before it is moved into
  // m_levels. Turning does not alter them; TurnedSize swaps the sides where needed.
  m_width = picture.width();
  m_height = picture.height();
  m_background = CornerColour(picture);
  m_traits = ReadTraits(picture);
  // Room for every level a picture can have, so a reference to one stays good while the
  // next is made.
  m_levels.reserve(32);
  m_levels.push_back(std::move(picture));
}

void PictureConverter::Turn(int rotation, bool mirror) const {
  // Brings any angle into 0 to 270 and down to a quarter turn: -90 becomes 270, and 100 becomes
  // 90.
  rotation = ((rotation % 360) + 360) % 360 / 90 * 90;
  if (rotation == m_rotation && mirror == m_mirror) return;
  // Every cached copy belongs to the old orientation and is dropped, so references from Level or
  // Cleared do not survive a real turn. Clearing keeps the vector's capacity, so the room reserved
  // in the constructor remains.
  QImage picture = std::move(m_levels.front());
  m_levels.clear();
  m_cleared = QImage();
  m_clearedLevel = -1;
  // Back to the picture as decoded, then turned and mirrored anew: quarter turns and mirrors
  // move pixels without changing them.
  if (m_mirror) picture = picture.mirrored(true, false);
  // The mirror was applied after the rotation, so it has to be undone before it.
  if (m_rotation != 0) picture = picture.transformed(QTransform().rotate(-m_rotation));
  if (rotation != 0) picture = picture.transformed(QTransform().rotate(rotation));
  if (mirror) picture = picture.mirrored(true, false);
  m_rotation = rotation;
  m_mirror = mirror;
  m_levels.push_back(std::move(picture));
}

// Builds missing levels one from another, each halved from the one before, and keeps them until
// the next turn. Level 0 is the picture itself.
const QImage& PictureConverter::Level(int level) const {
  while (static_cast<int>(m_levels.size()) <= level)
    m_levels.push_back(Halve(m_levels.back()));
  return m_levels[level];
}

// Only the latest cleared copy is kept, so a call with another level or tolerance overwrites what
// an earlier reference points to.
const QImage& PictureConverter::Cleared(int level, int tolerance) const {
  if (level != m_clearedLevel || tolerance != m_clearedTolerance) {
    // A deep copy, because ClearBackground writes in place and the level must stay intact for
    // other tolerances and for sprays that keep their background.
    m_cleared = Level(level).copy();
    if (m_background) ClearBackground(m_cleared, *m_background, ToleranceDistance(tolerance));
    m_clearedLevel = level;
    m_clearedTolerance = tolerance;
  }
  return m_cleared;
}

// Works from the unturned size, so for quarter turns the answer is the same whether or not Turn
// has run yet.
QSize PictureConverter::TurnedSize(const SprayOptions& options) const {
  return options.rotation % 180 == 0 ? QSize(m_width, m_height) : QSize(m_height, m_width);
}

// Gives the area of the turned picture that the spray covers, centred on the crop or the whole; it
// may reach past the picture. For 200 x 100 into 64 x 64, Fill takes 100 x 100 from x = 50 and
// cuts the sides, while the other fit takes 200 x 200 from y = -50, leaving bands above and below.
QRectF PictureConverter::SourceRect(const SprayOptions& options) const {
  const int w = options.size.width, h = options.size.height;
  const QSize turned = TurnedSize(options);
  QRectF part(0, 0, turned.width(), turned.height());
  if (!options.crop.isEmpty()) part = options.crop;
  if (w <= 0 || h <= 0 || part.isEmpty()) return {};
  const double pw = part.width(), ph = part.height();
  const double scale =
      options.fit == Fit::Fill ? std::max(w / pw, h / ph) : std::min(w / pw, h / ph);
  const double fromW = w / scale, fromH = h / scale;
  return {part.center().x() - fromW / 2, part.center().y() - fromH / 2, fromW, fromH};
}

QImage PictureConverter::Place(const SprayOptions& options) const {
  const int w = options.size.width, h = options.size.height;
  if (w <= 0 || h <= 0 || w >= kMaxSpraySide || h >= kMaxSpraySide || m_levels.front().isNull())
    return {};
  // Has to come before the reference to the front level is taken, since turning replaces that
  // image.
  Turn(options.rotation, options.mirror);
  const QImage& picture = m_levels.front();
  const QRectF from = SourceRect(options);
  if (from.isEmpty()) return {};
  const bool clear = options.transparentBackground && m_background;

  // Sharp pixels are picked from the full-size picture, as a halved copy would already hold
  // averaged colours.
  if (options.scaling == Scaling::SharpPixels)
    return Nearest(clear ? Cleared(0, options.tolerance) : picture, from, w, h);

  // Work on the smallest halved copy that still has at least four of its pixels across each
  // spray pixel: averaging that copy's pixels comes to nearly the same as averaging the
  // picture's, at a fraction of the work.
  const double pw = picture.width(), ph = picture.height();
  // For a 2048 x 2048 area and a 128 x 128 spray, level 1 leaves 1024 pixels and level 2 leaves
  // 512, just four per spray pixel; level 3 would leave 256, so level 2 is used. The shifts stop
  // the halving before a side would reach zero.
  int level = 0;
  while (from.width() / (1 << (level + 1)) >= 4.0 * w &&
         from.height() / (1 << (level + 1)) >= 4.0 * h && picture.width() >> (level + 1) >= 1 &&
         picture.height() >> (level + 1) >= 1)
    ++level;
  // The source area is converted to the chosen level's pixels. The picture's size is passed as an
  // exact fraction, so a width of 101 is 50.5 at level 1 and the area stays aligned with it.
  const double f = 1 << level;
  const QImage& source = clear ? Cleared(level, options.tolerance) : Level(level);
  return Resample(source, QRectF(from.x() / f, from.y() / f, from.width() / f, from.height() / f),
                  w, h, QSizeF(pw / f, ph / f));
}

QImage PictureConverter::Prepare(const SprayOptions& options) const {
  const QImage placed = Place(options);
  if (placed.isNull()) return {};
  const int w = placed.width(), h = placed.height();
  // Half opacity makes the edge: below it the game's see-through colour, above it the
  // picture's own colour, not darkened by its transparency.
  QImage result(w, h, QImage::Format_ARGB32);
  if (result.isNull()) return {};
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(placed.constScanLine(y));
    auto* out = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
    for (int x = 0; x < w; ++x) {
      if ((in[x] >> 24) < 128) {
        // Zero can stand for see-through without confusion, because each kept pixel gets alpha
        // 255, even a black one. DefaultOneColour relies on this.
        out[x] = 0;
        continue;
      }
      const Rgb c = Unpremultiplied(in[x]);
      out[x] = 0xFF000000u | static_cast<std::uint32_t>(c[0]) << 16 |
               static_cast<std::uint32_t>(c[1]) << 8 | c[2];
    }
  }
  return result;
}

std::optional<SprayBitmap> PictureConverter::Convert(const SprayOptions& options) const {
  // A one-colour spray starts from Place and not Prepare, because its palette can show partial
  // opacity that Prepare would cut to all or nothing.
  if (options.kind == SprayKind::OneColour) {
    const QImage placed = Place(options);
    if (placed.isNull()) return std::nullopt;
    // Where the picture has see-through parts or its background was cleared, the opacity gives the
    // shape; otherwise the lightness has to.
    const bool byAlpha =
        m_traits.transparent || (options.transparentBackground && m_background.has_value());
    return OneColourSpray(placed, options.colour, byAlpha, options.invert);
  }
  const QImage prepared = Prepare(options);
  if (prepared.isNull()) return std::nullopt;
  return QuantiseSpray(prepared, options.dither, options.effort);
}

SprayBitmap OneColourSpray(const QImage& placed, Rgb colour, bool byAlpha, bool invert) {
  // The game takes a last entry of exactly pure blue for a colour spray.
  if (colour == kTransparentColour) colour[2] = 254;
  SprayBitmap bitmap;
  bitmap.width = placed.width();
  bitmap.height = placed.height();
  // The palette is an even ramp from black at entry 0 to the full colour at entry 255, so a
  // pixel's index serves as its strength.
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c)
      bitmap.palette[i][c] = static_cast<std::uint8_t>((colour[c] * i + 127) / 255);
  bitmap.indexes.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  const QImage argb = placed.format() == QImage::Format_ARGB32_Premultiplied
                          ? placed
                          : placed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < bitmap.height; ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    std::uint8_t* out = &bitmap.indexes[static_cast<std::size_t>(y) * bitmap.width];
    for (int x = 0; x < bitmap.width; ++x) {
      const int alpha = static_cast<int>(line[x] >> 24);
      // Premultiplied, the luma is already the lightness times the opacity.
      const int light = std::min(alpha, Luma(line[x]));
      // An opaque pixel of lightness 50 gets 205, so dark parts are painted strongly; inverted it
      // gets 50. At alpha 128 and light 40 it gets 88, so see-through pixels stay weak either way.
      // By alpha, `invert` has no effect.
      out[x] = static_cast<std::uint8_t>(byAlpha ? alpha : invert ? light : alpha - light);
    }
  }
  return bitmap;
}

SprayOptions FirstChoices(const PictureConverter& converter, const SprayOptions& shape) {
  const PictureTraits& traits = converter.Traits();
  // Only rotation, mirror and crop are taken over from `shape`; the other options start from their
  // defaults.
  SprayOptions options;
  options.rotation = shape.rotation;
  options.mirror = shape.mirror;
  options.crop = shape.crop;
  const QSize turned = converter.TurnedSize(options);
  const SpraySize own =
      options.crop.isEmpty()
          ? SpraySize{turned.width(), turned.height()}
          : SpraySize{static_cast<std::int32_t>(std::lround(options.crop.width())),
                      static_cast<std::int32_t>(std::lround(options.crop.height()))};
  // A picture, or crop, that already has a legal size and few colours keeps that size, so it need
  // not be rescaled. The colours are counted over the whole picture, even when a crop is set.
  options.size =
      traits.colours <= 255 && IsLegalSize(own) ? own : DefaultSize(own.width, own.height);
  options.scaling =
      traits.colours <= 256 && traits.hardEdges ? Scaling::SharpPixels : Scaling::Smooth;
  // Dithering helps only where the colours must be reduced: on flat-colour art it would
  // sprinkle stray dots along the edges.
  options.dither = ReadTraits(converter.Prepare(options)).colours > 255;
  return options;
}

Rgb DefaultOneColour(const PictureConverter& converter, const SprayOptions& options) {
  const QImage prepared = converter.Prepare(options);
  double sums[3] = {0, 0, 0}, total = 0;
  for (int y = 0; y < prepared.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(prepared.constScanLine(y));
    for (int x = 0; x < prepared.width(); ++x) {
      if (line[x] == 0) continue;
      // Without transparency, dark pixels are the ones a one-colour spray paints strongly, so they
      // count most: black weighs 255 and white nothing. Black text on white thus gives black and
      // not grey.
      const double weight = converter.Traits().transparent ? 1.0 : 255 - Luma(line[x]);
      sums[0] += weight * ((line[x] >> 16) & 0xFF);
      sums[1] += weight * ((line[x] >> 8) & 0xFF);
      sums[2] += weight * (line[x] & 0xFF);
      total += weight;
    }
  }
  // Black is the answer when nothing carries weight: no prepared picture, all see-through, or an
  // opaque picture that is entirely white.
  Rgb colour{0, 0, 0};
  if (total > 0)
    for (int c = 0; c < 3; ++c)
      colour[c] = static_cast<std::uint8_t>(std::lround(sums[c] / total));
  if (colour == kTransparentColour) colour[2] = 254;
  return colour;
}

ConversionResult ConvertPictureFile(const std::string& path, const GivenChoices& given) {
  // Reduced while decoding for the spray asked for (in the picture's own orientation); a crop
  // is given in the picture's pixels, so then the picture is decoded whole.
  DecodeTarget target;
  // The decoder sees the picture before it is turned, so a 64 x 128 spray at a quarter turn is
  // asked for as 128 x 64.
  if (given.size) {
    target.spray = given.options.size;
    if (given.options.rotation % 180 != 0) std::swap(target.spray.width, target.spray.height);
  }
  target.reduce = given.options.crop.isEmpty();
  DecodedPicture decoded = DecodePicture(path, target);
  if (decoded.image.isNull()) return {.bitmap = std::nullopt, .error = decoded.error};
  const PictureConverter converter(std::move(decoded.image));
  SprayOptions options = given.options;
  // Runs after the decoding because it judges the pixels; its answers fill only the fields the
  // player did not give.
  const SprayOptions first = FirstChoices(converter, options);
  if (!given.size) options.size = first.size;
  if (!given.scaling) options.scaling = first.scaling;
  if (!given.dither) options.dither = first.dither;
  std::optional<SprayBitmap> bitmap = converter.Convert(options);
  if (!bitmap)
    return {.bitmap = std::nullopt,
            .error = platform::PlayerText(
                "PictureConverter",
                QT_TRANSLATE_NOOP("PictureConverter",
                                  "Cannot convert \"%1\": there is not enough memory."),
                {path})};
  return {.bitmap = std::move(bitmap), .error = {}};
}

SavedSpray SaveUnderFreeName(const std::string& folder, const std::string& stem,
                             const SprayBitmap& bitmap) {
  // Another program can take the free name before the file is written. The write keeps an existing
  // file and reports file_exists, so a new name is sought, at most three times; success or any
  // other error returns at once.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::string path = platform::FreeFileName(folder, stem + ".bmp");
    // No free name was found. The path reported joins folder and stem directly, so it reads
    // properly when `folder` ends in a separator.
    if (path.empty())
      return {.path = folder + stem + ".bmp",
              .error = std::make_error_code(std::errc::file_exists)};
    const std::error_code error = WriteSprayBitmap(path, bitmap, Existing::Keep);
    if (error != std::errc::file_exists) return {.path = path, .error = error};
  }
  return {.path = folder + stem + ".bmp", .error = std::make_error_code(std::errc::file_exists)};
}

std::vector<std::string> PicturesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  // Folders and names starting with a dot are left out. Files are not opened here, so whether one
  // is a picture shows only when it is decoded.
  for (const platform::FolderEntry& entry : platform::ListFolder(platform::JoinPath(folder, "*")))
    if (entry.isRegular && !entry.name.empty() && entry.name[0] != '.') names.push_back(entry.name);
  std::vector<std::string> paths;
  // The order is a list of indexes into `names`, sorted on bare names before the folder is joined
  // on.
  for (const std::size_t i : platform::SortedOrder(names))
    paths.push_back(platform::JoinPath(folder, names[i]));
  return paths;
}

} // namespace image
