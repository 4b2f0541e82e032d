// Fuzzes the bitmap header reader: it must never read outside the bytes or past the headers,
// what it accepts must be facts the spray checks can use, and it must agree with qlumpy's
// loader about every 8-bit bitmap that qlumpy would compile.
#include "image/BitmapHeader.h"
#include "wad/SprayBitmap.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto facts = image::ReadBitmapHeader(bytes);
  if (facts) {
    Check(facts->width > 0 && facts->height > 0);
    const auto bits = facts->bitsPerPixel;
    Check(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
    // Only the file header and the info header count: the same facts come from those alone,
    // which is all ReadBitmapHeaderFile hands over for a large file.
    const std::size_t headerEnd =
        14 + (static_cast<std::size_t>(data[14]) | static_cast<std::size_t>(data[15]) << 8);
    Check(headerEnd <= size);
    Check(image::ReadBitmapHeader(bytes.first(headerEnd)) == facts);
    Check(!image::ReadBitmapHeader(bytes.first(headerEnd - 1)));
  }

  // The program checks a spray by its header and qlumpy then compiles it: a bitmap that the
  // tool loads must have passed the header reader with the same sides and depth.
  const wad::Bitmap8Result loaded = wad::LoadBitmap8(bytes);
  if (loaded.bitmap) {
    Check(facts.has_value());
    Check(static_cast<std::uint32_t>(facts->width) == loaded.bitmap->width);
    Check(static_cast<std::uint32_t>(facts->height) == loaded.bitmap->height);
    Check(facts->bitsPerPixel == 8);
  }
  return 0;
}
