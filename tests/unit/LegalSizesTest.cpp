#include "image/LegalSizes.h"

#include "wad/Wad.h"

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
  // Pairs of sides of 1 to 16 grid steps whose product of steps is at most 56.
  EXPECT_EQ(sizes.size(), 131u);
  EXPECT_EQ(seen.count({256, 16}), 1u);
  EXPECT_EQ(seen.count({16, 256}), 1u);
  EXPECT_EQ(seen.count({112, 128}), 1u);
}

TEST(IsLegalSize, GridSidesAndArea) {
  for (const SpraySize s :
       {SpraySize{112, 96}, SpraySize{112, 128}, SpraySize{128, 112}, SpraySize{224, 64},
        SpraySize{64, 224}, SpraySize{96, 128}, SpraySize{256, 32}, SpraySize{16, 16}})
    EXPECT_TRUE(image::IsLegalSize(s)) << s.width << " x " << s.height;
  for (const SpraySize s :
       {SpraySize{128, 128}, SpraySize{240, 64}, SpraySize{272, 16}, SpraySize{752, 16},
        SpraySize{16, 272}, SpraySize{0, 16}, SpraySize{104, 96}, SpraySize{-16, -16}})
    EXPECT_FALSE(image::IsLegalSize(s)) << s.width << " x " << s.height;
}

// The limit is the game's on the file: every size the rules accept compiles into a WAD of 1,024
// to 20,480 bytes, and every other size on the grid with sides up to 256 into a larger one.
TEST(IsLegalSize, MatchesTheFileSizeTheGameTakes) {
  int legal = 0;
  for (std::int32_t w = 16; w <= 256; w += 16) {
    for (std::int32_t h = 16; h <= 256; h += 16) {
      wad::Bitmap8 bitmap;
      bitmap.width = static_cast<std::uint32_t>(w);
      bitmap.height = static_cast<std::uint32_t>(h);
      bitmap.pixels.assign(static_cast<std::size_t>(w) * h, 7);
      const std::size_t bytes = wad::BuildMiptexWad("SPRAY", bitmap).size();
      const bool fits = bytes >= 1024 && bytes <= 20480;
      EXPECT_EQ(image::IsLegalSize({w, h}), fits) << w << " x " << h << ": " << bytes << " bytes";
      legal += fits ? 1 : 0;
    }
  }
  EXPECT_EQ(legal, 131);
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
        // The squares, then 8:7 and 7:8 (equally far; the wider first), then 7:6.
        OrderCase{"square",
                  500,
                  500,
                  {{112, 112},
                   {96, 96},
                   {80, 80},
                   {64, 64},
                   {48, 48},
                   {32, 32},
                   {16, 16},
                   {128, 112},
                   {112, 128},
                   {112, 96}},
                  {112, 112}},
        // 128 x 96 and 64 x 48 keep 4:3 exactly; 112 x 80 is 5% wide, which still counts as close.
        OrderCase{
            "4:3", 4000, 3000, {{128, 96}, {64, 48}, {112, 80}, {80, 64}, {96, 80}}, {128, 96}},
        OrderCase{"3:2", 3000, 2000, {{144, 96}, {96, 64}, {48, 32}}, {144, 96}},
        OrderCase{
            "16:9", 1920, 1080, {{144, 80}, {112, 64}, {80, 48}, {128, 80}, {160, 80}}, {144, 80}},
        OrderCase{"1:8", 100, 800, {{32, 256}, {16, 128}, {32, 240}, {16, 144}}, {32, 256}},
        OrderCase{"8:1", 800, 100, {{256, 32}, {128, 16}, {240, 32}, {144, 16}}, {256, 32}},
        // Nothing keeps 250:1; the nearest is the longest legal banner.
        OrderCase{"banner", 4000, 16, {{256, 16}, {240, 16}}, {256, 16}}),
    [](const testing::TestParamInfo<OrderCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ':') ch = '_';
      return name;
    });

} // namespace
