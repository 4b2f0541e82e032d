// Fuzzes the bitmap header reader: it must never read outside the bytes, and what it accepts
// must be facts the spray checks can use.
#include "image/BitmapHeader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto facts = image::ReadBitmapHeader({data, size});
  if (facts && (facts->width <= 0 || facts->height <= 0)) std::abort();
  return 0;
}
