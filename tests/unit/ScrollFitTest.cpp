#include "image/ScrollFit.h"

#include <gtest/gtest.h>

namespace {

using image::FitScrollBars;
using image::ScrollBarFit;
using image::ScrollCode;
using image::ScrollFit;

constexpr std::int32_t kClientW = 150;
constexpr std::int32_t kClientH = 140;
constexpr std::int32_t kBar = 17;

struct FitCase {
  const char* what;
  std::int32_t imageW, imageH;
  ScrollFit expected;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.what;
}

constexpr ScrollBarFit kNone{};
constexpr ScrollBarFit Bar(std::int32_t extent, std::int32_t page) {
  return {.needed = true, .rangeMin = 0, .rangeMax = extent - 1, .page = page};
}

class FitsScrollBars : public testing::TestWithParam<FitCase> {};

TEST_P(FitsScrollBars, BarsAndDrawableArea) {
  const FitCase& c = GetParam();
  const ScrollFit fit = FitScrollBars(kClientW, kClientH, kBar, c.imageW, c.imageH);
  EXPECT_EQ(fit.drawableWidth, c.expected.drawableWidth);
  EXPECT_EQ(fit.drawableHeight, c.expected.drawableHeight);
  EXPECT_EQ(fit.horizontal, c.expected.horizontal);
  EXPECT_EQ(fit.vertical, c.expected.vertical);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitsScrollBars,
    testing::Values(FitCase{"smaller both ways", 100, 100, {150, 140, kNone, kNone}},
                    FitCase{"exactly the box", 150, 140, {150, 140, kNone, kNone}},
                    FitCase{"wider, low enough for the horizontal bar",
                            300,
                            123,
                            {150, 123, Bar(300, 150), kNone}},
                    FitCase{"wider, fits the full height but not less a bar",
                            300,
                            130,
                            {133, 123, Bar(300, 133), Bar(130, 123)}},
                    FitCase{"taller, narrow enough for the vertical bar",
                            133,
                            300,
                            {133, 140, kNone, Bar(300, 140)}},
                    FitCase{"taller, fits the full width but not less a bar",
                            140,
                            300,
                            {133, 123, Bar(140, 133), Bar(300, 123)}},
                    FitCase{"one row too tall pulls in both bars",
                            150,
                            141,
                            {133, 123, Bar(150, 133), Bar(141, 123)}}));

TEST(NewScrollOffset, StepsAndClampsAtBothEnds) {
  // A 300-pixel image in a 133-pixel area: offsets run from 0 to 167.
  constexpr std::int32_t kImage = 300;
  constexpr std::int32_t kArea = 133;
  struct Case {
    ScrollCode code;
    std::int32_t current, thumb, expected;
  };
  const Case cases[] = {
      {ScrollCode::LineDown, 0, 99, 1},      {ScrollCode::LineUp, 5, 99, 4},
      {ScrollCode::LineUp, 0, 99, 0},        {ScrollCode::LineDown, 167, 99, 167},
      {ScrollCode::PageDown, 0, 99, 20},     {ScrollCode::PageUp, 30, 99, 10},
      {ScrollCode::PageUp, 10, 99, 0},       {ScrollCode::PageDown, 160, 99, 167},
      {ScrollCode::ThumbTrack, 0, 50, 50},   {ScrollCode::ThumbPosition, 0, 70, 70},
      {ScrollCode::ThumbTrack, 0, 500, 167}, {ScrollCode::ThumbPosition, 0, -5, 0},
      {ScrollCode::Top, 80, 99, 0},          {ScrollCode::Bottom, 3, 99, 167},
      {ScrollCode::EndScroll, 50, 99, 50},   {ScrollCode::EndScroll, 400, 99, 167},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(image::NewScrollOffset(c.code, c.current, c.thumb, kImage, kArea), c.expected)
        << "code " << static_cast<int>(c.code) << " from " << c.current;
  }
}

TEST(NewScrollOffset, ImageThatFitsStaysAtZero) {
  for (ScrollCode code : {ScrollCode::LineDown, ScrollCode::PageDown, ScrollCode::Bottom}) {
    EXPECT_EQ(image::NewScrollOffset(code, 0, 10, 100, 133), 0) << static_cast<int>(code);
  }
}

} // namespace
