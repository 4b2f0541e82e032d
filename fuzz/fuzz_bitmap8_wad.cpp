// Fuzzes qlumpy's bitmap loader and WAD writer together: whatever bitmap the loader accepts
// compiles into a WAD that reads back with the same name, size, pixels and palette.
#include "tools/qlumpy/Bitmap8.h"
#include "tools/qlumpy/Wad.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A reduced pixel is transparent exactly when more than half of the block it covers is.
void CheckTransparency(const qlumpy::Bitmap8& bitmap, const qlumpy::Miptex& miptex, int level) {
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
                         qlumpy::kTransparentIndex;
      const bool mostlyTransparent = transparent * 2 > block * block;
      Check((reduced[static_cast<std::size_t>(oy) * width + ox] == qlumpy::kTransparentIndex) ==
            mostlyTransparent);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qlumpy::Bitmap8Result loaded =
      qlumpy::LoadBitmap8(std::span<const std::uint8_t>(data, size));
  if (!loaded.bitmap) {
    Check(!loaded.error.empty());
    return 0;
  }
  const qlumpy::Bitmap8& bitmap = *loaded.bitmap;
  Check(bitmap.width > 0 && bitmap.width % qlumpy::kSideMultiple == 0 &&
        bitmap.width <= qlumpy::kMaxBitmapSide);
  Check(bitmap.height > 0 && bitmap.height % qlumpy::kSideMultiple == 0 &&
        bitmap.height <= qlumpy::kMaxBitmapSide);
  Check(bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height);

  // The name the program always uses, or the longest one the fields hold. One build per
  // input, chosen by the input, keeps large RLE8 images from slowing the run down.
  {
    const char* name = size % 2 == 0 ? "ZAVEX" : "ABCDEFGHIJKLMNO";
    const std::vector<std::uint8_t> wad = qlumpy::BuildMiptexWad(name, bitmap);
    const qlumpy::WadResult read = qlumpy::ReadWad(wad);
    Check(read.lumps && read.lumps->size() == 1);
    const qlumpy::WadLump& lump = read.lumps->front();
    Check(lump.name == name && lump.type == qlumpy::kLumpTypeMiptex && lump.compression == 0);
    Check(lump.miptex.has_value());
    const qlumpy::Miptex& miptex = *lump.miptex;
    Check(miptex.name == name);
    Check(miptex.width == bitmap.width && miptex.height == bitmap.height);
    Check(miptex.levels[0] == bitmap.pixels);
    Check(miptex.palette == bitmap.palette);
    for (int level = 1; level < qlumpy::kMipLevels; ++level)
      CheckTransparency(bitmap, miptex, level);
  }
  return 0;
}
