#include "image/PictureConverter.h"
#include "wad/SprayBitmap.h"

#include "image/AreaScale.h"
#include "image/BitmapHeader.h"
#include "image/PictureDecoder.h"
#include "support/HostErrors.h"
#include "support/ScratchFolder.h"
#include "wad/Bitmap8.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

namespace {

using image::Fit;
using image::PictureConverter;
using image::SprayOptions;
using testsupport::Ok;
using testsupport::ScratchFolder;

bool Clear(const QImage& spray, int x, int y) {
  return spray.pixel(x, y) == 0u;
}

// 200 x 100: a red quarter, a green half, a blue quarter.
QImage ThreeBands() {
  QImage picture(200, 100, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.fillRect(0, 0, 50, 100, QColor(255, 0, 0));
  painter.fillRect(50, 0, 100, 100, QColor(0, 255, 0));
  painter.fillRect(150, 0, 50, 100, QColor(0, 0, 255));
  return picture;
}

TEST(PictureConverter, WholePictureFitsInsideAndLeavesTheRestTransparent) {
  const PictureConverter converter(ThreeBands());
  const QImage spray = converter.Prepare({.size = {96, 96}, .fit = Fit::WholePicture});
  ASSERT_EQ(spray.size(), QSize(96, 96));
  // Scaled to 96 x 48 and centred: 24 clear rows above and below.
  for (int y = 0; y < 96; ++y)
    EXPECT_EQ(Clear(spray, 48, y), y < 24 || y >= 72) << y;
  EXPECT_EQ(spray.pixel(5, 48), qRgb(255, 0, 0));
  EXPECT_EQ(spray.pixel(48, 48), qRgb(0, 255, 0));
  EXPECT_EQ(spray.pixel(90, 48), qRgb(0, 0, 255));
}

TEST(PictureConverter, FillCoversTheSprayAndKeepsTheCentre) {
  const PictureConverter converter(ThreeBands());
  const QImage spray = converter.Prepare({.size = {96, 96}, .fit = Fit::Fill});
  ASSERT_EQ(spray.size(), QSize(96, 96));
  // Scaled to 192 x 96, of which the middle 96 columns, all green, remain.
  for (int y = 0; y < 96; y += 5)
    for (int x = 0; x < 96; x += 5)
      ASSERT_EQ(spray.pixel(x, y), qRgb(0, 255, 0)) << x << ", " << y;
}

TEST(PictureConverter, PixelsBelowHalfAlphaBecomeTransparentTheRestOpaque) {
  QImage picture(64, 64, QImage::Format_ARGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      picture.setPixel(x, y, x < 32 ? qRgba(250, 20, 20, 100) : qRgba(20, 20, 250, 200));
  const QImage spray = PictureConverter(picture).Prepare({.size = {64, 64}});
  EXPECT_TRUE(Clear(spray, 10, 10));
  // The colour as the picture has it, not darkened by its transparency.
  EXPECT_EQ(spray.pixel(50, 10), qRgb(20, 20, 250));
}

// A white picture with a red ring and a white spot inside it; one corner a little off-white
// as a JPEG would leave it.
QImage RingOnWhite(QRgb corner) {
  QImage picture(96, 96, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(200, 0, 0), 12));
  painter.drawEllipse(QPoint(48, 48), 30, 30);
  painter.end();
  picture.setPixel(95, 95, corner);
  return picture;
}

TEST(PictureConverter, BackgroundColourIsClearedFromTheEdgesInward) {
  const PictureConverter converter(RingOnWhite(qRgb(240, 245, 250)));
  ASSERT_TRUE(converter.BackgroundColour());
  const SprayOptions options{.size = {96, 96}, .transparentBackground = true};
  const QImage spray = converter.Prepare(options);
  EXPECT_TRUE(Clear(spray, 2, 2));
  EXPECT_TRUE(Clear(spray, 95, 95));
  EXPECT_TRUE(Clear(spray, 48, 8)); // between the ring and the edge
  EXPECT_EQ(spray.pixel(48, 18), qRgb(200, 0, 0));
  EXPECT_EQ(spray.pixel(48, 48), qRgb(255, 255, 255)); // the spot inside the ring stays

  // Without the option, nothing opaque is cleared.
  const QImage kept = converter.Prepare({.size = {96, 96}});
  EXPECT_EQ(kept.pixel(2, 2), qRgb(255, 255, 255));
}

// A dark-red logo on white, drawn smooth as a designer's export is: a thick ring with white
// inside it, a bar and a slanted stroke. `inner` (in spray pixels) is a point of the white
// inside the ring.
QImage DarkRedLogo() {
  QImage picture(480, 360, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(140, 16, 24), 26));
  painter.drawEllipse(QPointF(150, 180), 100, 100);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(140, 16, 24));
  painter.drawRect(QRectF(290.5, 90.3, 40, 180));
  painter.drawPolygon(QPolygonF({{350, 270}, {380, 270}, {450, 90}, {420, 90}}));
  return picture;
}

QImage ThroughJpeg(const QImage& picture, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(picture.save(&buffer, "jpeg", quality));
  return image::DecodePictureBytes(bytes, "logo.jpg").image;
}

int Luma(const image::Rgb& c) {
  return (299 * c[0] + 587 * c[1] + 114 * c[2] + 500) / 1000;
}

TEST(PictureConverter, ClearedBackgroundLeavesNoLightRingAroundALogo) {
  const QImage logo = DarkRedLogo();
  const int logoLuma = Luma({140, 16, 24});
  struct Case {
    const char* name;
    QImage picture;
  };
  const Case cases[] = {{"PNG", logo}, {"JPEG at quality 75", ThroughJpeg(logo, 75)}};
  for (const Case& c : cases) {
    const PictureConverter converter(c.picture);
    ASSERT_TRUE(converter.BackgroundColour()) << c.name;
    const SprayOptions options{.size = {128, 96}, .transparentBackground = true};
    const std::optional<image::SprayBitmap> spray = converter.Convert(options);
    ASSERT_TRUE(spray) << c.name;
    const auto at = [&](int x, int y) { return spray->indexes[y * 128 + x]; };
    // The outline: opaque pixels beside a see-through one. Lighter than the logo's own colour
    // (by more than JPEG's noise) is what shows as a ring on a dark wall.
    int outline = 0, light = 0;
    for (int y = 1; y + 1 < 96; ++y)
      for (int x = 1; x + 1 < 128; ++x) {
        if (at(x, y) == 255) continue;
        if (at(x - 1, y) != 255 && at(x + 1, y) != 255 && at(x, y - 1) != 255 &&
            at(x, y + 1) != 255)
          continue;
        ++outline;
        if (Luma(spray->palette[at(x, y)]) > logoLuma + 32) ++light;
      }
    ASSERT_GT(outline, 200) << c.name;
    EXPECT_LT(light * 100, outline) << c.name << ": " << light << " of " << outline;
    // The white inside the ring touches the logo all round and stays.
    const std::uint8_t inside = at(40, 48);
    ASSERT_NE(inside, 255) << c.name;
    EXPECT_GT(Luma(spray->palette[inside]), 230) << c.name;
  }
}

TEST(PictureConverter, CornersThatDisagreeMakeNoBackground) {
  const PictureConverter converter(RingOnWhite(qRgb(200, 200, 200)));
  EXPECT_FALSE(converter.BackgroundColour());
  const QImage spray = converter.Prepare({.size = {96, 96}, .transparentBackground = true});
  EXPECT_EQ(spray.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(PictureConverter, ReducedCopiesGiveWhatAveragingThePictureGives) {
  // Odd sides, so every halving has a cut-off column and row whose place must be kept, and
  // waves steep enough that a copy shifted by a few pixels differs from the picture.
  QImage picture(1999, 1401, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y,
                       qRgb(static_cast<int>(127.5 + 127 * std::sin(x / 24.0)),
                            static_cast<int>(127.5 + 127 * std::cos(y / 17.0)),
                            static_cast<int>(127.5 + 127 * std::sin((x + y) / 30.0))));
  const PictureConverter converter(picture);
  for (const Fit fit : {Fit::Fill, Fit::WholePicture}) {
    const QImage spray = converter.Prepare({.size = {112, 80}, .fit = fit});
    // The same spray averaged straight from the whole picture, made see-through the same way.
    const double scale = fit == Fit::Fill ? std::max(112.0 / 1999, 80.0 / 1401)
                                          : std::min(112.0 / 1999, 80.0 / 1401);
    const QRectF from((1999 - 112 / scale) / 2, (1401 - 80 / scale) / 2, 112 / scale, 80 / scale);
    const QImage direct = image::Resample(picture, from, 112, 80);
    double total = 0;
    int worst = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 112; ++x) {
        const QRgb a = spray.pixel(x, y), b = direct.pixel(x, y);
        ASSERT_EQ(qAlpha(a) != 0, qAlpha(b) >= 128) << x << ", " << y;
        if (qAlpha(a) == 0) continue;
        const QRgb c = qUnpremultiply(b);
        for (const int d : {qRed(a) - qRed(c), qGreen(a) - qGreen(c), qBlue(a) - qBlue(c)}) {
          total += std::abs(d);
          worst = std::max(worst, std::abs(d));
        }
      }
    EXPECT_LT(total / (112 * 80 * 3), 1.0);
    EXPECT_LE(worst, 4);
  }
}

// Pixel art: `colours` flat colours in blocks of `block` pixels, hard edges between them.
QImage PixelArt(int width, int height, int block, std::vector<QRgb> colours) {
  QImage picture(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.setPixel(x, y, colours[((x / block) * 7 + (y / block) * 3) % colours.size()]);
  return picture;
}

QImage Photo(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  std::uint32_t state = 99;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      const int noise = static_cast<int>(state >> 28);
      picture.setPixel(x, y, qRgb((x + noise) % 256, (y * 2 + noise) % 256, (x + y) / 3 % 256));
    }
  return picture;
}

const std::vector<QRgb> kFourColours = {qRgb(20, 20, 20), qRgb(250, 200, 40), qRgb(30, 120, 220),
                                        qRgba(0, 0, 0, 0)};

TEST(FirstChoices, KeepAPixelArtSprayAsItIsAndDitherOnlyWhereColoursMustGo) {
  struct Case {
    const char* name;
    QImage picture;
    image::SpraySize size;
    image::Scaling scaling;
    bool dither;
  };
  const Case cases[] = {
      {"64 x 64 pixel art",
       PixelArt(64, 64, 4, kFourColours),
       {64, 64},
       image::Scaling::SharpPixels,
       false},
      {"a 32 x 32 icon",
       PixelArt(32, 32, 1, {qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(9, 9, 9)}),
       {32, 32},
       image::Scaling::SharpPixels,
       false},
      {"pixel art of no spray size", PixelArt(100, 60, 5, kFourColours),
       image::DefaultSize(100, 60), image::Scaling::SharpPixels, false},
      {"a photo", Photo(300, 200), image::DefaultSize(300, 200), image::Scaling::Smooth, true},
      // Flat colours, smooth edges: fewer than 256 colours once reduced.
      {"a smooth logo", DarkRedLogo(), image::DefaultSize(480, 360), image::Scaling::Smooth, false},
  };
  for (const Case& c : cases) {
    const SprayOptions first = image::FirstChoices(PictureConverter(c.picture));
    EXPECT_EQ(first.size, c.size) << c.name;
    EXPECT_EQ(first.scaling, c.scaling) << c.name;
    EXPECT_EQ(first.dither, c.dither) << c.name;
  }
}

// The colour a spray gives its pixel, or 0 for the see-through index.
QRgb SprayColour(const image::SprayBitmap& spray, int x, int y) {
  const std::uint8_t index = spray.indexes[static_cast<std::size_t>(y) * spray.width + x];
  if (index == image::kTransparentIndex) return 0;
  const image::Rgb& c = spray.palette[index];
  return qRgb(c[0], c[1], c[2]);
}

TEST(PictureConverter, PixelArtOfASpraySizeConvertsLosslessly) {
  const QImage picture = PixelArt(64, 64, 4, kFourColours);
  const PictureConverter converter(picture);
  const std::optional<image::SprayBitmap> spray = converter.Convert(image::FirstChoices(converter));
  ASSERT_TRUE(spray);
  ASSERT_EQ(spray->width, 64);
  ASSERT_EQ(spray->height, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(SprayColour(*spray, x, y), qAlpha(picture.pixel(x, y)) ? picture.pixel(x, y) : 0)
          << x << ", " << y;
}

TEST(PictureConverter, SharpPixelsEnlargeInWholeBlocksOfTheSameColours) {
  const QImage icon =
      PixelArt(32, 32, 1, {qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(250, 250, 250), qRgb(0, 90, 0)});
  const PictureConverter converter(icon);
  SprayOptions options = image::FirstChoices(converter);
  ASSERT_EQ(options.scaling, image::Scaling::SharpPixels);
  options.size = {96, 96};
  const std::optional<image::SprayBitmap> spray = converter.Convert(options);
  ASSERT_TRUE(spray);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      ASSERT_EQ(SprayColour(*spray, x, y), icon.pixel(x / 3, y / 3)) << x << ", " << y;
  // Smooth would have blended them: more colours than the icon has.
  options.scaling = image::Scaling::Smooth;
  const std::optional<image::SprayBitmap> smooth = converter.Convert(options);
  ASSERT_TRUE(smooth);
  EXPECT_NE(SprayColour(*smooth, 1, 2), icon.pixel(0, 0));
}

// 64 x 32 in four flat quarters: red, green above; blue, yellow below.
QImage Quarters() {
  QImage picture(64, 32, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.fillRect(0, 0, 32, 16, QColor(255, 0, 0));
  painter.fillRect(32, 0, 32, 16, QColor(0, 255, 0));
  painter.fillRect(0, 16, 32, 16, QColor(0, 0, 255));
  painter.fillRect(32, 16, 32, 16, QColor(255, 255, 0));
  return picture;
}

TEST(PictureConverter, TurnsMirrorsAndCropsBeforePlacing) {
  const QRgb r = qRgb(255, 0, 0), g = qRgb(0, 255, 0), b = qRgb(0, 0, 255), y = qRgb(255, 255, 0);
  struct Case {
    int rotation;
    bool mirror;
    QRectF crop;
    image::SpraySize size;
    std::array<QRgb, 4> quarters; // top left, top right, bottom left, bottom right
  };
  const Case cases[] = {
      {0, false, {}, {64, 32}, {r, g, b, y}},
      {90, false, {}, {32, 64}, {b, r, y, g}},
      {180, false, {}, {64, 32}, {y, b, g, r}},
      {270, false, {}, {32, 64}, {g, y, r, b}},
      {0, true, {}, {64, 32}, {g, r, y, b}},
      {90, true, {}, {32, 64}, {r, b, g, y}},
      // The right half, enlarged to the whole spray; then the same of the turned picture.
      {0, false, {32, 0, 32, 32}, {32, 32}, {g, g, y, y}},
      {90, false, {0, 32, 32, 32}, {32, 32}, {y, g, y, g}},
  };
  const PictureConverter converter(Quarters());
  for (const Case& c : cases) {
    const SprayOptions options{.size = c.size,
                               .crop = c.crop,
                               .rotation = c.rotation,
                               .mirror = c.mirror,
                               .scaling = image::Scaling::SharpPixels};
    const QImage spray = converter.Prepare(options);
    ASSERT_EQ(spray.size(), QSize(c.size.width, c.size.height));
    const int w = c.size.width, h = c.size.height;
    const QPoint at[4] = {{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
    for (int q = 0; q < 4; ++q)
      EXPECT_EQ(spray.pixel(at[q]), c.quarters[q])
          << c.rotation << (c.mirror ? " mirrored" : "") << ", quarter " << q;
  }
}

TEST(OneColourSpray, WritesTheMenusRampAndTakesEachPixelsOpacityAsItsIndex) {
  // Premultiplied: a dark grey at full opacity, white at half, a light grey at a quarter.
  QImage placed(3, 1, QImage::Format_ARGB32_Premultiplied);
  placed.setPixel(0, 0, qRgba(40, 40, 40, 255));
  placed.setPixel(1, 0, qRgba(128, 128, 128, 128));
  placed.setPixel(2, 0, qRgba(50, 50, 50, 64));
  struct Case {
    image::Rgb colour, last;
    bool byAlpha, invert;
    std::vector<std::uint8_t> indexes;
  };
  const Case cases[] = {
      {{255, 128, 0}, {255, 128, 0}, true, false, {255, 128, 64}},
      // Darkness, and lightness, each times the opacity.
      {{10, 20, 30}, {10, 20, 30}, false, false, {215, 0, 14}},
      {{10, 20, 30}, {10, 20, 30}, false, true, {40, 128, 50}},
      // Pure blue would make the game take it for a colour spray.
      {{0, 0, 255}, {0, 0, 254}, true, false, {255, 128, 64}},
  };
  for (const Case& c : cases) {
    const image::SprayBitmap spray = image::OneColourSpray(placed, c.colour, c.byAlpha, c.invert);
    EXPECT_EQ(spray.palette[255], c.last);
    for (int i = 0; i < 256; ++i)
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(spray.palette[i][k], (c.last[k] * i + 127) / 255) << i;
    EXPECT_EQ(spray.indexes, c.indexes);
  }
}

TEST(PictureConverter, RefusesSizesThatAreNoSize) {
  const PictureConverter converter(ThreeBands());
  EXPECT_TRUE(converter.Prepare({.size = {0, 16}}).isNull());
  EXPECT_TRUE(converter.Prepare({.size = {16, -16}}).isNull());
  EXPECT_FALSE(converter.Convert({.size = {4096, 16}}));
}

TEST(ConvertPictureFile, WritesASprayThatQlumpyReadsPixelForPixel) {
  ScratchFolder folder;
  QImage picture(300, 200, QImage::Format_ARGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      picture.setPixel(x, y,
                       qRgba(x % 256, y, 128,
                             (x - 150) * (x - 150) + (y - 100) * (y - 100) < 80 * 80 ? 255 : 0));
  ASSERT_TRUE(picture.save(QString::fromStdString(folder / "round.png")));

  const image::ConversionResult result = image::ConvertPictureFile(folder / "round.png", {});
  ASSERT_TRUE(result.bitmap) << result.error;
  const image::SprayBitmap& bitmap = *result.bitmap;
  // The largest legal 3:2.
  EXPECT_EQ(bitmap.width, 144);
  EXPECT_EQ(bitmap.height, 96);

  ASSERT_EQ(image::WriteSprayBitmap(folder / "round.bmp", bitmap, image::Existing::Keep), Ok());
  const std::string bytes = folder.Read("round.bmp");
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  EXPECT_EQ(image::ReadBitmapHeader(span), (image::BitmapFacts{144, 96, 8}));
  const wad::Bitmap8Result loaded = wad::LoadBitmap8(span);
  ASSERT_TRUE(loaded.bitmap) << loaded.error;
  EXPECT_EQ(loaded.bitmap->pixels, bitmap.indexes);
  EXPECT_EQ(loaded.bitmap->palette[255], image::kTransparentColour);
  // The disc is opaque, the corners are not.
  EXPECT_NE(loaded.bitmap->pixels[48 * 144 + 72], 255);
  EXPECT_EQ(loaded.bitmap->pixels[0], 255);
  EXPECT_EQ(loaded.bitmap->pixels[144 * 96 - 1], 255);
}

TEST(ConvertPictureFile, GivesTheDecodersMessage) {
  ScratchFolder folder;
  const image::ConversionResult result = image::ConvertPictureFile(folder / "none.png", {});
  EXPECT_FALSE(result.bitmap);
  EXPECT_EQ(result.error, "Cannot convert \"" + (folder / "none.png") +
                              "\": the file does not exist (was it moved or deleted?).");
}

} // namespace
