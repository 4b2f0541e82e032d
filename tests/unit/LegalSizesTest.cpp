#include "image/LegalSizes.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace image {
// Found by GoogleTest through the argument's namespace.
inline void PrintTo(const SpraySize& s, std::ostream* os) {
  *os << s.width << " x " << s.height;
}
} // namespace image

namespace {

using image::SpraySize;

TEST(LegalSizes, ListsEveryLegalSizeOnce) {
  const std::vector<SpraySize> sizes = image::LegalSizes(4, 3);
  std::set<std::pair<int, int>> seen;
  for (const SpraySize& s : sizes) {
    EXPECT_TRUE(image::IsLegalSize(s)) << s.width << " x " << s.height;
    seen.insert({s.width, s.height});
  }
  EXPECT_EQ(seen.size(), sizes.size());
  // Pairs of sides in steps of 16 whose product of steps stays at 47 or below.
  EXPECT_EQ(sizes.size(), 188u);
  EXPECT_EQ(seen.count({752, 16}), 1u);
  EXPECT_EQ(seen.count({16, 752}), 1u);
}

TEST(IsLegalSize, GridMinimumAndArea) {
  EXPECT_TRUE(image::IsLegalSize({112, 96}));
  EXPECT_TRUE(image::IsLegalSize({752, 16}));
  EXPECT_FALSE(image::IsLegalSize({128, 96})); // exactly 12288
  EXPECT_FALSE(image::IsLegalSize({768, 16}));
  EXPECT_FALSE(image::IsLegalSize({0, 16}));
  EXPECT_FALSE(image::IsLegalSize({104, 96}));
  EXPECT_FALSE(image::IsLegalSize({-16, -16}));
}

struct OrderCase {
  const char* name;
  std::int32_t width, height;
  std::vector<SpraySize> first; // the start of the list, in order
  SpraySize defaultSize;
};

class LegalSizeOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(LegalSizeOrder, NearestProportionsFirstThenLargerArea) {
  const OrderCase& c = GetParam();
  const std::vector<SpraySize> sizes = image::LegalSizes(c.width, c.height);
  ASSERT_GE(sizes.size(), c.first.size());
  for (std::size_t i = 0; i < c.first.size(); ++i)
    EXPECT_EQ(sizes[i], c.first[i]) << "entry " << i;
  EXPECT_EQ(image::DefaultSize(c.width, c.height), c.defaultSize);
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, LegalSizeOrder,
    testing::Values(
        // The squares, then 7:6 and 6:7 (equally far; the wider first), then 6:5.
        OrderCase{"square",
                  500,
                  500,
                  {{96, 96},
                   {80, 80},
                   {64, 64},
                   {48, 48},
                   {32, 32},
                   {16, 16},
                   {112, 96},
                   {96, 112},
                   {96, 80}},
                  {96, 96}},
        // 64 x 48 is the only exact 4:3; 112 x 80 is 5% wide, which still counts as close.
        OrderCase{
            "4:3", 4000, 3000, {{64, 48}, {112, 80}, {80, 64}, {96, 80}, {96, 64}}, {112, 80}},
        OrderCase{
            "16:9", 1920, 1080, {{144, 80}, {112, 64}, {80, 48}, {128, 80}, {128, 64}}, {144, 80}},
        OrderCase{"1:8", 100, 800, {{32, 256}, {16, 128}, {32, 272}, {32, 240}}, {32, 256}},
        OrderCase{"8:1", 800, 100, {{256, 32}, {128, 16}, {272, 32}, {240, 32}}, {256, 32}},
        // Nothing keeps 250:1; the nearest is the longest legal banner.
        OrderCase{"banner", 4000, 16, {{752, 16}, {736, 16}}, {752, 16}}),
    [](const testing::TestParamInfo<OrderCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ':') ch = '_';
      return name;
    });

} // namespace
