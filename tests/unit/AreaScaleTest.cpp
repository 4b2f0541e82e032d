#include "image/AreaScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A one-row premultiplied picture of opaque greys.
QImage GreyRow(const std::vector<int>& greys) {
  QImage row(static_cast<int>(greys.size()), 1, QImage::Format_ARGB32_Premultiplied);
  for (int x = 0; x < row.width(); ++x)
    row.setPixel(x, 0, qRgb(greys[x], greys[x], greys[x]));
  return row;
}

std::vector<int> Greys(const QImage& row) {
  std::vector<int> greys;
  for (int x = 0; x < row.width(); ++x)
    greys.push_back(qRed(row.pixel(x, 0)));
  return greys;
}

TEST(Resample, ReducesByAveragingTheAreaEachPixelCovers) {
  struct Case {
    std::vector<int> source;
    int width;
    std::vector<int> expected;
  };
  const Case cases[] = {
      // Three to one: a point sample or a linear one would give 255 / 0 or 0 / 0.
      {{255, 0, 0, 0, 0, 255}, 2, {85, 85}},
      // 2.5 to one: the middle source pixel counts half for each output pixel.
      {{250, 250, 0, 100, 100}, 2, {200, 80}},
      {{10, 20, 30, 40}, 4, {10, 20, 30, 40}}, // the same size copies
  };
  for (const Case& c : cases) {
    const QImage row = GreyRow(c.source);
    EXPECT_EQ(Greys(image::Resample(row, QRectF(0, 0, row.width(), 1), c.width, 1)), c.expected);
  }
}

TEST(Resample, EnlargesByLinearInterpolation) {
  const QImage row = GreyRow({0, 255});
  // Output centres fall at -0.25, 0.25, 0.75 and 1.25 source pixels; the ends hold the edge.
  EXPECT_EQ(Greys(image::Resample(row, QRectF(0, 0, 2, 1), 4, 1)),
            (std::vector<int>{0, 64, 191, 255}));
}

TEST(Resample, BlendsInPremultipliedFormSoHiddenColoursDoNotBleed) {
  QImage picture(2, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
  picture.setPixel(1, 0, qRgba(0, 255, 0, 0)); // green nobody can see
  const QImage half = image::Resample(picture, QRectF(0, 0, 2, 1), 1, 1);
  const QRgb px = half.convertToFormat(QImage::Format_ARGB32).pixel(0, 0);
  EXPECT_EQ(qAlpha(px), 128);
  EXPECT_EQ(qRed(px), 255);
  EXPECT_EQ(qGreen(px), 0);
}

TEST(Resample, WhatLiesOutsideThePictureOrItsExtentIsTransparent) {
  const QImage row = GreyRow({200, 200, 200, 200});
  // Two source pixels per output pixel, starting one pixel before the picture.
  const QImage shifted = image::Resample(row, QRectF(-1, 0, 6, 1), 3, 1);
  EXPECT_EQ(qAlpha(shifted.pixel(0, 0)), 128);
  EXPECT_EQ(qAlpha(shifted.pixel(1, 0)), 255);
  EXPECT_EQ(qAlpha(shifted.pixel(2, 0)), 128);
  // Only 3.5 of the 4 pixels hold content: the last output pixel is three quarters covered.
  const QImage cut = image::Resample(row, QRectF(0, 0, 4, 1), 2, 1, QSizeF(3.5, 1));
  EXPECT_EQ(qAlpha(cut.pixel(0, 0)), 255);
  EXPECT_EQ(qAlpha(cut.pixel(1, 0)), 191);
}

TEST(Halve, AveragesBlocksAndKeepsAnOddEdge) {
  QImage picture(3, 3, QImage::Format_ARGB32_Premultiplied);
  const int greys[3][3] = {{0, 100, 30}, {200, 101, 60}, {7, 9, 250}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      picture.setPixel(x, y, qRgb(greys[y][x], greys[y][x], greys[y][x]));
  const QImage half = image::Halve(picture);
  ASSERT_EQ(half.size(), QSize(2, 2));
  EXPECT_EQ(qRed(half.pixel(0, 0)), 100); // (0 + 100 + 200 + 101) / 4, rounded
  EXPECT_EQ(qRed(half.pixel(1, 0)), 45);  // the odd column's two pixels
  EXPECT_EQ(qRed(half.pixel(0, 1)), 8);   // the odd row's two pixels
  EXPECT_EQ(qRed(half.pixel(1, 1)), 250); // the corner alone
  EXPECT_EQ(qAlpha(half.pixel(1, 1)), 255);
}

} // namespace
