// The four rules a bitmap must meet to become a spray the game loads, and the info line that
// reports them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace image {

inline constexpr std::int32_t kSprayGrid = 16;
inline constexpr std::int32_t kSprayMinSide = 16;
inline constexpr std::int32_t kSprayMaxSide = 256; // the game loads no longer side
inline constexpr std::uint16_t kSprayBits = 8;
// The most pixels a spray may have: on the grid, the largest area whose WAD stays within the
// game's 20,480 bytes for a player's spray file.
inline constexpr std::int64_t kSprayMaxPixels = 14336;

// The rules, one status icon each.
enum class SprayRule { Height, Width, Depth, Area };

struct SprayCheck {
  bool heightFails = false; // height not a multiple of 16, or not 16 to 256
  bool widthFails = false;  // width not a multiple of 16, or not 16 to 256
  bool depthFails = false;  // not 8 bits per pixel
  bool areaFails = false;   // width x height is more than 14336
  bool sprayValid = true;   // all four rules met: the bitmap may be installed
  bool sizeValid = true;    // the height, width and area rules met; the depth plays no part
  std::string infoLine;     // e.g. "96 x 112 x 8-bits" or "90* x 100* x 24-bits*"

  // The broken rules, in the order their icons are made visible: height, width, depth, area.
  std::vector<SprayRule> BrokenRules() const;
};

// Whether a spray is a ready-made WAD: only its last three characters count, "wad" in any case.
bool IsWadSprayName(std::string_view name);

SprayCheck CheckSprayRules(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel);

// What a rule's status icon says when pointed at: the rule the picture breaks, with its numbers.
std::string RuleTooltip(SprayRule rule, std::int32_t width, std::int32_t height,
                        std::uint16_t bitsPerPixel);

} // namespace image
