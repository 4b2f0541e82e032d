/*
 * Checks the size rules for a spray and the loader that applies them to a decoded bitmap.
 * SpraySizeError gives an empty text for a size that fits and otherwise a message naming one
 * broken rule. The loader tests set LoadBitmap8 beside DecodeBitmap8 on the same bytes, so a
 * difference between the two results comes from the size rules and not from the file.
 */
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

TEST(SprayBitmapTest, SizesFollowTheGridTheSideAndTheAreaLimit) {
  // The message names the area actually found, so each case below puts its own product in front of
  // this ending.
  const std::string tooMany =
      " pixels; the game takes at most 14336 (a spray file of at most 20 KB)";
  const std::string grid = "; width and height must be non-zero multiples of 16";
  // Three shapes reach the limit exactly (112 x 128, 128 x 112 and 224 x 64 are all 14336), so the
  // limit itself must be accepted.
  const SizeCase cases[] = {
      {16, 16, ""},   {112, 96, ""}, {112, 128, ""}, // 14336 pixels, the most the game takes
      {128, 112, ""}, {224, 64, ""}, {96, 128, ""},
      {256, 16, ""}, // the widest banner a spray can be
      {16, 256, ""}, // and the tallest
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(SpraySizeError(c.width, c.height), c.error);
  }
  // Where several rules are broken, the message shows which comes first: 4096 x 4096 is also far
  // over the area but is refused for its sides. Zero divides evenly by 16, so 0 x 16 needs the
  // separate non-zero rule.
  const struct {
    std::uint32_t width;
    std::uint32_t height;
    std::string error;
  } refused[] = {
      {128, 128, "the bitmap is 128 wide x 128 high = 16384" + tooMany},
      {240, 64, "the bitmap is 240 wide x 64 high = 15360" + tooMany},
      {4096, 4096, "the bitmap is 4096 wide x 4096 high; the game loads no side above 256"},
      {272, 16, "the bitmap is 272 wide x 16 high; the game loads no side above 256"},
      {752, 16, "the bitmap is 752 wide x 16 high; the game loads no side above 256"},
      {16, 272, "the bitmap is 16 wide x 272 high; the game loads no side above 256"},
      {100, 96, "the bitmap is 100 wide x 96 high" + grid},
      {96, 100, "the bitmap is 96 wide x 100 high" + grid},
      {8, 8, "the bitmap is 8 wide x 8 high" + grid},
      {0, 16, "the bitmap is 0 wide x 16 high" + grid},
      // Both rules broken: the grid is named, since fixing the area alone would not do.
      {200, 100, "the bitmap is 200 wide x 100 high" + grid},
  };
  for (const auto& c : refused) {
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

  // The decoder takes this picture, so the refusal that follows is the loader's own.
  const Bytes large = testsupport::MakeBmp(Picture(128, 128));
  ASSERT_TRUE(DecodeBitmap8(large).bitmap);
  const Bitmap8Result refused = LoadBitmap8(large);
  EXPECT_FALSE(refused.bitmap);
  EXPECT_EQ(refused.error,
            "the bitmap is 128 wide x 128 high = 16384 pixels; the game takes at most 14336 (a spray file of "
            "at most 20 KB)");

  const Bytes odd = testsupport::MakeBmp(Picture(7, 3));
  ASSERT_TRUE(DecodeBitmap8(odd).bitmap);
  EXPECT_EQ(LoadBitmap8(odd).error,
            "the bitmap is 7 wide x 3 high; width and height must be non-zero multiples of 16");

  // The size is still a spray's, so the loader must pass on the decoder's error word for word.
  Bytes cut = spray;
  cut.resize(cut.size() - 112);
  EXPECT_FALSE(LoadBitmap8(cut).bitmap);
  EXPECT_EQ(LoadBitmap8(cut).error, DecodeBitmap8(cut).error);
}

} // namespace
} // namespace wad
