// Finds the palette entry nearest to the mean colour of a block of pixels, fast for any palette.
#pragma once

#include "wad/Bitmap8.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wad {

class NearestColor {
public:
  // Searches entries 0 to `entries` - 1 of `palette` (0 to 256 of them).
  NearestColor(const Palette& palette, int entries);

  // The entry nearest to the exact mean sum / count (count 1 to 65536, each sum 0 to
  // 255 * count), by squared distance in RGB, the lowest index winning a tie. The mean is
  // never rounded: |count * entry - sum|^2 ranks entries as the distance to the mean does.
  // 0 when there are no entries.
  std::uint8_t Find(const std::array<std::int64_t, 3>& sum, std::int64_t count) const;

private:
  struct Entry {
    std::array<std::int64_t, 3> rgb;
    std::uint8_t index;
  };
  // A k-d tree over the entries, stored in pre-order: an inner node's lower half follows it,
  // its upper half starts at `upper`. Entries of the lower half have rgb[axis] <= split, those
  // of the upper half rgb[axis] >= split.
  struct Node {
    int axis = -1; // -1: a leaf holding entries [first, last)
    std::int64_t split = 0;
    int upper = 0;
    int first = 0;
    int last = 0;
  };

  int Build(int first, int last);

  std::vector<Entry> m_entries; // one per distinct colour: the lowest index that has it
  std::vector<Node> m_nodes;
};

} // namespace wad
