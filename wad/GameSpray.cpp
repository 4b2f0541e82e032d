/*
 * Decides from the raw bytes whether the game would load a spray file, and words the refusal when
 * it would not. CheckGameSpray works from the outside in: file size, signature, lump count,
 * directory, then the lump itself through CheckTexture, and last a full read with ReadWad. The
 * first failed check ends the work, so a file with several faults reports only the earliest. That
 * order also matters for memory: each check establishes the bounds that the reads after it rely
 * on. Describe turns the resulting kind and numbers into English and does no checking itself.
 */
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

using Kind = GameRefusal::Kind;

GameRefusal Refuse(Kind kind, std::uint64_t number = 0, std::uint64_t limit = 0) {
  return {.kind = kind, .number = number, .limit = limit, .reader = {}};
}

// An empty refusal means the side is within 1 to kMaxSide; it converts to false, so the caller's
// if falls through to the next check.
GameRefusal SideRefusal(std::uint32_t side, Kind zero, Kind tooLong) {
  if (side == 0) return Refuse(zero, 0, 1);
  if (side > kMaxSide) return Refuse(tooLong, side, kMaxSide);
  return {};
}

// The one texture lump `lump`, as the engine reads it.
GameRefusal CheckTexture(std::span<const std::uint8_t> lump) {
  if (lump.size() < kMiptexHeaderSize) return Refuse(Kind::TextureHeaderShort);
  const std::uint32_t width = Read32(lump, 16);
  const std::uint32_t height = Read32(lump, 20);
  if (GameRefusal refusal = SideRefusal(width, Kind::ZeroWidth, Kind::TooWide)) return refusal;
  if (GameRefusal refusal = SideRefusal(height, Kind::ZeroHeight, Kind::TooHigh)) return refusal;
  // Each level starts where the one before ends; the palette follows the last.
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
  // The first level's offset is taken as given; only the later three are compared. For a 64 x 64
  // texture starting at 40 they must be 4136, 5160 and 5416, which puts the colour count at 5480.
  std::uint64_t at = Read32(lump, 24);
  for (std::size_t k = 0; k < 4; ++k) {
    if (k > 0 && Read32(lump, 24 + 4 * k) != at) return Refuse(Kind::LevelsNotPacked);
    // The area is shifted, not each side: 10 x 10 gives 100, 25, 6 and 1 bytes, where halving the
    // sides first would give 4 for the third level.
    at += pixels >> (2 * k);
  }
  // The sum is 64-bit, so an offset near the 32-bit limit cannot wrap round and pass; after this
  // check the cast below loses nothing.
  if (at + 2 > lump.size()) return Refuse(Kind::TextureShort);
  const std::uint16_t colours = Read16(lump, static_cast<std::size_t>(at));
  if (colours == 0) return Refuse(Kind::NoColours);
  if (colours > 256) return Refuse(Kind::TooManyColours, colours, 256);
  // Three bytes a colour, so 256 colours need 768 after the count. Bytes left over behind the
  // palette are accepted.
  if (at + 2 + 3u * colours > lump.size()) return Refuse(Kind::PaletteShort);
  return {};
}

// 20480 as the tools print it: "20,480".
std::string Grouped(std::uint64_t n) {
  return GroupedDigits(n, ",");
}

} // namespace

std::string GroupedDigits(std::uint64_t number, std::string_view separator) {
  std::string digits = std::to_string(number);
  // Going from the right keeps the positions still to come valid whatever the separator's length:
  // 1234567 is cut at 4, then at 1. The index is signed because two digits start it at -1, and
  // stopping at 0 keeps a separator from leading "480".
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), separator);
  return digits;
}

std::string LumpTypeText(std::uint64_t type) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(type & 0xFF));
  return text;
}

GameRefusal CheckGameSpray(std::span<const std::uint8_t> bytes) {
  const std::uint64_t size = bytes.size();
  if (size > kMaxSprayFileBytes) return Refuse(Kind::TooLarge, size, kMaxSprayFileBytes);
  if (size < kMinSprayFileBytes) return Refuse(Kind::TooSmall, size, kMinSprayFileBytes);
  if (bytes[0] != 'W' || bytes[1] != 'A' || bytes[2] != 'D' || bytes[3] != '3')
    return Refuse(Kind::NotWad3);
  const std::uint32_t count = Read32(bytes, 4);
  if (count == 0) return Refuse(Kind::NoTexture);
  if (count != 1) return Refuse(Kind::SeveralTextures, count);
  const std::uint64_t directory = Read32(bytes, 8);
  // Equality also proves that the whole 32-byte entry lies in the file, so the entry reads below
  // need no check of their own.
  if (directory + kDirectoryEntrySize != size) return Refuse(Kind::DirectoryNotAtEnd);
  const std::size_t entry = static_cast<std::size_t>(directory);
  const std::uint64_t offset = Read32(bytes, entry);
  const std::uint64_t stored = Read32(bytes, entry + 4);
  const std::uint64_t unpacked = Read32(bytes, entry + 8);
  const std::uint8_t type = bytes[entry + 12];
  const std::uint8_t compression = bytes[entry + 13];
  if (stored != unpacked) return Refuse(Kind::TextureSizesDiffer);
  // With the end bounded by the directory, the subspan below stays inside the file. A lump of 0
  // bytes can pass here and is then refused by CheckTexture as too short for its header.
  if (offset < kHeaderSize || offset + stored > directory) return Refuse(Kind::TextureOutside);
  if (!IsTextureLumpType(type)) return Refuse(Kind::NotATexture, type);
  if (compression != 0) return Refuse(Kind::Compressed);
  if (GameRefusal refusal = CheckTexture(
          bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(stored))))
    return refusal;
  // The engine's checks leave little for the full reader to refuse (a first mip level starting
  // inside the texture's header); should it, the file is still no spray to install.
  if (WadResult read = ReadWad(bytes); !read.lumps)
    return {.kind = Kind::Unreadable, .number = 0, .limit = 0, .reader = std::move(read.error)};
  return {};
}

std::string Describe(const GameRefusal& refusal) {
  const std::string number = std::to_string(refusal.number);
  const std::string limit = std::to_string(refusal.limit);
  switch (refusal.kind) {
  case Kind::None: return {};
  case Kind::TooLarge:
    return Grouped(refusal.number) + " bytes, the game takes at most " + Grouped(refusal.limit);
  case Kind::TooSmall:
    return Grouped(refusal.number) + (refusal.number == 1 ? " byte" : " bytes") +
           ", the game takes at least " + Grouped(refusal.limit);
  case Kind::NotWad3: return "not a WAD3 file";
  case Kind::NoTexture: return "no texture";
  case Kind::SeveralTextures: return number + " textures";
  case Kind::DirectoryNotAtEnd: return "the directory is not at the end";
  case Kind::TextureSizesDiffer: return "the texture's two sizes differ";
  case Kind::TextureOutside: return "the texture lies outside its place in the file";
  case Kind::NotATexture: return "a lump of type " + LumpTypeText(refusal.number) + ", not a texture";
  case Kind::Compressed: return "a compressed texture";
  case Kind::TextureHeaderShort: return "the texture's header is cut short";
  case Kind::ZeroWidth: return "texture 0 wide, at least " + limit;
  case Kind::ZeroHeight: return "texture 0 high, at least " + limit;
  case Kind::TooWide: return "texture " + number + " wide, at most " + limit;
  case Kind::TooHigh: return "texture " + number + " high, at most " + limit;
  case Kind::LevelsNotPacked: return "mip levels not packed";
  case Kind::TextureShort: return "the texture is cut short";
  case Kind::NoColours: return "a palette of 0 colours";
  case Kind::TooManyColours: return "a palette of " + number + " colours, at most " + limit;
  case Kind::PaletteShort: return "the palette is cut short";
  case Kind::Unreadable: return refusal.reader;
  }
  // Every enumerator returns above, so this is reached only by a value outside the enumeration.
  return {};
}

} // namespace wad
