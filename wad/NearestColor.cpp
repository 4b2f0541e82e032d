#include "wad/NearestColor.h"

#include <algorithm>
#include <limits>

namespace wad {
namespace {

// Small enough that a leaf is a handful of distance sums, large enough that the tree of a
// 256-colour palette stays about six levels deep.
constexpr int kLeafEntries = 6;

} // namespace

NearestColor::NearestColor(const Palette& palette, int entries) {
  entries = std::clamp(entries, 0, static_cast<int>(palette.size()));
  // Equal colours are always equally far, so the lowest index of each stands for them all;
  // palettes padded with black would otherwise fill whole leaves with one colour. Sorting
  // colour-then-index keys puts that lowest index first.
  std::vector<std::uint32_t> keys;
  keys.reserve(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i) {
    const Rgb& c = palette[static_cast<std::size_t>(i)];
    keys.push_back(std::uint32_t{c[0]} << 24 | std::uint32_t{c[1]} << 16 |
                   std::uint32_t{c[2]} << 8 | static_cast<std::uint32_t>(i));
  }
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0 && keys[i] >> 8 == keys[i - 1] >> 8) continue;
    const std::uint32_t k = keys[i];
    m_entries.push_back({{k >> 24, k >> 16 & 0xFF, k >> 8 & 0xFF}, static_cast<std::uint8_t>(k)});
  }
  if (!m_entries.empty()) Build(0, static_cast<int>(m_entries.size()));
}

int NearestColor::Build(int first, int last) {
  const int index = static_cast<int>(m_nodes.size());
  m_nodes.emplace_back();
  m_nodes[index].first = first;
  m_nodes[index].last = last;
  if (last - first <= kLeafEntries) return index;

  // Split at the median of the axis along which these colours spread most.
  const auto begin = m_entries.begin() + first;
  const auto end = m_entries.begin() + last;
  int axis = 0;
  std::int64_t widest = -1;
  for (int c = 0; c < 3; ++c) {
    const auto [low, high] = std::minmax_element(
        begin, end, [c](const Entry& a, const Entry& b) { return a.rgb[c] < b.rgb[c]; });
    if (high->rgb[c] - low->rgb[c] > widest) {
      widest = high->rgb[c] - low->rgb[c];
      axis = c;
    }
  }
  const int middle = first + (last - first) / 2;
  std::nth_element(begin, m_entries.begin() + middle, end,
                   [axis](const Entry& a, const Entry& b) { return a.rgb[axis] < b.rgb[axis]; });
  const std::int64_t split = m_entries[static_cast<std::size_t>(middle)].rgb[axis];
  Build(first, middle);
  const int upper = Build(middle, last);
  m_nodes[index].axis = axis;
  m_nodes[index].split = split;
  m_nodes[index].upper = upper;
  return index;
}

std::uint8_t NearestColor::Find(const std::array<std::int64_t, 3>& sum, std::int64_t count) const {
  if (m_nodes.empty()) return 0;
  // Distance and index in one key, distance << 8 | index: the smallest key is the nearest entry
  // and, among equally near ones, the lowest index. Distances stay below 2^50 for the counts
  // allowed, so the shift cannot overflow.
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  // Subtrees still to search, each with the squared distance from the mean to its split plane:
  // a lower bound of the distance of everything in it. Halving 256 entries down to leaves of
  // kLeafEntries takes six splits, and each split on the way down leaves one subtree here.
  struct Pending {
    int node;
    std::int64_t bound;
  };
  std::array<Pending, 64> pending;
  std::size_t waiting = 0;
  pending[waiting++] = {0, 0};
  while (waiting > 0) {
    const Pending next = pending[--waiting];
    // "Beyond", not "as far or beyond": an entry exactly as far may have a lower index.
    if (next.bound << 8 > best) continue;
    int at = next.node;
    // Down to the leaf on the mean's side, leaving the other side of each split for later.
    while (m_nodes[static_cast<std::size_t>(at)].axis >= 0) {
      const Node& node = m_nodes[static_cast<std::size_t>(at)];
      const std::int64_t offset = sum[static_cast<std::size_t>(node.axis)] - count * node.split;
      const int lower = at + 1;
      pending[waiting++] = {offset < 0 ? node.upper : lower, offset * offset};
      at = offset < 0 ? lower : node.upper;
    }
    const Node& leaf = m_nodes[static_cast<std::size_t>(at)];
    for (int i = leaf.first; i < leaf.last; ++i) {
      const Entry& e = m_entries[static_cast<std::size_t>(i)];
      std::int64_t distance = 0;
      for (std::size_t c = 0; c < 3; ++c) {
        const std::int64_t d = count * e.rgb[c] - sum[c];
        distance += d * d;
      }
      best = std::min(best, distance << 8 | e.index);
    }
  }
  return static_cast<std::uint8_t>(best & 0xFF);
}

} // namespace wad
