#include "image/SuggestedSize.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using image::RoundDimension;
using image::SuggestedSize;

TEST(RoundDimension, NearestGridLineUnlessUpReachesTheLimit) {
  struct Case {
    std::int32_t value, other, expected;
  };
  const Case cases[] = {
      {0, 500, 0},
      {16, 5000, 16},  // already on the grid, even when it breaks the area
      {7, 1000, 0},    // below 8 gives 0
      {23, 1, 16},     // remainder 7 goes down
      {24, 100, 32},   // remainder exactly 8 goes up
      {8, 767, 16},    // 16 x 767 = 12272 stays below
      {8, 768, 0},     // 16 x 768 = 12288 reaches the limit
      {120, 100, 112}, // 128 x 100 too large
      {104, 104, 112},
      {-20, 1, -16}, // the remainder takes the sign of the value
      {std::numeric_limits<std::int32_t>::max(), 0, 2147483632}, // up would not fit
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundDimension(c.value, c.other), c.expected) << c.value << ", " << c.other;
}

struct SizeCase {
  std::int32_t width;
  std::int32_t height;
  SuggestedSize expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.width << " x " << c.height;
}

class SuggestSize : public testing::TestWithParam<SizeCase> {};

TEST_P(SuggestSize, GivesHeightAndWidth) {
  const SizeCase& c = GetParam();
  const SuggestedSize got = image::SuggestSize(c.width, c.height);
  EXPECT_EQ(got.height, c.expected.height);
  EXPECT_EQ(got.width, c.expected.width);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuggestSize,
    testing::Values(
        // Small enough: only the grid is wrong.
        SizeCase{100, 100, {96, 96}}, SizeCase{120, 100, {96, 112}},
        SizeCase{104, 104, {112, 112}}, // rounded independently, may itself reach the limit
        // Too large.
        SizeCase{200, 150, {80, 112}}, SizeCase{96, 128, {112, 80}}, SizeCase{256, 256, {96, 96}},
        SizeCase{640, 480, {80, 112}}, SizeCase{2000, 7, {0, 1984}},
        // 96 x 111 would already do, but the long side always takes one step.
        SizeCase{111, 111, {80, 80}},
        // At 304 the short side is 47.5: +0.5 makes it 48 (too large), plain truncation 47.
        SizeCase{50, 320, {288, 32}},
        // Extreme ratios: the short side rounds to 0 on the first step, and the loop ends.
        SizeCase{1, 20000, {19984, 0}}, SizeCase{20000, 1, {0, 19984}},
        SizeCase{12288, 1, {0, 12272}},
        // Wraps to 0 in a 32-bit product; still too large, stepped down on a 1:1 ratio.
        SizeCase{65536, 65536, {96, 96}}));

TEST(SuggestSizeMessage, NamesHeightFirstAndAsksForEightBitsOnlyWhenNeeded) {
  EXPECT_EQ(image::SuggestSizeMessage(80, 112, 24),
            "Height: 80\nWidth: 112\n\nAdjusting the selected bitmap to these dimensions should "
            "make it a valid size and will keep the aspect ratio the same (if possible). You will "
            "need to change it to an 8-bit bitmap as well. Also, don't forget to make sure that "
            "the last palette entry is blue.");
  EXPECT_EQ(image::SuggestSizeMessage(96, 96, 8),
            "Height: 96\nWidth: 96\n\nAdjusting the selected bitmap to these dimensions should "
            "make it a valid size and will keep the aspect ratio the same (if possible). Also, "
            "don't forget to make sure that the last palette entry is blue.");
}

} // namespace
