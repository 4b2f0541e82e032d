#include "image/SuggestedSize.h"

#include <gtest/gtest.h>

namespace {

using image::SuggestedSize;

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
    testing::Values(SizeCase{100, 100, {112, 112}}, SizeCase{120, 100, {112, 128}},
                    SizeCase{104, 104, {112, 112}}, SizeCase{111, 111, {112, 112}},
                    // 128 x 128 would break the area rule.
                    SizeCase{256, 256, {112, 112}}, SizeCase{200, 150, {96, 128}},
                    SizeCase{640, 480, {96, 128}}, SizeCase{96, 128, {128, 96}},
                    SizeCase{300, 200, {96, 144}},
                    // 6.4:1 tall: 32 x 208 (6.5:1) is close enough and larger than any exact fit.
                    SizeCase{50, 320, {208, 32}},
                    // Tiny bitmaps get the largest legal size of their proportions, not a zero.
                    SizeCase{1, 1, {112, 112}}, SizeCase{7, 7, {112, 112}},
                    // Proportions no legal size keeps: the nearest, the longest banner.
                    SizeCase{2000, 7, {16, 256}}, SizeCase{4000, 16, {16, 256}},
                    SizeCase{4096, 3, {16, 256}}, SizeCase{1, 20000, {256, 16}},
                    SizeCase{12288, 1, {16, 256}},
                    // Sides whose product overflows 32 bits.
                    SizeCase{65536, 65536, {112, 112}}));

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
