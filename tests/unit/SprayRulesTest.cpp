#include "image/SprayRules.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

constexpr auto kIconArea = image::SprayRule::Area;
constexpr auto kIconDepth = image::SprayRule::Depth;
constexpr auto kIconHeight = image::SprayRule::Height;
constexpr auto kIconWidth = image::SprayRule::Width;

struct RuleCase {
  std::int32_t width;
  std::int32_t height;
  std::uint16_t bits;
  const char* infoLine;
  std::vector<image::SprayRule> icons;
  bool sprayValid;
  bool sizeValid;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.width << " wide, " << c.height << " high, " << c.bits << " bits";
}

class SprayRules : public testing::TestWithParam<RuleCase> {};

TEST_P(SprayRules, InfoLineIconsAndValidity) {
  const RuleCase& c = GetParam();
  const image::SprayCheck check = image::CheckSprayRules(c.width, c.height, c.bits);
  EXPECT_EQ(check.infoLine, c.infoLine);
  EXPECT_EQ(check.BrokenRules(), c.icons);
  EXPECT_EQ(check.sprayValid, c.sprayValid);
  EXPECT_EQ(check.sizeValid, c.sizeValid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SprayRules,
    testing::Values(RuleCase{112, 96, 8, "96 x 112 x 8-bits", {}, true, true},
                    RuleCase{100,
                             90,
                             24,
                             "90* x 100* x 24-bits*",
                             {kIconHeight, kIconWidth, kIconDepth},
                             false,
                             false},
                    RuleCase{16, 16, 1, "16 x 16 x 1-bit*", {kIconDepth}, false, true},
                    RuleCase{127, 96, 8, "96 x 127* x 8-bits", {kIconWidth}, false, false},
                    RuleCase{64, 64, 4, "64 x 64 x 4-bits*", {kIconDepth}, false, true},
                    // The largest areas whose WAD the game still takes: 14336 pixels.
                    RuleCase{112, 128, 8, "128 x 112 x 8-bits", {}, true, true},
                    RuleCase{128, 112, 8, "112 x 128 x 8-bits", {}, true, true},
                    RuleCase{224, 64, 8, "64 x 224 x 8-bits", {}, true, true},
                    RuleCase{96, 128, 8, "128 x 96 x 8-bits", {}, true, true},
                    RuleCase{256, 16, 8, "16 x 256 x 8-bits", {}, true, true},
                    RuleCase{16, 256, 8, "256 x 16 x 8-bits", {}, true, true},
                    // One grid step more: too many pixels for the file, or a side over 256.
                    RuleCase{128, 128, 8, "128 x 128 x 8-bits", {kIconArea}, false, false},
                    RuleCase{240, 64, 8, "64 x 240 x 8-bits", {kIconArea}, false, false},
                    RuleCase{272, 16, 8, "16 x 272* x 8-bits", {kIconWidth}, false, false},
                    RuleCase{752, 16, 8, "16 x 752* x 8-bits", {kIconWidth}, false, false},
                    RuleCase{16, 272, 8, "272* x 16 x 8-bits", {kIconHeight}, false, false},
                    RuleCase{0, 16, 8, "16 x 0* x 8-bits", {kIconWidth}, false, false},
                    // Depth and area icons come in that order, after height and width.
                    RuleCase{200,
                             150,
                             24,
                             "150* x 200* x 24-bits*",
                             {kIconHeight, kIconWidth, kIconDepth, kIconArea},
                             false,
                             false},
                    // 65536 x 65536 wraps to 0 in 32 bits; it must still be too large.
                    RuleCase{65536,
                             65536,
                             8,
                             "65536* x 65536* x 8-bits",
                             {kIconHeight, kIconWidth, kIconArea},
                             false,
                             false}));

} // namespace

namespace {

struct TooltipCase {
  image::SprayRule rule;
  std::int32_t width;
  std::int32_t height;
  std::uint16_t bits;
  const char* text;
};

class RuleTooltipTest : public ::testing::TestWithParam<TooltipCase> {};

TEST_P(RuleTooltipTest, NamesTheBrokenRuleWithItsNumbers) {
  const TooltipCase& c = GetParam();
  EXPECT_EQ(image::RuleTooltip(c.rule, c.width, c.height, c.bits), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RuleTooltipTest,
    ::testing::Values(
        TooltipCase{image::SprayRule::Height, 112, 100, 8, "Height 100 is not a multiple of 16"},
        TooltipCase{image::SprayRule::Width, 120, 96, 8, "Width 120 is not a multiple of 16"},
        TooltipCase{image::SprayRule::Width, 752, 16, 8,
                    "Width 752 is more than 256, the widest spray the game loads"},
        TooltipCase{image::SprayRule::Height, 16, 272, 8,
                    "Height 272 is more than 256, the tallest spray the game loads"},
        TooltipCase{image::SprayRule::Width, 0, 16, 8,
                    "Width 0 is less than 16, the smallest side a spray may have"},
        TooltipCase{image::SprayRule::Area, 128, 128, 8,
                    "128 wide x 128 high = 16384 pixels; the game takes at most 14336 (a spray "
                    "file of at most 20 KB)"},
        TooltipCase{image::SprayRule::Area, 65536, 65536, 8,
                    "65536 wide x 65536 high = 4294967296 pixels; the game takes at most 14336 "
                    "(a spray file of at most 20 KB)"},
        TooltipCase{image::SprayRule::Depth, 1920, 1080, 24,
                    "24 bits per pixel; sprays need 8 (256 colours)"},
        TooltipCase{image::SprayRule::Depth, 16, 16, 1,
                    "1 bit per pixel; sprays need 8 (256 colours)"}));

TEST(IsWadSprayName, OnlyTheLastThreeCharactersCount) {
  struct Case {
    std::string_view name;
    bool wad;
  };
  const Case cases[] = {
      {"X.WAD", true}, {"abc.Wad", true},  {"fowad", true},
      {"wad", true},   {"red.bmp", false}, {"wad.bmp", false},
      {"ad", false},   {"", false},        {"/sprays/wad/red.bmp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(image::IsWadSprayName(c.name), c.wad) << c.name;
  }
}

} // namespace
