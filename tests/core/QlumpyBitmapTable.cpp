// Writes the bitmaps that the tool's tests compile, each with a script that names it and its
// WAD by relative paths, so that the tool built for one host and the tool built for another can
// compile the very same files in folders of their own and their WADs be compared byte for byte.
//   qlumpy_bitmap_table FOLDER
#include "tests/support/BmpWriter.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::BmpSpec;

// The spray of the tool's own tests: a blue-ish ramp, transparent columns on the left.
BmpSpec ToolTestSpray() {
  BmpSpec spec;
  spec.width = 64;
  spec.height = 32;
  spec.rle8 = true;
  for (int i = 0; i < 256; ++i)
    spec.palette.push_back({static_cast<std::uint8_t>(i), 17, static_cast<std::uint8_t>(255 - i)});
  for (int y = 0; y < spec.height; ++y)
    for (int x = 0; x < spec.width; ++x)
      spec.pixels.push_back(x < 8 ? 255u : static_cast<std::uint32_t>((x / 4 + y) % 255));
  return spec;
}

// Noise in 256 colours of a noisy palette: nearly every mip level's mean colour is new, so the
// nearest-colour search, where hosts could part ways, decides nearly every byte.
BmpSpec Noise(std::int32_t width, std::int32_t height, std::uint32_t seed) {
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  std::uint32_t state = seed;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 24;
  };
  for (int i = 0; i < 256; ++i)
    spec.palette.push_back({static_cast<std::uint8_t>(next()), static_cast<std::uint8_t>(next()),
                            static_cast<std::uint8_t>(next())});
  for (int i = 0; i < width * height; ++i)
    spec.pixels.push_back(next());
  return spec;
}

struct Entry {
  const char* name;
  BmpSpec spec;
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qlumpy_bitmap_table FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  using testsupport::Bmp;
  const std::vector<Entry> table = {
      {"tool test spray", ToolTestSpray()},
      {"grey ramp 16x16", Bmp(16, 16, 8)},
      {"banner 752x16", Noise(752, 16, 1)},
      {"noise 112x96", Noise(112, 96, 2)},
      {"noise 96x112", Noise(96, 112, 3)},
      {"odd 17x13", Noise(17, 13, 4)},
      {"core header", Bmp(32, 32, 8, 12)},
      {"header 52", Bmp(48, 16, 8, 52)},
      {"header 56", Bmp(48, 16, 8, 56)},
      {"header 108", Bmp(64, 64, 8, 108)},
      {"header 124 top-down", Bmp(64, 48, 8, 124, true)},
      {"rle8", Bmp(80, 32, 8, 40, false, true)},
      {"refused 24-bit", Bmp(16, 16, 24)},
      {"refused 12288 pixels", Bmp(128, 96, 8)},
  };
  for (const Entry& e : table) {
    const std::string name = e.name;
    testsupport::WriteBmp(folder / (name + ".bmp"), e.spec);
    std::ofstream script(folder / (name + ".ls"), std::ios::binary);
    script << "$DEST    \"" << name << ".wad\"\r\n\r\n$loadbmp    \"" << name
           << ".bmp\"\r\nZAVEX  miptex -1 -1 -1 -1\r\n";
    if (!script) {
      std::fprintf(stderr, "cannot write the script for %s\n", e.name);
      return 1;
    }
  }
  return 0;
}
