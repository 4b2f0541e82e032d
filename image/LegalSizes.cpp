#include "image/LegalSizes.h"

#include <algorithm>

#include "image/SprayRules.h"

namespace image {

namespace {

// How far the proportions of `size` lie from those of the picture: the larger of the two
// cross products over the smaller, so 1.0 is a perfect match. The products are exact in a
// double (sides below 2^31 times sides below 2^10).
struct Spread {
  double larger;
  double smaller;
  double Ratio() const { return larger / smaller; }
};

Spread SpreadOf(SpraySize size, std::int64_t width, std::int64_t height) {
  const double a = static_cast<double>(size.width * height);
  const double b = static_cast<double>(size.height * width);
  return a >= b ? Spread{a, b} : Spread{b, a};
}

// Within 5%: larger / smaller <= 1.05, decided in integers so that a ratio that is exactly 5%
// off (112 x 80 for 4:3) is not lost to rounding.
bool WithinFivePercent(SpraySize size, std::int64_t width, std::int64_t height) {
  const std::int64_t a = size.width * height;
  const std::int64_t b = size.height * width;
  return std::max(a, b) * 100 <= std::min(a, b) * 105;
}

std::int64_t Area(SpraySize s) {
  return static_cast<std::int64_t>(s.width) * s.height;
}

} // namespace

bool IsLegalSize(SpraySize size) {
  return CheckSprayRules(size.width, size.height, kSprayBits).sizeValid;
}

std::vector<SpraySize> LegalSizes(std::int32_t width, std::int32_t height) {
  const std::int64_t w = std::max<std::int32_t>(width, 1);
  const std::int64_t h = std::max<std::int32_t>(height, 1);
  std::vector<SpraySize> sizes;
  for (std::int32_t sw = kSprayMinSide; sw <= kSprayMaxSide; sw += kSprayGrid)
    for (std::int32_t sh = kSprayMinSide; sh <= kSprayMaxSide && Area({sw, sh}) <= kSprayMaxPixels;
         sh += kSprayGrid)
      sizes.push_back({sw, sh});
  std::sort(sizes.begin(), sizes.end(), [&](SpraySize x, SpraySize y) {
    const double rx = SpreadOf(x, w, h).Ratio();
    const double ry = SpreadOf(y, w, h).Ratio();
    if (rx != ry) return rx < ry;
    if (Area(x) != Area(y)) return Area(x) > Area(y);
    return x.width > y.width;
  });
  return sizes;
}

SpraySize DefaultSize(std::int32_t width, std::int32_t height) {
  const std::int64_t w = std::max<std::int32_t>(width, 1);
  const std::int64_t h = std::max<std::int32_t>(height, 1);
  const std::vector<SpraySize> sizes = LegalSizes(width, height);
  // The list is ordered by nearness, so among equal areas the nearer proportions win.
  const SpraySize* best = nullptr;
  for (const SpraySize& s : sizes)
    if (WithinFivePercent(s, w, h) && (!best || Area(s) > Area(*best))) best = &s;
  return best ? *best : sizes.front();
}

} // namespace image
