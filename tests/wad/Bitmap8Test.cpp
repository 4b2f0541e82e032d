#include "wad/Bitmap8.h"

#include "tests/support/BmpWriter.h"
#include "tests/support/LittleEndian.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wad {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::Put32;

std::vector<testsupport::Rgb> OddPalette(int count) {
  std::vector<testsupport::Rgb> palette;
  for (int i = 0; i < count; ++i)
    palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(3 * i + 1),
                       static_cast<std::uint8_t>(250 - i)});
  return palette;
}

// Runs of three equal pixels, so that RLE8 files hold real runs, not only single pixels.
std::vector<std::uint32_t> RunPattern(int width, int height, int colors) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(static_cast<std::uint32_t>((x / 3 + 2 * y) % colors));
  return pixels;
}

testsupport::BmpSpec Spec(std::uint32_t headerSize, bool topDown, bool rle8, int width = 32,
                          int height = 48) {
  testsupport::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.headerSize = headerSize;
  spec.topDown = topDown;
  spec.rle8 = rle8;
  spec.palette = OddPalette(200);
  spec.pixels = RunPattern(spec.width, spec.height, 200);
  return spec;
}

void ExpectSameAsSpec(const Bitmap8Result& r, const testsupport::BmpSpec& spec) {
  ASSERT_TRUE(r.bitmap) << r.error;
  const Bitmap8& b = *r.bitmap;
  ASSERT_EQ(b.width, static_cast<std::uint32_t>(spec.width));
  ASSERT_EQ(b.height, static_cast<std::uint32_t>(spec.height));
  ASSERT_EQ(b.pixels.size(), b.width * b.height);
  for (int y = 0; y < spec.height; ++y)
    for (int x = 0; x < spec.width; ++x)
      ASSERT_EQ(b.pixels[y * b.width + x], testsupport::PixelAt(spec, x, y)) << x << "," << y;
  const auto palette = spec.palette.empty() ? testsupport::DefaultPalette(8) : spec.palette;
  for (std::size_t i = 0; i < 256; ++i) {
    // A palette of fewer than 256 colours ends in the game's see-through blue.
    const Rgb missing = i == 255 ? Rgb{0, 0, 255} : Rgb{0, 0, 0};
    const Rgb expected = i < palette.size() ? palette[i] : missing;
    EXPECT_EQ(b.palette[i], expected) << "palette entry " << i;
  }
}

testsupport::BmpSpec Core() {
  testsupport::BmpSpec spec;
  spec.headerSize = 12;
  return spec;
}

struct Variant {
  const char* name;
  testsupport::BmpSpec spec;
};

// Sizes that are no spray still decode: the preview shows any 8-bit bitmap. Odd widths carry
// row padding, which must not leak into the pixels.
TEST(Bitmap8Test, EveryLayoutAndSizeGivesTheSamePixelsAndPalette) {
  testsupport::BmpSpec wideRuns; // runs longer than 255 must be split by the writer
  wideRuns.width = 288;
  wideRuns.height = 16;
  wideRuns.rle8 = true;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 288; ++x)
      wideRuns.pixels.push_back(y < 8 ? 255u : (x < 280 ? 4u : 5u));

  const Variant variants[] = {
      {"bottom-up, 40", Spec(40, false, false)},
      {"top-down, 40", Spec(40, true, false)},
      {"RLE8, 40", Spec(40, false, true)},
      {"bottom-up, 52", Spec(52, false, false)},
      {"top-down, 56", Spec(56, true, false)},
      {"bottom-up, 108", Spec(108, false, false)},
      {"RLE8, 108", Spec(108, false, true)},
      {"top-down, 124", Spec(124, true, false)},
      {"RLE8, 124", Spec(124, false, true)},
      {"core, 12", Spec(12, false, false)},
      {"full grey ramp, 16x16", testsupport::BmpSpec{}},
      {"core, full grey ramp", Core()},
      {"RLE8, runs over 255", wideRuns},
      {"1 x 1", Spec(40, false, false, 1, 1)},
      {"3 x 5, padded rows", Spec(40, false, false, 3, 5)},
      {"17 x 2, top-down", Spec(40, true, false, 17, 2)},
      {"7 x 3, RLE8", Spec(40, false, true, 7, 3)},
      {"core, 5 x 9", Spec(12, false, false, 5, 9)},
      {"4096 x 1", Spec(40, false, true, 4096, 1)},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    const Bytes bytes = testsupport::MakeBmp(v.spec);
    ExpectSameAsSpec(DecodeBitmap8(bytes), v.spec);
  }
}

// Replaces the pixel data of a 16x16 RLE8 file with a hand-made stream.
Bytes WithRleData(const Bytes& data) {
  testsupport::BmpSpec spec;
  spec.rle8 = true;
  Bytes bytes = testsupport::MakeBmp(spec);
  const std::uint32_t offset = bytes[10] | bytes[11] << 8 | bytes[12] << 16 | bytes[13] << 24;
  bytes.resize(offset);
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

TEST(Bitmap8Test, DecodesAbsoluteRunsDeltasAndEarlyEnd) {
  const Bytes bytes = WithRleData({
      0,  3, 1,  2,  3,  0,  // absolute run of 3, padded to an even length
      13, 7,                 // encoded run
      0,  0,                 // end of line: stored row 1 stays 0
      0,  2, 4,  1,          // delta: to x 4 of stored row 2
      2,  9,                 // encoded run at x 4 and 5
      0,  4, 10, 11, 12, 13, // absolute run of 4, no padding
      0,  1,                 // end of bitmap: everything not written stays 0
  });
  const Bitmap8Result r = DecodeBitmap8(bytes);
  ASSERT_TRUE(r.bitmap) << r.error;
  std::vector<std::uint8_t> expected(256, 0);
  const std::uint8_t bottom[16] = {1, 2, 3, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  std::copy(std::begin(bottom), std::end(bottom), expected.begin() + 15 * 16);
  const std::uint8_t third[10] = {0, 0, 0, 0, 9, 9, 10, 11, 12, 13};
  std::copy(std::begin(third), std::end(third), expected.begin() + 13 * 16);
  EXPECT_EQ(r.bitmap->pixels, expected);

  // A delta may land on the right edge of the top row as long as nothing is written there.
  const Bitmap8Result edge = DecodeBitmap8(WithRleData({0, 2, 16, 15, 0, 0, 0, 1}));
  ASSERT_TRUE(edge.bitmap) << edge.error;
  EXPECT_EQ(edge.bitmap->pixels, std::vector<std::uint8_t>(256, 0));
}

Bytes Patched(Bytes bytes, std::size_t at, std::uint32_t value) {
  Put32(bytes, at, value);
  return bytes;
}

Bytes Patched(const testsupport::BmpSpec& spec, std::size_t at, std::uint32_t value) {
  return Patched(testsupport::MakeBmp(spec), at, value);
}

testsupport::BmpSpec Bits(std::uint16_t bits) {
  testsupport::BmpSpec spec;
  spec.bits = bits;
  return spec;
}

testsupport::BmpSpec Size(std::int32_t width, std::int32_t height) {
  testsupport::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  // Explicit pixels: the writer's default pattern rebuilds its palette for every pixel.
  spec.pixels.assign(static_cast<std::size_t>(width) * height, 1);
  return spec;
}

testsupport::BmpSpec Rle(bool topDown = false) {
  testsupport::BmpSpec spec;
  spec.rle8 = true;
  spec.topDown = topDown;
  return spec;
}

Bytes CutAfter(const testsupport::BmpSpec& spec, std::size_t pixelBytes) {
  Bytes b = testsupport::MakeBmp(spec);
  const std::uint32_t offset = b[10] | b[11] << 8 | b[12] << 16 | b[13] << 24;
  b.resize(offset + pixelBytes);
  return b;
}

struct Rejection {
  const char* name;
  std::function<Bytes()> make;
  const char* error;
};

TEST(Bitmap8Test, RefusesWhatItCannotUse) {
  const Rejection cases[] = {
      {"4-bit", [] { return testsupport::MakeBmp(Bits(4)); },
       "the bitmap is 4-bit; sprays must be 8-bit"},
      {"24-bit", [] { return testsupport::MakeBmp(Bits(24)); },
       "the bitmap is 24-bit; sprays must be 8-bit"},
      {"two colour planes", [] { return Patched(testsupport::BmpSpec{}, 26, 2); },
       "the bitmap has 2 colour planes instead of 1"},
      {"zero width", [] { return testsupport::MakeBmp(Size(0, 16)); },
       "the bitmap is 0 wide x 16 high; width and height must be at least 1"},
      {"zero height", [] { return testsupport::MakeBmp(Size(16, 0)); },
       "the bitmap is 16 wide x 0 high; width and height must be at least 1"},
      {"negative width", [] { return Patched(testsupport::BmpSpec{}, 18, 0xFFFFFFF0u); },
       "the bitmap is -16 wide x 16 high; width and height must be at least 1"},
      {"too wide", [] { return testsupport::MakeBmp(Size(4112, 16)); },
       "the bitmap is 4112 wide x 16 high; at most 4096 wide x 4096 high is supported"},
      {"garbage", [] { return Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}; },
       "not a bitmap file"},
      {"empty", [] { return Bytes{}; }, "not a bitmap file"},
      {"truncated header",
       [] {
         Bytes b = testsupport::MakeBmp({});
         b.resize(40);
         return b;
       },
       "the bitmap header is truncated"},
      {"truncated palette",
       [] {
         Bytes b = testsupport::MakeBmp({});
         b.resize(14 + 40 + 100);
         return b;
       },
       "the bitmap palette is truncated"},
      {"truncated pixels",
       [] {
         Bytes b = testsupport::MakeBmp({});
         b.pop_back();
         return b;
       },
       "the bitmap's pixel data is truncated"},
      {"64 x 64 ending after one row", [] { return CutAfter(Size(64, 64), 64); },
       "the bitmap's pixel data is truncated"},
      {"64 x 64 ending after one pixel", [] { return CutAfter(Size(64, 64), 1); },
       "the bitmap's pixel data is truncated"},
      {"64 x 64 ending at its pixel offset", [] { return CutAfter(Size(64, 64), 0); },
       "the bitmap's pixel data is truncated"},
      {"17 colours in the room of 16",
       [] {
         testsupport::BmpSpec spec;
         spec.palette = OddPalette(16);
         spec.pixels.assign(256, 3);
         return Patched(spec, 46, 17);
       },
       "the bitmap palette runs into its pixel data"},
      {"256 colours claimed, 16 stored",
       [] {
         testsupport::BmpSpec spec = Size(64, 64);
         spec.palette = OddPalette(16);
         return Patched(spec, 46, 0);
       },
       "the bitmap palette runs into its pixel data"},
      {"huge header",
       [] { return Patched(Patched(testsupport::BmpSpec{}, 18, 100000), 22, 100000); },
       "the bitmap's pixel data is truncated"},
      {"huge RLE8 header", [] { return Patched(Patched(Rle(), 18, 100000), 22, 100000); },
       "the bitmap's pixel data is truncated"},
      {"pixel offset past the end", [] { return Patched(testsupport::BmpSpec{}, 10, 1u << 30); },
       "the bitmap's pixel data offset is invalid"},
      {"unknown header size", [] { return Patched(testsupport::BmpSpec{}, 14, 64); },
       "unsupported bitmap header size 64"},
      {"RLE4 compression", [] { return Patched(testsupport::BmpSpec{}, 30, 2); },
       "bitmap compression 2 is not supported (only uncompressed and RLE8)"},
      {"bit fields compression", [] { return Patched(testsupport::BmpSpec{}, 30, 3); },
       "bitmap compression 3 is not supported (only uncompressed and RLE8)"},
      {"top-down RLE8", [] { return testsupport::MakeBmp(Rle(true)); },
       "a top-down bitmap cannot be RLE8 compressed"},
      {"300 colours", [] { return Patched(testsupport::BmpSpec{}, 46, 300); },
       "the bitmap claims 300 palette colours; an 8-bit bitmap has at most 256"},
      {"RLE8 run past the right edge",
       [] {
         return WithRleData({17, 5, 0, 1});
       },
       "the RLE8 data writes outside the image"},
      {"RLE8 absolute run past the right edge",
       [] {
         return WithRleData({15, 5, 0, 3, 1, 2, 3, 0, 0, 1});
       },
       "the RLE8 data writes outside the image"},
      {"RLE8 delta past the top",
       [] {
         return WithRleData({0, 2, 0, 16, 0, 1});
       },
       "the RLE8 data moves outside the image"},
      {"RLE8 delta beyond the right edge",
       [] {
         return WithRleData({8, 5, 0, 2, 9, 0, 0, 1});
       },
       "the RLE8 data moves outside the image"},
      {"RLE8 line mark past the top row",
       [] {
         Bytes data;
         for (int row = 0; row < 17; ++row)
           data.insert(data.end(), {0, 0});
         data.insert(data.end(), {0, 1});
         return WithRleData(data);
       },
       "the RLE8 data moves outside the image"},
      {"RLE8 run on the row past the top",
       [] {
         Bytes data;
         for (int row = 0; row < 16; ++row)
           data.insert(data.end(), {16, 1, 0, 0});
         data.insert(data.end(), {1, 1, 0, 1});
         return WithRleData(data);
       },
       "the RLE8 data writes outside the image"},
      {"RLE8 delta past the right edge",
       [] {
         return WithRleData({0, 2, 16, 0, 1, 5, 0, 1});
       },
       "the RLE8 data writes outside the image"},
      {"RLE8 absolute run cut short",
       [] {
         return WithRleData({0, 5, 1, 2, 3, 4});
       },
       "the RLE8 data is truncated"},
      {"RLE8 delta cut short",
       [] {
         return WithRleData({16, 1, 0, 0, 0, 2, 1});
       },
       "the RLE8 data is truncated"},
      {"RLE8 without end of bitmap",
       [] {
         return WithRleData({16, 1, 0, 0, 16, 2, 0, 0});
       },
       "the RLE8 data is truncated (no end-of-bitmap mark)"},
  };
  for (const Rejection& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap8Result r = DecodeBitmap8(c.make());
    EXPECT_FALSE(r.bitmap);
    EXPECT_EQ(r.error, c.error);
  }
}

// Every cut of a valid file must be refused, never read past the end (run under
// AddressSanitizer) and never accepted with made-up pixels.
TEST(Bitmap8Test, RefusesEveryTruncation) {
  for (const testsupport::BmpSpec& spec :
       {Spec(40, false, false), Spec(40, false, true), Spec(12, false, false),
        Spec(124, true, false), Spec(40, false, false, 3, 5), Spec(40, false, true, 7, 3)}) {
    const Bytes full = testsupport::MakeBmp(spec);
    ASSERT_TRUE(DecodeBitmap8(full).bitmap);
    for (std::size_t length = 0; length < full.size(); ++length) {
      const Bitmap8Result r = DecodeBitmap8(std::span(full.data(), length));
      ASSERT_FALSE(r.bitmap) << "accepted " << length << " of " << full.size() << " bytes";
      ASSERT_FALSE(r.error.empty());
    }
  }
}

} // namespace
} // namespace wad
