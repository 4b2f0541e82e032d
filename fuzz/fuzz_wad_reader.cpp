// Fuzzes the WAD readers: whatever ReadWad accepts is backed byte for byte by the input, every
// lump and every mip level lying inside it where the directory and the miptex header say; the
// texture ReadSprayWad gives is the first miptex of a file ReadWad accepts, and is backed by the
// input in the same way whatever the other lumps hold. What the game's check takes is a file of
// the game's size with one texture both readers decode, of sides the game loads.
#include "wad/GameSpray.h"
#include "wad/SprayBitmap.h"
#include "wad/Wad.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::uint32_t Get32(std::span<const std::uint8_t> b, std::uint64_t at) {
  Check(at + 4 <= b.size());
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::string Text(std::span<const std::uint8_t> b, std::uint64_t at, std::size_t size) {
  Check(at + size <= b.size());
  return std::string(reinterpret_cast<const char*>(b.data()) + at, size);
}

// `part` is exactly the `size` bytes of `whole` at `offset`, all of them inside `whole`.
bool IsSlice(std::span<const std::uint8_t> part, std::span<const std::uint8_t> whole,
             std::uint64_t offset, std::uint64_t size) {
  return offset <= whole.size() && size <= whole.size() - offset && part.size() == size &&
         std::equal(part.begin(), part.end(), whole.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The palette that follows the last mip level of a miptex lump of these sides, entries past its
// colour count black; false when the lump cannot hold it.
bool LumpPalette(std::span<const std::uint8_t> lump, std::uint32_t width, std::uint32_t height,
                 wad::Palette& palette) {
  std::uint64_t end = 40;
  for (int k = 0; k < wad::kMipLevels; ++k)
    end = std::max(end, Get32(lump, 24 + 4 * static_cast<std::uint64_t>(k)) +
                            static_cast<std::uint64_t>(width >> k) * (height >> k));
  if (end + 2 > lump.size()) return false;
  const std::uint32_t colors = lump[end] | lump[end + 1] << 8;
  if (colors > 256 || end + 2 + colors * 3 > lump.size()) return false;
  for (std::uint32_t i = 0; i < 256; ++i)
    palette[i] = i < colors
                     ? wad::Rgb{lump[end + 2 + i * 3], lump[end + 3 + i * 3], lump[end + 4 + i * 3]}
                     : wad::Rgb{0, 0, 0};
  return true;
}

void CheckMiptex(const wad::Miptex& miptex, std::span<const std::uint8_t> lump) {
  Check(lump.size() >= 40);
  Check(miptex.width == Get32(lump, 16) && miptex.height == Get32(lump, 20));
  Check(miptex.width > 0 && miptex.height > 0);
  Check(miptex.name.size() <= 16 && miptex.name.find('\0') == std::string::npos);
  Check(miptex.name == Text(lump, 0, miptex.name.size()));
  Check(miptex.name.size() == 16 || lump[miptex.name.size()] == 0);
  for (int k = 0; k < wad::kMipLevels; ++k) {
    const std::uint64_t offset = Get32(lump, 24 + 4 * static_cast<std::uint64_t>(k));
    const std::uint64_t size = static_cast<std::uint64_t>(miptex.width >> k) * (miptex.height >> k);
    Check(offset >= 40 && IsSlice(miptex.levels[k], lump, offset, size));
  }
  // The colour count and the palette follow the last mip level, also inside the lump.
  wad::Palette palette{};
  Check(LumpPalette(lump, miptex.width, miptex.height, palette) && miptex.palette == palette);
}

// The texture is level 0 and the palette of an uncompressed miptex lump of the directory, with
// that lump's name and the sides its header gives.
void CheckSprayTexture(const wad::WadTexture& texture, std::span<const std::uint8_t> bytes) {
  const std::uint64_t directory = Get32(bytes, 8);
  const std::uint32_t count = Get32(bytes, 4);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t entry = directory + 32 * i;
    if (!wad::IsTextureLumpType(bytes[entry + 12]) || bytes[entry + 13] != 0) continue;
    const std::uint64_t offset = Get32(bytes, entry);
    const std::uint64_t size = Get32(bytes, entry + 4);
    Check(offset + size <= bytes.size());
    const std::span<const std::uint8_t> lump = bytes.subspan(offset, size);
    if (lump.size() < 40 || Get32(lump, 16) != texture.image.width ||
        Get32(lump, 20) != texture.image.height)
      continue;
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(texture.image.width) * texture.image.height;
    if (!IsSlice(texture.image.pixels, lump, Get32(lump, 24), pixels)) continue;
    Check(texture.name.size() <= 16 && texture.name.find('\0') == std::string::npos);
    if (texture.name != Text(bytes, entry + 16, texture.name.size())) continue;
    if (texture.name.size() < 16 && bytes[entry + 16 + texture.name.size()] != 0) continue;
    wad::Palette palette{};
    if (!LumpPalette(lump, texture.image.width, texture.image.height, palette) ||
        palette != texture.image.palette)
      continue;
    return;
  }
  Check(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const wad::WadResult result = wad::ReadWad(bytes);
  const wad::SprayWadResult spray = wad::ReadSprayWad(bytes);
  Check(spray.texture.has_value() != !spray.error.empty());
  const wad::GameRefusal refusal = wad::CheckGameSpray(bytes);
  // A refusal always has words to give the player.
  Check(wad::Describe(refusal).empty() == !refusal);
  if (!refusal) {
    Check(size >= wad::kMinSprayFileBytes && size <= wad::kMaxSprayFileBytes);
    Check(result.lumps && result.lumps->size() == 1 && result.lumps->front().miptex);
    Check(spray.texture && spray.texture->type == result.lumps->front().type);
    Check(spray.texture->image.width >= 1 && spray.texture->image.width <= wad::kMaxSpraySide);
    Check(spray.texture->image.height >= 1 && spray.texture->image.height <= wad::kMaxSpraySide);
  }
  if (spray.texture) {
    Check(spray.texture->image.pixels.size() ==
          static_cast<std::size_t>(spray.texture->image.width) * spray.texture->image.height);
    CheckSprayTexture(*spray.texture, bytes);
  }
  if (!result.lumps) {
    Check(!result.error.empty());
    return 0;
  }
  // In a file that ReadWad accepts every uncompressed miptex lump decodes: the spray reader
  // takes the first. Without one there is no texture, for want of a miptex lump at all or
  // because the ones there are compressed.
  const auto first = std::find_if(result.lumps->begin(), result.lumps->end(),
                                  [](const wad::WadLump& lump) { return lump.miptex; });
  if (first == result.lumps->end()) {
    Check(!spray.texture);
    const bool anyMiptex =
        std::any_of(result.lumps->begin(), result.lumps->end(),
                    [](const wad::WadLump& lump) { return wad::IsTextureLumpType(lump.type); });
    Check(anyMiptex == (spray.error != "the WAD holds no texture"));
  } else {
    Check(spray.texture && spray.texture->name == first->name);
    Check(spray.texture->image.width == first->miptex->width &&
          spray.texture->image.height == first->miptex->height);
    Check(spray.texture->image.pixels == first->miptex->levels[0]);
    Check(spray.texture->image.palette == first->miptex->palette);
  }
  Check(Text(bytes, 0, 4) == "WAD3");
  Check(result.lumps->size() == Get32(bytes, 4));
  const std::uint64_t directory = Get32(bytes, 8);
  for (std::size_t i = 0; i < result.lumps->size(); ++i) {
    const wad::WadLump& lump = (*result.lumps)[i];
    const std::uint64_t entry = directory + 32 * static_cast<std::uint64_t>(i);
    Check(entry + 32 <= size);
    Check(IsSlice(lump.data, bytes, Get32(bytes, entry), Get32(bytes, entry + 4)));
    Check(lump.type == bytes[entry + 12] && lump.compression == bytes[entry + 13]);
    Check(lump.name.size() <= 16 && lump.name.find('\0') == std::string::npos);
    Check(lump.name == Text(bytes, entry + 16, lump.name.size()));
    Check(lump.name.size() == 16 || bytes[entry + 16 + lump.name.size()] == 0);
    // Only uncompressed texture lumps are decoded, and every one of them is.
    Check(lump.miptex.has_value() == (wad::IsTextureLumpType(lump.type) && lump.compression == 0));
    if (lump.miptex) CheckMiptex(*lump.miptex, lump.data);
  }
  return 0;
}
