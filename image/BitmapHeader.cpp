#include "image/BitmapHeader.h"

#include "platform/Files.h"

#include <limits>

namespace image {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
// The largest header we know (the version 5 info header) after the file header.
constexpr std::size_t kMostBytesNeeded = kFileHeaderSize + 124;

std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool IsKnownHeaderSize(std::uint32_t size) {
  switch (size) {
  case 12:
  case 40:
  case 52:
  case 56:
  case 108:
  case 124: return true;
  default: return false;
  }
}

bool IsKnownDepth(std::uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

std::optional<BitmapFacts> ReadBitmapHeader(std::span<const std::uint8_t> bytes) {
  // The size field of the info header comes right after the file header.
  if (bytes.size() < kFileHeaderSize + 4) return std::nullopt;
  if (bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const std::uint32_t headerSize = Get32(bytes, kFileHeaderSize);
  if (!IsKnownHeaderSize(headerSize)) return std::nullopt;
  if (bytes.size() < kFileHeaderSize + headerSize) return std::nullopt;

  const std::size_t at = kFileHeaderSize + 4;
  BitmapFacts facts;
  if (headerSize == kCoreHeaderSize) {
    // The old core header stores unsigned 16-bit sizes and is always bottom-up.
    facts.width = Get16(bytes, at);
    facts.height = Get16(bytes, at + 2);
    facts.bitsPerPixel = Get16(bytes, at + 6);
  } else {
    facts.width = static_cast<std::int32_t>(Get32(bytes, at));
    const auto storedHeight = static_cast<std::int32_t>(Get32(bytes, at + 4));
    // A negative height marks rows stored top-down; the smallest int32 has no positive twin.
    if (storedHeight == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    facts.height = storedHeight < 0 ? -storedHeight : storedHeight;
    facts.bitsPerPixel = Get16(bytes, at + 10);
  }
  if (facts.width <= 0 || facts.height == 0) return std::nullopt;
  if (!IsKnownDepth(facts.bitsPerPixel)) return std::nullopt;
  return facts;
}

std::optional<BitmapFacts> ReadBitmapHeaderFile(const std::string& utf8Path) {
  const platform::ReadResult head = platform::ReadFileStart(utf8Path, kMostBytesNeeded);
  if (head.error) return std::nullopt;
  return ReadBitmapHeader(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(head.bytes.data()), head.bytes.size()));
}

} // namespace image
