// The four rules a bitmap must meet to become a spray, and the info line that reports them.
#include "image/SprayRules.h"

#include "image/SizeText.h"
#include "platform/AsciiCase.h"
#include "platform/PlayerText.h"

#include <QtGlobal>

#include <initializer_list>
#include <string_view>

namespace image {

namespace {

bool SideFails(std::int32_t side) {
  return side % kSprayGrid != 0 || side < kSprayMinSide || side > kSprayMaxSide;
}

std::string Text(const char* source, std::initializer_list<std::string_view> args = {},
                 int n = -1) {
  return platform::PlayerText("SprayRules", source, args, n);
}

// Why a side breaks its rule, one whole sentence for each side and rule, so that a translation
// may say "height" and "width" each in its own way.
struct SideTexts {
  const char* notMultiple;
  const char* tooLong;
  const char* tooShort;
};

constexpr SideTexts kHeightTexts{
    QT_TRANSLATE_NOOP("SprayRules", "Height %1 is not a multiple of %2"),
    QT_TRANSLATE_NOOP("SprayRules", "Height %1 is more than %2, the tallest spray the game loads"),
    QT_TRANSLATE_NOOP("SprayRules",
                      "Height %1 is less than %2, the smallest side a spray may have")};
constexpr SideTexts kWidthTexts{
    QT_TRANSLATE_NOOP("SprayRules", "Width %1 is not a multiple of %2"),
    QT_TRANSLATE_NOOP("SprayRules", "Width %1 is more than %2, the widest spray the game loads"),
    QT_TRANSLATE_NOOP("SprayRules",
                      "Width %1 is less than %2, the smallest side a spray may have")};

std::string SideTooltip(const SideTexts& texts, std::int32_t side) {
  const std::string shown = std::to_string(side);
  if (side % kSprayGrid != 0) return Text(texts.notMultiple, {shown, std::to_string(kSprayGrid)});
  if (side > kSprayMaxSide) return Text(texts.tooLong, {shown, std::to_string(kSprayMaxSide)});
  return Text(texts.tooShort, {shown, std::to_string(kSprayMinSide)});
}

} // namespace

std::vector<SprayRule> SprayCheck::BrokenRules() const {
  std::vector<SprayRule> rules;
  if (heightFails) rules.push_back(SprayRule::Height);
  if (widthFails) rules.push_back(SprayRule::Width);
  if (depthFails) rules.push_back(SprayRule::Depth);
  if (areaFails) rules.push_back(SprayRule::Area);
  return rules;
}

bool IsWadSprayName(std::string_view name) {
  return platform::EndsWithIgnoringAsciiCase(name, "wad");
}

SprayCheck CheckSprayRules(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel) {
  SprayCheck check;
  check.heightFails = SideFails(height);
  check.widthFails = SideFails(width);
  check.depthFails = bitsPerPixel != kSprayBits;
  // In 64 bits, so that a header claiming a huge size cannot wrap around to a small area.
  check.areaFails = static_cast<std::int64_t>(width) * height > kSprayMaxPixels;
  check.sizeValid = !check.heightFails && !check.widthFails && !check.areaFails;
  check.sprayValid = check.sizeValid && !check.depthFails;

  // Height first, as players say it; the area has only its icon, no mark in the text. English
  // says "-bits" above one bit, a translation as its language counts.
  const auto mark = [](bool fails) { return fails ? std::string("*") : std::string(); };
  //: The info line: height %1, width %2 and bits per pixel %n. %1 and %2 end in "*" where
  //: that side breaks its rule; %3 is "*" where the depth does, or nothing.
  check.infoLine = Text(bitsPerPixel > 1 ? QT_TRANSLATE_N_NOOP("SprayRules", "%1 x %2 x %n-bits%3")
                                         : QT_TRANSLATE_N_NOOP("SprayRules", "%1 x %2 x %n-bit%3"),
                        {std::to_string(height) + mark(check.heightFails),
                         std::to_string(width) + mark(check.widthFails), mark(check.depthFails)},
                        bitsPerPixel);
  return check;
}

std::string RuleTooltip(SprayRule rule, std::int32_t width, std::int32_t height,
                        std::uint16_t bitsPerPixel) {
  switch (rule) {
  case SprayRule::Height: return SideTooltip(kHeightTexts, height);
  case SprayRule::Width: return SideTooltip(kWidthTexts, width);
  case SprayRule::Area:
    return Text(QT_TRANSLATE_NOOP("SprayRules", "%1 = %2 pixels; the game takes at most %3 (a "
                                                "spray file of at most 20 KB)"),
                {SizeText(width, height), std::to_string(static_cast<std::int64_t>(width) * height),
                 std::to_string(kSprayMaxPixels)});
  case SprayRule::Depth:
    return Text(
        bitsPerPixel == 1
            ? QT_TRANSLATE_N_NOOP("SprayRules", "%n bit per pixel; sprays need %1 (256 colours)")
            : QT_TRANSLATE_N_NOOP("SprayRules", "%n bits per pixel; sprays need %1 (256 colours)"),
        {std::to_string(kSprayBits)}, bitsPerPixel);
  }
  return {};
}

} // namespace image
