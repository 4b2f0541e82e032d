// Fuzzes qlumpy's bitmap decoder, its spray loader and the WAD writer together: the loader
// accepts exactly the decoded bitmaps of a spray's size, and whatever it accepts compiles into
// a WAD that both WAD readers read back with the same name, size, pixels and palette.
#include "wad/GameSpray.h"
#include "wad/SprayBitmap.h"
#include "wad/Wad.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A reduced pixel is transparent exactly when more than half of the block it covers is.
void CheckTransparency(const wad::Bitmap8& bitmap, const wad::Miptex& miptex, int level) {
  const std::uint32_t block = 1u << level;
  const std::uint32_t width = bitmap.width >> level;
  const std::uint32_t height = bitmap.height >> level;
  const std::vector<std::uint8_t>& reduced = miptex.levels[level];
  Check(reduced.size() == static_cast<std::size_t>(width) * height);
  for (std::uint32_t oy = 0; oy < height; ++oy) {
    for (std::uint32_t ox = 0; ox < width; ++ox) {
      std::uint32_t transparent = 0;
      for (std::uint32_t y = oy * block; y < (oy + 1) * block; ++y)
        for (std::uint32_t x = ox * block; x < (ox + 1) * block; ++x)
          transparent += bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] ==
                         wad::kTransparentIndex;
      const bool mostlyTransparent = transparent * 2 > block * block;
      Check((reduced[static_cast<std::size_t>(oy) * width + ox] == wad::kTransparentIndex) ==
            mostlyTransparent);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const wad::Bitmap8Result decoded = wad::DecodeBitmap8(bytes);
  const wad::Bitmap8Result loaded = wad::LoadBitmap8(bytes);
  if (!decoded.bitmap) {
    Check(!decoded.error.empty());
    Check(!loaded.bitmap && loaded.error == decoded.error);
    return 0;
  }
  const wad::Bitmap8& picture = *decoded.bitmap;
  Check(picture.width >= 1 && picture.width <= wad::kMaxBitmapSide);
  Check(picture.height >= 1 && picture.height <= wad::kMaxBitmapSide);
  Check(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height);
  const std::string sizeError = wad::SpraySizeError(picture.width, picture.height);
  if (!loaded.bitmap) {
    Check(!sizeError.empty() && loaded.error == sizeError);
    return 0;
  }
  Check(sizeError.empty());
  const wad::Bitmap8& bitmap = *loaded.bitmap;
  Check(bitmap.pixels == picture.pixels && bitmap.palette == picture.palette);
  Check(bitmap.width % wad::kSideMultiple == 0 && bitmap.height % wad::kSideMultiple == 0);
  Check(bitmap.width <= wad::kMaxSpraySide && bitmap.height <= wad::kMaxSpraySide);
  Check(static_cast<std::uint64_t>(bitmap.width) * bitmap.height <= wad::kSprayPixelLimit);

  // The name the program always uses, or the longest one the fields hold. One build per
  // input, chosen by the input, keeps large RLE8 images from slowing the run down.
  {
    const char* name = size % 2 == 0 ? "ZAVEX" : "ABCDEFGHIJKLMNO";
    const std::vector<std::uint8_t> wad = wad::BuildMiptexWad(name, bitmap);
    // Every bitmap the tool takes becomes a spray the game loads.
    Check(!wad::CheckGameSpray(wad));
    const wad::WadResult read = wad::ReadWad(wad);
    Check(read.lumps && read.lumps->size() == 1);
    const wad::WadLump& lump = read.lumps->front();
    const std::uint8_t type =
        wad::IsOneColourRamp(bitmap.palette) ? wad::kLumpTypeOneColour : wad::kLumpTypeMiptex;
    Check(lump.name == name && lump.type == type && lump.compression == 0);
    Check(lump.miptex.has_value());
    const wad::Miptex& miptex = *lump.miptex;
    Check(miptex.name == name);
    Check(miptex.width == bitmap.width && miptex.height == bitmap.height);
    Check(miptex.levels[0] == bitmap.pixels);
    Check(miptex.palette == bitmap.palette);
    // A one-colour spray has no see-through index: its levels are mean opacities.
    if (type == wad::kLumpTypeMiptex)
      for (int level = 1; level < wad::kMipLevels; ++level)
        CheckTransparency(bitmap, miptex, level);

    const wad::SprayWadResult spray = wad::ReadSprayWad(wad);
    Check(spray.texture && spray.texture->name == name);
    Check(spray.texture->image.width == bitmap.width &&
          spray.texture->image.height == bitmap.height);
    Check(spray.texture->image.pixels == bitmap.pixels &&
          spray.texture->image.palette == bitmap.palette);
  }
  return 0;
}
