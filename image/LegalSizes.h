// Every size a spray may have, ordered by how well it keeps a picture's proportions.
#pragma once

#include <cstdint>
#include <vector>

namespace image {

struct SpraySize {
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const SpraySize&, const SpraySize&) = default;
};

// Whether the game takes a spray of this size: both sides multiples of 16 from 16 to 256,
// width x height at most 14336 (so that its WAD stays within the game's 20,480 bytes).
bool IsLegalSize(SpraySize size);

// Every legal size, those whose proportions come nearest to width : height first (nearness is
// the distance between the two ratios on a logarithmic scale, so 2:1 and 1:2 are equally far
// from 1:1), then the larger area first, then the wider first. A side below 1 counts as 1.
std::vector<SpraySize> LegalSizes(std::int32_t width, std::int32_t height);

// The size a picture of width x height gets unless the player picks another: the largest
// legal size whose proportions are within 5% of the picture's, or, where no legal size comes
// that close (a long banner), the one with the nearest proportions.
SpraySize DefaultSize(std::int32_t width, std::int32_t height);

} // namespace image
