#include "wad/Wad.h"

#include "wad/LittleEndian.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace wad {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kDirectoryEntrySize = 32;
constexpr std::size_t kNameSize = 16;
constexpr std::size_t kMiptexHeaderSize = kNameSize + 4 + 4 + 4 * kMipLevels; // 40
constexpr std::uint16_t kPaletteColors = 256;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void PutName(std::vector<std::uint8_t>& out, std::string_view name) {
  for (std::size_t i = 0; i < kNameSize; ++i)
    out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
}

std::string ReadName(std::span<const std::uint8_t> b, std::size_t at) {
  std::string name;
  for (std::size_t i = 0; i < kNameSize && b[at + i] != 0; ++i)
    name.push_back(static_cast<char>(b[at + i]));
  return name;
}

WadResult Fail(std::string message) {
  return WadResult{std::nullopt, std::move(message)};
}

// Decodes one miptex lump; returns an error text or an empty string.
std::string DecodeMiptex(std::span<const std::uint8_t> lump, Miptex& out) {
  if (lump.size() < kMiptexHeaderSize) return "the miptex header is truncated";
  out.name = ReadName(lump, 0);
  out.width = Read32(lump, 16);
  out.height = Read32(lump, 20);
  if (out.width == 0 || out.height == 0) return "the miptex has a zero width or height";
  std::uint64_t end = kMiptexHeaderSize;
  for (int k = 0; k < kMipLevels; ++k) {
    const std::uint64_t offset = Read32(lump, 24 + 4 * static_cast<std::size_t>(k));
    const std::uint64_t size =
        static_cast<std::uint64_t>(out.width >> k) * static_cast<std::uint64_t>(out.height >> k);
    if (offset < kMiptexHeaderSize || offset > lump.size() || size > lump.size() - offset)
      return "mip level " + std::to_string(k) + " lies outside the lump";
    out.levels[k].assign(lump.begin() + static_cast<std::ptrdiff_t>(offset),
                         lump.begin() + static_cast<std::ptrdiff_t>(offset + size));
    end = std::max(end, offset + size);
  }
  // The colour count and palette follow the last mip level.
  const std::uint64_t paletteAt = end;
  if (lump.size() - paletteAt < 2) return "the miptex palette is truncated";
  const std::uint16_t colors = Read16(lump, paletteAt);
  if (colors > kPaletteColors)
    return "the miptex claims " + std::to_string(colors) + " palette colours";
  if (lump.size() - paletteAt - 2 < static_cast<std::uint64_t>(colors) * 3)
    return "the miptex palette is truncated";
  out.palette = {};
  for (std::size_t i = 0; i < colors; ++i) {
    const std::size_t at = paletteAt + 2 + i * 3;
    out.palette[i] = {lump[at], lump[at + 1], lump[at + 2]};
  }
  return {};
}

struct DirectoryEntry {
  std::uint32_t offset = 0;
  std::uint32_t diskSize = 0;
  std::uint8_t type = 0;
  std::uint8_t compression = 0;
  std::string name;
};

std::string LumpName(std::size_t i) {
  return "lump " + std::to_string(i);
}

// Reads the header and the directory; every lump must lie inside the file and an uncompressed
// one must have the same size on disk as in memory. Returns an error text or an empty string.
std::string ReadDirectory(std::span<const std::uint8_t> bytes, std::vector<DirectoryEntry>& out) {
  if (bytes.size() < kHeaderSize) return "the WAD header is truncated";
  if (bytes[0] != 'W' || bytes[1] != 'A' || bytes[2] != 'D' || bytes[3] != '3')
    return "not a WAD3 file";
  const auto count = static_cast<std::int32_t>(Read32(bytes, 4));
  const auto directoryOffset = static_cast<std::int32_t>(Read32(bytes, 8));
  if (count < 0) return "the WAD has a negative lump count";
  if (directoryOffset < 0 || static_cast<std::uint64_t>(directoryOffset) > bytes.size() ||
      static_cast<std::uint64_t>(count) * kDirectoryEntrySize > bytes.size() - directoryOffset)
    return "the WAD directory lies outside the file";

  out.clear();
  out.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(directoryOffset) + i * kDirectoryEntrySize;
    const auto offset = static_cast<std::int32_t>(Read32(bytes, at));
    const auto diskSize = static_cast<std::int32_t>(Read32(bytes, at + 4));
    const auto size = static_cast<std::int32_t>(Read32(bytes, at + 8));
    if (offset < 0 || diskSize < 0 || static_cast<std::uint64_t>(offset) > bytes.size() ||
        static_cast<std::uint64_t>(diskSize) > bytes.size() - offset)
      return LumpName(static_cast<std::size_t>(i)) + " lies outside the file";
    DirectoryEntry entry;
    entry.offset = static_cast<std::uint32_t>(offset);
    entry.diskSize = static_cast<std::uint32_t>(diskSize);
    entry.type = bytes[at + 12];
    entry.compression = bytes[at + 13];
    entry.name = ReadName(bytes, at + 16);
    if (entry.compression == 0 && size != diskSize)
      return LumpName(static_cast<std::size_t>(i)) + " is uncompressed but its two sizes differ";
    out.push_back(std::move(entry));
  }
  return {};
}

std::span<const std::uint8_t> LumpBytes(std::span<const std::uint8_t> bytes,
                                        const DirectoryEntry& entry) {
  return bytes.subspan(entry.offset, entry.diskSize);
}

bool IsMiptex(const DirectoryEntry& entry) {
  return IsTextureLumpType(entry.type) && entry.compression == 0;
}

} // namespace

bool IsTextureLumpType(std::uint8_t type) {
  return type == kLumpTypeMiptex || type == kLumpTypeOneColour;
}

bool IsOneColourRamp(const Palette& palette) {
  const Rgb colour = palette[255];
  if (colour == Rgb{0, 0, 255}) return false;
  for (unsigned i = 0; i < 256; ++i)
    for (std::size_t c = 0; c < 3; ++c)
      if (palette[i][c] != (colour[c] * i + 127) / 255) return false;
  return true;
}

std::vector<std::uint8_t> BuildMiptexWad(std::string_view name, const Bitmap8& bitmap) {
  if (name.empty() || name.size() >= kNameSize)
    throw std::invalid_argument("a lump name has 1 to 15 characters");
  if (bitmap.width == 0 || bitmap.height == 0 || bitmap.width % 8 != 0 || bitmap.height % 8 != 0 ||
      bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height)
    throw std::invalid_argument("the bitmap cannot be made into mip levels");

  std::array<std::vector<std::uint8_t>, kMipLevels> levels;
  levels[0] = bitmap.pixels;
  auto reduced = ReduceMipLevels(bitmap);
  for (int k = 1; k < kMipLevels; ++k)
    levels[k] = std::move(reduced[static_cast<std::size_t>(k - 1)]);

  std::vector<std::uint8_t> lump;
  PutName(lump, name);
  Put32(lump, bitmap.width);
  Put32(lump, bitmap.height);
  std::uint32_t offset = kMiptexHeaderSize;
  for (const auto& level : levels) {
    Put32(lump, offset);
    offset += static_cast<std::uint32_t>(level.size());
  }
  for (const auto& level : levels)
    lump.insert(lump.end(), level.begin(), level.end());
  Put16(lump, kPaletteColors);
  for (const Rgb& color : bitmap.palette)
    lump.insert(lump.end(), color.begin(), color.end());
  Put16(lump, 0);

  // The lump starts right after the header, which is already on a 4-byte boundary; the
  // directory follows the lump, padded to a boundary as well.
  const auto lumpOffset = static_cast<std::uint32_t>(kHeaderSize);
  const auto lumpSize = static_cast<std::uint32_t>(lump.size());
  const std::uint32_t directoryOffset = (lumpOffset + lumpSize + 3u) & ~3u;

  std::vector<std::uint8_t> wad;
  wad.reserve(directoryOffset + kDirectoryEntrySize);
  wad.insert(wad.end(), {'W', 'A', 'D', '3'});
  Put32(wad, 1);
  Put32(wad, directoryOffset);
  wad.insert(wad.end(), lump.begin(), lump.end());
  wad.resize(directoryOffset, 0);
  Put32(wad, lumpOffset);
  Put32(wad, lumpSize); // size on disk
  Put32(wad, lumpSize); // size in memory: the same, nothing is compressed
  wad.push_back(IsOneColourRamp(bitmap.palette) ? kLumpTypeOneColour : kLumpTypeMiptex);
  wad.push_back(0); // no compression
  Put16(wad, 0);
  PutName(wad, name);
  return wad;
}

WadResult ReadWad(std::span<const std::uint8_t> bytes) {
  std::vector<DirectoryEntry> directory;
  if (std::string error = ReadDirectory(bytes, directory); !error.empty())
    return Fail(std::move(error));
  std::vector<WadLump> lumps;
  lumps.reserve(directory.size());
  for (std::size_t i = 0; i < directory.size(); ++i) {
    const DirectoryEntry& entry = directory[i];
    WadLump lump;
    lump.name = entry.name;
    lump.type = entry.type;
    lump.compression = entry.compression;
    const std::span<const std::uint8_t> data = LumpBytes(bytes, entry);
    lump.data.assign(data.begin(), data.end());
    if (IsMiptex(entry)) {
      Miptex miptex;
      if (std::string error = DecodeMiptex(data, miptex); !error.empty())
        return Fail(LumpName(i) + ": " + error);
      lump.miptex = std::move(miptex);
    }
    lumps.push_back(std::move(lump));
  }
  return WadResult{std::move(lumps), {}};
}

SprayWadResult ReadSprayWad(std::span<const std::uint8_t> bytes) {
  const auto fail = [](std::string message) {
    return SprayWadResult{std::nullopt, std::move(message)};
  };
  std::vector<DirectoryEntry> directory;
  if (std::string error = ReadDirectory(bytes, directory); !error.empty())
    return fail(std::move(error));
  std::string firstError;
  for (std::size_t i = 0; i < directory.size(); ++i) {
    const DirectoryEntry& entry = directory[i];
    if (!IsTextureLumpType(entry.type)) continue;
    std::string error;
    Miptex miptex;
    if (entry.compression != 0)
      error = "the miptex is compressed";
    else
      error = DecodeMiptex(LumpBytes(bytes, entry), miptex);
    if (error.empty()) {
      WadTexture texture;
      texture.name = entry.name;
      texture.type = entry.type;
      texture.image.width = miptex.width;
      texture.image.height = miptex.height;
      texture.image.pixels = std::move(miptex.levels[0]);
      texture.image.palette = miptex.palette;
      return SprayWadResult{std::move(texture), {}};
    }
    if (firstError.empty()) firstError = LumpName(i) + ": " + error;
  }
  return fail(firstError.empty() ? "the WAD holds no texture" : firstError);
}

} // namespace wad
