#include "image/SprayRules.h"

namespace image {

std::vector<int> SprayCheck::IconsToShow() const {
  std::vector<int> icons;
  if (heightFails) icons.push_back(kIconHeight);
  if (widthFails) icons.push_back(kIconWidth);
  if (depthFails) icons.push_back(kIconDepth);
  if (areaFails) icons.push_back(kIconArea);
  return icons;
}

SprayCheck CheckSprayRules(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel) {
  SprayCheck check;
  check.heightFails = height % kSprayGrid != 0;
  check.widthFails = width % kSprayGrid != 0;
  check.depthFails = bitsPerPixel != kSprayBits;
  // In 64 bits, so that a header claiming a huge size cannot wrap around to a small area.
  check.areaFails = static_cast<std::int64_t>(width) * height >= kSprayAreaLimit;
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

} // namespace image
