// Reading and patching the little-endian 32-bit fields of a file's bytes, for the tests that
// build a damaged or changed WAD or bitmap out of a sound one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

inline std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace testsupport
