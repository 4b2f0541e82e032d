#include "image/PictureConverter.h"
#include "wad/SprayBitmap.h"

#include "image/AreaScale.h"
#include "image/BitmapHeader.h"
#include "support/ScratchFolder.h"
#include "wad/Bitmap8.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <span>

namespace {

using image::Fit;
using image::PictureConverter;
using image::SprayOptions;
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

  ASSERT_EQ(image::WriteSprayBitmap(folder / "round.bmp", bitmap, image::Existing::Keep), 0);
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
