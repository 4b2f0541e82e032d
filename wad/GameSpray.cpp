#include "wad/GameSpray.h"

#include "wad/LittleEndian.h"
#include "wad/SprayBitmap.h"
#include "wad/Wad.h"

#include <cstddef>
#include <cstdio>

namespace wad {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kDirectoryEntrySize = 32;
constexpr std::size_t kMiptexHeaderSize = 40;
constexpr std::uint32_t kMaxSide = kMaxSpraySide;

// 20480 as a player reads it: "20,480".
std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string Hex(std::uint8_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

std::string SideError(std::uint32_t side, const char* what) {
  if (side == 0) return "texture 0 " + std::string(what) + ", at least 1";
  if (side > kMaxSide)
    return "texture " + std::to_string(side) + " " + what + ", at most " + std::to_string(kMaxSide);
  return {};
}

// The one texture lump `lump`, as the engine reads it.
std::string CheckTexture(std::span<const std::uint8_t> lump) {
  if (lump.size() < kMiptexHeaderSize) return "the texture's header is cut short";
  const std::uint32_t width = Read32(lump, 16);
  const std::uint32_t height = Read32(lump, 20);
  if (std::string error = SideError(width, "wide"); !error.empty()) return error;
  if (std::string error = SideError(height, "high"); !error.empty()) return error;
  // Each level starts where the one before ends; the palette follows the last.
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
  std::uint64_t at = Read32(lump, 24);
  for (std::size_t k = 0; k < 4; ++k) {
    if (k > 0 && Read32(lump, 24 + 4 * k) != at) return "mip levels not packed";
    at += pixels >> (2 * k);
  }
  if (at + 2 > lump.size()) return "the texture is cut short";
  const std::uint16_t colours = Read16(lump, static_cast<std::size_t>(at));
  if (colours == 0) return "a palette of 0 colours";
  if (colours > 256) return "a palette of " + std::to_string(colours) + " colours, at most 256";
  if (at + 2 + 3u * colours > lump.size()) return "the palette is cut short";
  return {};
}

} // namespace

std::string CheckGameSpray(std::span<const std::uint8_t> bytes) {
  const std::uint64_t size = bytes.size();
  if (size > kMaxSprayFileBytes)
    return Grouped(size) + " bytes, the game takes at most " + Grouped(kMaxSprayFileBytes);
  if (size < kMinSprayFileBytes)
    return Grouped(size) + " bytes, the game takes at least " + Grouped(kMinSprayFileBytes);
  if (bytes[0] != 'W' || bytes[1] != 'A' || bytes[2] != 'D' || bytes[3] != '3')
    return "not a WAD3 file";
  const std::uint32_t count = Read32(bytes, 4);
  if (count == 0) return "no texture";
  if (count != 1) return std::to_string(count) + " textures";
  const std::uint64_t directory = Read32(bytes, 8);
  if (directory + kDirectoryEntrySize != size) return "the directory is not at the end";
  const std::size_t entry = static_cast<std::size_t>(directory);
  const std::uint64_t offset = Read32(bytes, entry);
  const std::uint64_t stored = Read32(bytes, entry + 4);
  const std::uint64_t unpacked = Read32(bytes, entry + 8);
  const std::uint8_t type = bytes[entry + 12];
  const std::uint8_t compression = bytes[entry + 13];
  if (stored != unpacked) return "the texture's two sizes differ";
  if (offset < kHeaderSize || offset + stored > directory)
    return "the texture lies outside its place in the file";
  if (!IsTextureLumpType(type)) return "a lump of type " + Hex(type) + ", not a texture";
  if (compression != 0) return "a compressed texture";
  if (std::string error = CheckTexture(
          bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(stored)));
      !error.empty())
    return error;
  // The engine's checks leave nothing for the full reader to refuse; should it, the file is
  // still no spray to install.
  if (const WadResult read = ReadWad(bytes); !read.lumps) return read.error;
  return {};
}

} // namespace wad
