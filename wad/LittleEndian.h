// Reading the little-endian integers of the bitmap and WAD formats from a byte span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace wad {

// The caller has checked that the bytes at `at` lie inside `b`.
inline std::uint16_t Read16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

} // namespace wad
