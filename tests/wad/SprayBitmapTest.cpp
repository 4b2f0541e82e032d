#include "wad/SprayBitmap.h"

#include "tests/support/BmpWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wad {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct SizeCase {
  std::uint32_t width;
  std::uint32_t height;
  const char* error; // empty: a spray
};

TEST(SprayBitmapTest, SizesFollowTheGridAndTheAreaLimit) {
  const SizeCase cases[] = {
      {16, 16, ""},
      {112, 96, ""},
      {752, 16, ""}, // 12032 pixels, the widest banner a spray can be
      {16, 752, ""}, // and the tallest
      {96, 112, ""}, // 10752
      {128, 96,
       "the bitmap is 128 wide x 96 high = 12288 pixels; a spray must have fewer than 12288"},
      {768, 16,
       "the bitmap is 768 wide x 16 high = 12288 pixels; a spray must have fewer than 12288"},
      {112, 112,
       "the bitmap is 112 wide x 112 high = 12544 pixels; a spray must have fewer than 12288"},
      {4096, 4096,
       "the bitmap is 4096 wide x 4096 high = 16777216 pixels; a spray must have fewer than 12288"},
      {100, 96,
       "the bitmap is 100 wide x 96 high; width and height must be non-zero multiples of 16"},
      {96, 100,
       "the bitmap is 96 wide x 100 high; width and height must be non-zero multiples of 16"},
      {8, 8, "the bitmap is 8 wide x 8 high; width and height must be non-zero multiples of 16"},
      {0, 16, "the bitmap is 0 wide x 16 high; width and height must be non-zero multiples of 16"},
      // Both rules broken: the grid is named, since fixing the area alone would not do.
      {200, 100,
       "the bitmap is 200 wide x 100 high; width and height must be non-zero multiples of 16"},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(SpraySizeError(c.width, c.height), c.error);
  }
}

testsupport::BmpSpec Picture(std::int32_t width, std::int32_t height) {
  testsupport::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  for (std::int32_t i = 0; i < width * height; ++i)
    spec.pixels.push_back(static_cast<std::uint32_t>(i * 7 % 256));
  return spec;
}

// The tool loads exactly what the decoder reads, once the size is a spray's.
TEST(SprayBitmapTest, LoadsDecodedBitmapsOfSpraySizeOnly) {
  const Bytes spray = testsupport::MakeBmp(Picture(112, 96));
  const Bitmap8Result loaded = LoadBitmap8(spray);
  const Bitmap8Result decoded = DecodeBitmap8(spray);
  ASSERT_TRUE(loaded.bitmap) << loaded.error;
  ASSERT_TRUE(decoded.bitmap);
  EXPECT_EQ(loaded.bitmap->pixels, decoded.bitmap->pixels);
  EXPECT_EQ(loaded.bitmap->palette, decoded.bitmap->palette);

  const Bytes large = testsupport::MakeBmp(Picture(128, 96));
  ASSERT_TRUE(DecodeBitmap8(large).bitmap);
  const Bitmap8Result refused = LoadBitmap8(large);
  EXPECT_FALSE(refused.bitmap);
  EXPECT_EQ(refused.error,
            "the bitmap is 128 wide x 96 high = 12288 pixels; a spray must have fewer than 12288");

  const Bytes odd = testsupport::MakeBmp(Picture(7, 3));
  ASSERT_TRUE(DecodeBitmap8(odd).bitmap);
  EXPECT_EQ(LoadBitmap8(odd).error,
            "the bitmap is 7 wide x 3 high; width and height must be non-zero multiples of 16");

  Bytes cut = spray;
  cut.resize(cut.size() - 112);
  EXPECT_FALSE(LoadBitmap8(cut).bitmap);
  EXPECT_EQ(LoadBitmap8(cut).error, DecodeBitmap8(cut).error);
}

} // namespace
} // namespace wad
