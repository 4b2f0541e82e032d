// The four rules a bitmap must meet to become a spray, and the info line that reports them.
#include "image/SprayRules.h"

#include "image/SizeText.h"
#include "platform/AsciiCase.h"

namespace image {

namespace {

bool SideFails(std::int32_t side) {
  return side % kSprayGrid != 0 || side < kSprayMinSide || side > kSprayMaxSide;
}

// Why a side breaks its rule; `name` is "Height" or "Width".
std::string SideTooltip(const char* name, std::int32_t side, const char* longest) {
  const std::string text = std::string(name) + " " + std::to_string(side);
  if (side % kSprayGrid != 0) return text + " is not a multiple of " + std::to_string(kSprayGrid);
  if (side > kSprayMaxSide)
    return text + " is more than " + std::to_string(kSprayMaxSide) + ", the " + longest +
           " spray the game loads";
  return text + " is less than " + std::to_string(kSprayMinSide) +
         ", the smallest side a spray may have";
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

  // Height first, as players say it; the area has only its icon, no mark in the text.
  std::string& text = check.infoLine;
  text = std::to_string(height);
  if (check.heightFails) text += '*';
  text += " x " + std::to_string(width);
  if (check.widthFails) text += '*';
  text += " x " + std::to_string(bitsPerPixel) + "-bit";
  if (bitsPerPixel > 1) text += 's';
  if (check.depthFails) text += '*';
  return check;
}

std::string RuleTooltip(SprayRule rule, std::int32_t width, std::int32_t height,
                        std::uint16_t bitsPerPixel) {
  switch (rule) {
  case SprayRule::Height: return SideTooltip("Height", height, "tallest");
  case SprayRule::Width: return SideTooltip("Width", width, "widest");
  case SprayRule::Area:
    return SizeText(width, height) + " = " +
           std::to_string(static_cast<std::int64_t>(width) * height) +
           " pixels; the game takes at most " + std::to_string(kSprayMaxPixels) +
           " (a spray file of at most 20 KB)";
  case SprayRule::Depth:
    return std::to_string(bitsPerPixel) + (bitsPerPixel == 1 ? " bit" : " bits") +
           " per pixel; sprays need " + std::to_string(kSprayBits) + " (256 colours)";
  }
  return {};
}

} // namespace image
