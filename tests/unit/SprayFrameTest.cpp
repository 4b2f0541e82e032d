#include "image/SprayFrame.h"

#include <gtest/gtest.h>

namespace {

using image::SprayFrame;

TEST(SprayFrame, ZoomsFromTheWholePictureToOnePicturePixelPerSprayPixel) {
  SprayFrame frame;
  frame.Reset({400, 300}, {100, 50}, false);
  // Whole: 400 x 300 fits in 100 x 50 at 6 picture pixels a spray pixel, centred.
  EXPECT_EQ(frame.Part(), QRectF(-100, 0, 600, 300));
  frame.Zoom(100, {50, 25});
  EXPECT_EQ(frame.Part(), QRectF(150, 125, 100, 50));
  frame.Zoom(-100, {50, 25});
  EXPECT_DOUBLE_EQ(frame.Scale(), 6);
  frame.Reset({400, 300}, {100, 50}, true);
  EXPECT_EQ(frame.Part(), QRectF(0, 50, 400, 200));
  // A picture smaller than the spray zooms no further in than Fill shows it.
  frame.Reset({20, 10}, {64, 64}, false);
  frame.Zoom(100, {32, 32});
  EXPECT_DOUBLE_EQ(frame.Scale(), 10.0 / 64);
}

TEST(SprayFrame, MovesWithThePointerAndKeepsThePointUnderItWhenZooming) {
  SprayFrame frame;
  frame.Reset({400, 300}, {100, 50}, true); // 4 picture pixels a spray pixel
  frame.MoveBy(10, -5);                     // the picture right and up: the part left and down
  EXPECT_EQ(frame.Part(), QRectF(-40, 70, 400, 200));
  // The picture point under the frame's top left corner stays there.
  const QPointF corner = frame.Part().topLeft();
  frame.Zoom(2, {0, 0});
  EXPECT_EQ(frame.Part().topLeft(), corner);
  EXPECT_LT(frame.Scale(), 4);
  // However far it is pushed, the picture stays under the frame's middle.
  frame.MoveBy(10000, 10000);
  EXPECT_EQ(frame.Centre(), QPointF(0, 0));
  frame.Mirror();
  EXPECT_EQ(frame.Centre(), QPointF(400, 0));
}

} // namespace
