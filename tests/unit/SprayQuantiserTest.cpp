#include "image/SprayQuantiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// A photograph-like picture: far more than 255 colours, with see-through patches and pixels
// either side of half alpha.
QImage ManyColoursWithAlpha(int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int alpha = (x / 8 + y / 8) % 3 == 0 ? (x % 2 ? 127 : 0) : (x % 2 ? 128 : 255);
      picture.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x * y) % 256, alpha));
    }
  return picture;
}

TEST(QuantiseSpray, Index255IsForTransparentPixelsOnly) {
  const QImage picture = ManyColoursWithAlpha(112, 96);
  for (const auto effort : {image::Effort::Best, image::Effort::Preview})
    for (const bool dither : {true, false}) {
      const auto bitmap = image::QuantiseSpray(picture, dither, effort);
      ASSERT_TRUE(bitmap);
      ASSERT_EQ(bitmap->indexes.size(), 112u * 96);
      EXPECT_EQ(bitmap->palette[255], image::kTransparentColour);
      std::size_t opaque = 0;
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 112; ++x) {
          const bool transparent = qAlpha(picture.pixel(x, y)) < 128;
          const std::uint8_t index = bitmap->indexes[static_cast<std::size_t>(y) * 112 + x];
          ASSERT_EQ(index == 255, transparent) << x << ", " << y << (dither ? " dithered" : "");
          opaque += !transparent;
        }
      EXPECT_GT(opaque, 0u);
    }
}

TEST(QuantiseSpray, NeverUsesIndex255WithoutTransparency) {
  // 12,288 different colours, the blue of the transparent colour among them: the library
  // would use all 256 entries if it were let.
  QImage picture(128, 96, QImage::Format_RGB32);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 128; ++x)
      picture.setPixel(x, y, qRgb(x * 2, y * 2, (x + y) % 2 ? 255 : 0));
  picture.setPixel(0, 0, qRgb(0, 0, 255));
  const auto bitmap = image::QuantiseSpray(picture, false);
  ASSERT_TRUE(bitmap);
  std::set<int> used(bitmap->indexes.begin(), bitmap->indexes.end());
  EXPECT_EQ(used.count(255), 0u);
  EXPECT_GT(used.size(), 200u); // the colours are used, not thrown away
}

TEST(QuantiseSpray, KeepsAFewColoursExactly) {
  QImage picture(16, 16, QImage::Format_ARGB32);
  const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(12, 200, 99)};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      picture.setPixel(x, y, y < 4 ? qRgba(0, 0, 0, 0) : colours[(x + y) % 3]);
  const auto bitmap = image::QuantiseSpray(picture, true);
  ASSERT_TRUE(bitmap);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::uint8_t index = bitmap->indexes[static_cast<std::size_t>(y) * 16 + x];
      if (y < 4) {
        EXPECT_EQ(index, 255);
        continue;
      }
      ASSERT_LT(index, 255);
      const image::Rgb& c = bitmap->palette[index];
      const QRgb want = colours[(x + y) % 3];
      EXPECT_EQ(qRgb(c[0], c[1], c[2]), want) << x << ", " << y;
    }
}

TEST(QuantiseSpray, AllTransparentGivesOnlyIndex255) {
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(qRgba(90, 90, 90, 20));
  const auto bitmap = image::QuantiseSpray(picture, true);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(std::set<int>(bitmap->indexes.begin(), bitmap->indexes.end()), std::set<int>{255});
}

} // namespace
