/*
 * Checks the WAD writer and its two readers, down to single bytes and exact error texts.
 * BuildMiptexWad turns a bitmap into a one-lump file; ReadWad returns the lumps or an error, and
 * ReadSprayWad looks for a texture that decodes. Files the builder does not make, with several
 * lumps or other types, come from MakeWad, often with texture data cut out of a built WAD by
 * MiptexLump. The damage tests change or cut a valid file and expect the reader's message for it.
 */
#include "wad/Wad.h"
#include "tests/support/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wad {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::Get32;
using testsupport::Put32;

// Pixels differ along rows and columns, so swapped axes or a wrong stride would show. The palette
// channels run in different directions and speeds, which shows a swapped channel order and keeps
// the palette from being a one-colour ramp.
Bitmap8 Pattern(std::uint32_t width, std::uint32_t height) {
  Bitmap8 b;
  b.width = width;
  b.height = height;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
      b.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) % 256));
  for (int i = 0; i < 256; ++i)
    b.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                    static_cast<std::uint8_t>(i * 3)};
  return b;
}

TEST(WadTest, WritesTheDocumentedLayout) {
  const Bitmap8 bitmap = Pattern(32, 16);
  const Bytes wad = BuildMiptexWad("ZAVEX", bitmap);
  // The four levels take 512 + 128 + 32 + 8 = 680 bytes.
  const std::size_t mipBytes = 32 * 16 + 16 * 8 + 8 * 4 + 4 * 2;
  // Header, levels, colour count, 256 colours of three bytes and two zero bytes: 40 + 680 + 2 +
  // 768 + 2 = 1492. The last two bring 1490 up to a multiple of 4, so the directory starts on a
  // 4-byte boundary.
  const std::size_t lumpSize = 40 + mipBytes + 2 + 768 + 2;
  ASSERT_EQ(wad.size(), 12 + lumpSize + 32);

  EXPECT_EQ(std::string(wad.begin(), wad.begin() + 4), "WAD3");
  EXPECT_EQ(Get32(wad, 4), 1u);
  EXPECT_EQ(Get32(wad, 8), 12 + lumpSize);

  const std::size_t dir = 12 + lumpSize;
  // The lump's offset counts from the start of the file, right after the 12-byte header. The two
  // sizes that follow are equal because the lump is not compressed.
  EXPECT_EQ(Get32(wad, dir), 12u);
  EXPECT_EQ(Get32(wad, dir + 4), lumpSize);
  EXPECT_EQ(Get32(wad, dir + 8), lumpSize);
  EXPECT_EQ(wad[dir + 12], 0x43);
  EXPECT_EQ(wad[dir + 13], 0);
  // Two unused bytes precede the 16-byte name. Comparing the whole range also proves that the rest
  // of the name field is zero.
  EXPECT_EQ(Bytes(wad.begin() + dir + 14, wad.begin() + dir + 32),
            (Bytes{0, 0, 'Z', 'A', 'V', 'E', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  const std::size_t lump = 12;
  EXPECT_EQ(Bytes(wad.begin() + lump, wad.begin() + lump + 16),
            (Bytes{'Z', 'A', 'V', 'E', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Get32(wad, lump + 16), 32u);
  EXPECT_EQ(Get32(wad, lump + 20), 16u);
  // Unlike the directory's offset, the mip offsets count from the start of the lump: 40, 552, 680
  // and 712.
  EXPECT_EQ(Get32(wad, lump + 24), 40u);
  EXPECT_EQ(Get32(wad, lump + 28), 40u + 512);
  EXPECT_EQ(Get32(wad, lump + 32), 40u + 512 + 128);
  EXPECT_EQ(Get32(wad, lump + 36), 40u + 512 + 128 + 32);
  EXPECT_EQ(Bytes(wad.begin() + lump + 40, wad.begin() + lump + 40 + 512), bitmap.pixels);
  const std::size_t palette = lump + 40 + mipBytes;
  // The count is stored low byte first, so 0 and 1 read as 256.
  EXPECT_EQ(wad[palette], 0);
  EXPECT_EQ(wad[palette + 1], 1); // 256 colours
  // Entry 10 starts 30 bytes after the count and holds red 10, green 245 and blue 30, which fixes
  // the channel order in the file.
  EXPECT_EQ(wad[palette + 2 + 3 * 10], 10);
  EXPECT_EQ(wad[palette + 2 + 3 * 10 + 1], 245);
  EXPECT_EQ(wad[palette + 2 + 3 * 10 + 2], 30);
  EXPECT_EQ(wad[palette + 2 + 768], 0);
  EXPECT_EQ(wad[palette + 2 + 769], 0);
}

TEST(WadTest, ReadsBackWhatItWrote) {
  const Bitmap8 bitmap = Pattern(48, 32);
  // Fifteen characters are the longest name that leaves room for a closing zero in the 16-byte
  // field.
  const WadResult r = ReadWad(BuildMiptexWad("ABCDEFGHIJKLMNO", bitmap));
  ASSERT_TRUE(r.lumps) << r.error;
  ASSERT_EQ(r.lumps->size(), 1u);
  const WadLump& lump = r.lumps->front();
  EXPECT_EQ(lump.name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(lump.type, kLumpTypeMiptex);
  ASSERT_TRUE(lump.miptex);
  const Miptex& m = *lump.miptex;
  EXPECT_EQ(m.name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(m.width, 48u);
  EXPECT_EQ(m.height, 32u);
  EXPECT_EQ(m.levels[0], bitmap.pixels);
  for (int k = 1; k < kMipLevels; ++k)
    EXPECT_EQ(m.levels[k], ReduceMipLevel(bitmap, k));
  EXPECT_EQ(m.palette, bitmap.palette);
}

// A 16x16 decal in four 8x8 quadrants, each built to test one rule of the reduction.
TEST(WadTest, ReducesMipLevelsByAverageColourAndTransparency) {
  // Level 1 takes one 2 x 2 block per pixel. Top left, two of 10 and two of 11 average to (50, 50,
  // 0), which is entry 12. Bottom left, one 40 and one 41 remain beside two see-through pixels;
  // their mean (5, 5, 255) lies equally far from both, so 40 wins by its lower index.
  Bitmap8 b;
  b.width = b.height = 16;
  b.pixels.assign(256, 0);
  b.palette.fill({255, 255, 255}); // far from every average below
  b.palette[10] = {100, 0, 0};
  b.palette[11] = {0, 100, 0};
  b.palette[12] = {50, 50, 0}; // the mean of 10 and 11
  b.palette[13] = {50, 50, 0}; // a tie with 12: the lower index must win
  b.palette[40] = {10, 0, 255};
  b.palette[41] = {0, 10, 255};
  b.palette[255] = {5, 5, 255}; // the mean of 40 and 41, but transparent is never chosen
  const auto set = [&](int x, int y, std::uint8_t v) { b.pixels[y * 16 + x] = v; };
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      set(x, y, (x + y) % 2 ? 11 : 10);                    // top left: 10/11 checkerboard
      set(8 + x, y, x % 2 == 0 && y % 2 == 0 ? 10 : 255);  // top right: 3 of 4 transparent
      set(x, 8 + y, y % 2 == 0 ? 255 : (x % 2 ? 41 : 40)); // bottom left: exactly half
      set(8 + x, 8 + y, x < 4 ? 10 : 11);                  // bottom right: two halves
    }
  }
  // Level k has quadrants of 8 >> k pixels; fill each with its expected index.
  const auto expected = [](int level, std::uint8_t tl, std::uint8_t tr, std::uint8_t bl,
                           const std::function<std::uint8_t(int)>& br) {
    // Level 1 has a side of 8 and quadrants of 4, level 3 a side of 2 and quadrants of a single
    // pixel.
    const int side = 16 >> level;
    const int half = side / 2;
    std::vector<std::uint8_t> out(side * side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        out[y * side + x] = y < half ? (x < half ? tl : tr) : (x < half ? bl : br(x - half));
    return out;
  };
  // The bottom-right quadrant stays two flat halves until one pixel covers both.
  const auto halves = [](int level) {
    // At level 1 the quadrant is 4 wide and changes from 10 to 11 at x = 2, at level 2 it is 2
    // wide and changes at x = 1. At level 3 one pixel covers both halves, and their mean is entry
    // 12.
    return
        [level](int x) -> std::uint8_t { return level == 3 ? 12 : (x < (4 >> level) ? 10 : 11); };
  };
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(ReduceMipLevel(b, level), expected(level, 12, 255, 40, halves(level)));
  }

  // The same levels land in the WAD.
  const WadResult r = ReadWad(BuildMiptexWad("T", b));
  ASSERT_TRUE(r.lumps) << r.error;
  const Miptex& m = *r.lumps->front().miptex;
  EXPECT_EQ(m.levels[1], expected(1, 12, 255, 40, halves(1)));
  EXPECT_EQ(m.levels[3], expected(3, 12, 255, 40, halves(3)));
}

TEST(WadTest, MatchesTheExactMeanNotARoundedOne) {
  Bitmap8 b;
  b.width = 4;
  b.height = 2;
  b.palette.fill({255, 255, 255});
  b.palette[1] = {10, 0, 0};
  b.palette[2] = {13, 0, 0};
  b.palette[3] = {11, 0, 0};
  // Left block: three 10s and a 13, mean 10.75, nearest 11 (truncating the mean gives 10).
  // Right block: two 10s and two 11s, mean 10.5, a tie that the lower index 1 must win
  // (rounding the mean half up gives 11).
  b.pixels = {1, 1, 1, 3, 1, 2, 3, 1};
  // In units of four times the colour, the left sum is 43: entry 3 is 44 - 43 = 1 away and entry 1
  // is 3 away. The right sum is 42, with 40 and 44 both 2 away, so index 1 wins.
  EXPECT_EQ(ReduceMipLevel(b, 1), (std::vector<std::uint8_t>{3, 1}));
}

TEST(WadTest, BuildRefusesWhatCannotBeAMiptex) {
  const Bitmap8 good = Pattern(16, 16);
  EXPECT_THROW(BuildMiptexWad("", good), std::invalid_argument);
  // Sixteen characters would fill the name field and leave no closing zero.
  EXPECT_THROW(BuildMiptexWad("ABCDEFGHIJKLMNOP", good), std::invalid_argument);
  // A width of 12 cannot be halved three times: level 3 would be 1.5 pixels wide.
  Bitmap8 odd = Pattern(12, 16);
  EXPECT_THROW(BuildMiptexWad("X", odd), std::invalid_argument);
  // One pixel fewer than width times height must be refused before the levels are made from it.
  Bitmap8 shortPixels = good;
  shortPixels.pixels.pop_back();
  EXPECT_THROW(BuildMiptexWad("X", shortPixels), std::invalid_argument);
}

struct Corruption {
  const char* name;
  // Changes a copy of the valid WAD in place; the reader must then give exactly the error named
  // below.
  std::function<void(Bytes&)> apply;
  const char* error;
};

// The valid file is 1196 bytes: the lump takes 1152 bytes from offset 12 and the 32-byte directory
// entry starts at 1164. The cases are measured against these numbers. A disk size 33 larger
// reaches one byte past the end of the file, and level 2 at offset 1150 needs 16 bytes where only
// 2 are left in the lump.
TEST(WadTest, ReaderRejectsLyingOffsetsAndSizes) {
  const Bytes good = BuildMiptexWad("ZAVEX", Pattern(16, 16));
  const std::size_t dir = Get32(good, 8);
  const std::size_t lump = 12;
  const Corruption cases[] = {
      {"magic", [](Bytes& b) { b[3] = '2'; }, "not a WAD3 file"},
      {"negative count", [](Bytes& b) { Put32(b, 4, 0xFFFFFFFFu); },
       "the WAD has a negative lump count"},
      {"huge count", [](Bytes& b) { Put32(b, 4, 0x7FFFFFFFu); },
       "the WAD directory lies outside the file"},
      {"two lumps, one entry", [](Bytes& b) { Put32(b, 4, 2); },
       "the WAD directory lies outside the file"},
      {"directory past the end",
       [](Bytes& b) { Put32(b, 8, static_cast<std::uint32_t>(b.size() + 1)); },
       "the WAD directory lies outside the file"},
      {"negative directory", [](Bytes& b) { Put32(b, 8, 0x80000000u); },
       "the WAD directory lies outside the file"},
      {"lump past the end",
       [dir](Bytes& b) { Put32(b, dir, static_cast<std::uint32_t>(b.size())); },
       "lump 0 lies outside the file"},
      {"disk size past the end", [dir](Bytes& b) { Put32(b, dir + 4, Get32(b, dir + 4) + 33); },
       "lump 0 lies outside the file"},
      {"negative disk size", [dir](Bytes& b) { Put32(b, dir + 4, 0xFFFFFF00u); },
       "lump 0 lies outside the file"},
      {"sizes differ", [dir](Bytes& b) { Put32(b, dir + 8, 100); },
       "lump 0 is uncompressed but its two sizes differ"},
      {"lump too small for a miptex",
       [dir](Bytes& b) {
         // One byte less than the 40-byte miptex header. Both sizes change together, since unequal
         // ones would be refused earlier with another message.
         Put32(b, dir + 4, 39);
         Put32(b, dir + 8, 39);
       },
       "lump 0: the miptex header is truncated"},
      {"zero width", [](Bytes& b) { Put32(b, lump + 16, 0); },
       "lump 0: the miptex has a zero width or height"},
      {"huge size",
       [](Bytes& b) {
         // The product of these two sides wraps to exactly 256 in 32 bits, the true size of level
         // 0. The reader must compute the area in a wider type or otherwise bound it, or this lump
         // would seem to fit.
         Put32(b, lump + 16, 0xFFFFFFF0u);
         Put32(b, lump + 20, 0xFFFFFFF0u);
       },
       "lump 0: mip level 0 lies outside the lump"},
      {"mip offset past the lump", [](Bytes& b) { Put32(b, lump + 36, 0xFFFFFFFFu); },
       "lump 0: mip level 3 lies outside the lump"},
      {"mip offset into the header", [](Bytes& b) { Put32(b, lump + 28, 8); },
       "lump 0: mip level 1 lies outside the lump"},
      {"mip level runs off the lump", [](Bytes& b) { Put32(b, lump + 32, 1150); },
       "lump 0: mip level 2 lies outside the lump"},
      {"too many colours",
       [](Bytes& b) {
         // The colour count follows the levels, at 40 + 340 = 380 bytes into the lump. Two bytes
         // of 1 make it 0x0101 = 257.
         const std::size_t at = lump + 40 + 256 + 64 + 16 + 4;
         b[at] = 0x01;
         b[at + 1] = 0x01;
       },
       "lump 0: the miptex claims 257 palette colours"},
      {"palette cut off",
       [dir](Bytes& b) {
         // The lump shrinks from 1152 to 1142 bytes, but the palette ends at 1150. The first two
         // bytes lost are only the closing zeros; the other eight belong to the last colours.
         Put32(b, dir + 4, Get32(b, dir + 4) - 10);
         Put32(b, dir + 8, Get32(b, dir + 8) - 10);
       },
       "lump 0: the miptex palette is truncated"},
  };
  for (const Corruption& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy, so no damage carries over to the next.
    Bytes bad = good;
    c.apply(bad);
    const WadResult r = ReadWad(bad);
    EXPECT_FALSE(r.lumps);
    EXPECT_EQ(r.error, c.error);
  }
}

// Every cut of a valid WAD must be refused without reading past the end (run under
// AddressSanitizer): the directory sits at the end, so any cut loses part of it.
TEST(WadTest, ReaderRejectsEveryTruncation) {
  const Bytes good = BuildMiptexWad("ZAVEX", Pattern(16, 16));
  ASSERT_TRUE(ReadWad(good).lumps);
  for (std::size_t length = 0; length < good.size(); ++length) {
    // The span shows the reader only the first length bytes, beginning with an empty file.
    const WadResult r = ReadWad(std::span(good.data(), length));
    ASSERT_FALSE(r.lumps) << "accepted " << length << " bytes";
    // A refusal must also say why, as callers have only this text to show.
    ASSERT_FALSE(r.error.empty());
  }
}

TEST(WadTest, ReaderKeepsOtherLumpsRaw) {
  // Header, one 4-byte lump of another type, directory.
  Bytes wad = {'W', 'A', 'D', '3', 1, 0, 0, 0, 16, 0, 0, 0, 1, 2, 3, 4};
  // The entry gives offset 12, both sizes 4, type 0x42, no compression and the name, in the same
  // 32-byte form the builder writes.
  const Bytes entry = {12,  0,   0,   0, 4, 0, 0, 0, 4, 0, 0, 0, 0x42, 0, 0, 0,
                       'P', 'I', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0};
  wad.insert(wad.end(), entry.begin(), entry.end());
  const WadResult r = ReadWad(wad);
  ASSERT_TRUE(r.lumps) << r.error;
  ASSERT_EQ(r.lumps->size(), 1u);
  EXPECT_EQ(r.lumps->front().name, "PIC");
  EXPECT_EQ(r.lumps->front().type, 0x42);
  EXPECT_EQ(r.lumps->front().data, (Bytes{1, 2, 3, 4}));
  // A lump of another type is not decoded as a texture, so its bytes come back as they are and
  // this field stays empty.
  EXPECT_FALSE(r.lumps->front().miptex);
}

// One lump for MakeWad. The tests fill it by position, so the order of the fields matters.
struct Lump {
  std::string name;
  std::uint8_t type = kLumpTypeMiptex;
  std::uint8_t compression = 0;
  Bytes data;
};

// A WAD3 file of the lumps given, each on a 4-byte boundary, the directory after them.
Bytes MakeWad(const std::vector<Lump>& lumps) {
  // The count and the directory offset are zero for now; the offset is known only after the lumps
  // have been placed.
  Bytes wad = {'W', 'A', 'D', '3', 0, 0, 0, 0, 0, 0, 0, 0};
  Put32(wad, 4, static_cast<std::uint32_t>(lumps.size()));
  std::vector<std::size_t> offsets;
  for (const Lump& lump : lumps) {
    // Noted before the data is added, because the directory that needs these offsets is written
    // last.
    offsets.push_back(wad.size());
    wad.insert(wad.end(), lump.data.begin(), lump.data.end());
    // Rounds up to the next multiple of 4: a length of 1150 becomes 1152 and 1152 stays as it is.
    wad.resize((wad.size() + 3) & ~std::size_t{3}, 0);
  }
  Put32(wad, 8, static_cast<std::uint32_t>(wad.size()));
  for (std::size_t i = 0; i < lumps.size(); ++i) {
    const std::size_t entry = wad.size();
    wad.resize(entry + 32, 0);
    Put32(wad, entry, static_cast<std::uint32_t>(offsets[i]));
    // Both sizes are that of the data without the padding. They agree for a lump marked compressed
    // too, so such a lump is not refused for unequal sizes.
    Put32(wad, entry + 4, static_cast<std::uint32_t>(lumps[i].data.size()));
    Put32(wad, entry + 8, static_cast<std::uint32_t>(lumps[i].data.size()));
    wad[entry + 12] = lumps[i].type;
    wad[entry + 13] = lumps[i].compression;
    // The name must fit the 16 bytes at the end of the entry; a shorter one is closed by the zeros
    // already there.
    std::copy(lumps[i].name.begin(), lumps[i].name.end(), wad.begin() + entry + 16);
  }
  return wad;
}

// The miptex lump of the tool's WAD for `bitmap`.
Bytes MiptexLump(const Bitmap8& bitmap) {
  // The name X ends up inside the miptex header, so a texture wrapped again by MakeWad carries a
  // different name in the directory.
  const Bytes wad = BuildMiptexWad("X", bitmap);
  // Takes the lump's disk size from the first directory entry, found through the offset at byte 8.
  const std::size_t size = Get32(wad, Get32(wad, 8) + 4);
  return Bytes(wad.begin() + 12, wad.begin() + 12 + static_cast<std::ptrdiff_t>(size));
}

void ExpectTexture(const SprayWadResult& r, const std::string& name, const Bitmap8& bitmap) {
  // ASSERT_TRUE returns from this helper only, before the texture is used; the calling test goes
  // on with its next check.
  ASSERT_TRUE(r.texture) << r.error;
  EXPECT_EQ(r.texture->name, name);
  EXPECT_EQ(r.texture->image.width, bitmap.width);
  EXPECT_EQ(r.texture->image.height, bitmap.height);
  EXPECT_EQ(r.texture->image.pixels, bitmap.pixels);
  EXPECT_EQ(r.texture->image.palette, bitmap.palette);
}

// Textures from MiptexLump are named X inside, yet ONE and TWO are expected, so the reader has to
// report the directory's name. The two bitmaps differ in size and in palette entry 3, which shows
// which of them was returned.
TEST(WadTest, SprayReaderGivesTheFirstTextureThatDecodes) {
  const Bitmap8 first = Pattern(32, 16);
  Bitmap8 second = Pattern(16, 48);
  second.palette[3] = {1, 2, 3};
  Bytes tooManyColours = MiptexLump(first);
  tooManyColours[40 + 512 + 128 + 32 + 8 + 1] = 0x01; // the count after the mip levels: 257
  tooManyColours[40 + 512 + 128 + 32 + 8] = 0x01;

  ExpectTexture(ReadSprayWad(BuildMiptexWad("ZAVEX", first)), "ZAVEX", first);
  // Two good textures: the first in directory order is taken and the second ignored.
  ExpectTexture(ReadSprayWad(MakeWad({{"ONE", kLumpTypeMiptex, 0, MiptexLump(first)},
                                      {"TWO", kLumpTypeMiptex, 0, MiptexLump(second)}})),
                "ONE", first);
  // A lump of another type and a compressed texture are passed over without spoiling the result.
  ExpectTexture(ReadSprayWad(MakeWad({{"PALETTE", 0x40, 0, Bytes(768, 9)},
                                      {"COMPRESSED", kLumpTypeMiptex, 1, MiptexLump(first)},
                                      {"TWO", kLumpTypeMiptex, 0, MiptexLump(second)}})),
                "TWO", second);
  // A texture that fails to decode does not end the search either, as long as a later one
  // succeeds.
  ExpectTexture(ReadSprayWad(MakeWad({{"BAD", kLumpTypeMiptex, 0, tooManyColours},
                                      {"TWO", kLumpTypeMiptex, 0, MiptexLump(second)}})),
                "TWO", second);
}

TEST(WadTest, SprayReaderRefusesDamagedFiles) {
  const Bytes good = BuildMiptexWad("ZAVEX", Pattern(16, 16));
  const std::size_t dir = Get32(good, 8);
  const Bytes texture = MiptexLump(Pattern(16, 16));
  // Takes the bytes by value and returns the changed copy, so the valid WAD and texture can serve
  // several cases.
  const auto patched = [](Bytes b, std::size_t at, std::uint32_t value) {
    Put32(b, at, value);
    return b;
  };
  Bytes manyColours = texture;
  manyColours[40 + 256 + 64 + 16 + 4] = 0x01;
  manyColours[40 + 256 + 64 + 16 + 4 + 1] = 0x01;

  // When no texture decodes, the error is that of the first one that failed: in the case with
  // three lumps, lump 1 is named although lump 2 is compressed. Lumps of another type give no
  // error, so a WAD with only those holds no texture. The last case reaches the disk size in the
  // second entry: 12 for the header, the texture, 4 for the second lump, 32 for the first entry
  // and 4 into the next.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"the WAD header is truncated", Bytes(good.begin(), good.begin() + 11)},
      {"not a WAD3 file", patched(good, 0, 0x32444157)}, // "WAD2"
      {"the WAD directory lies outside the file", patched(good, 8, dir + 1)},
      {"the WAD directory lies outside the file", Bytes(good.begin(), good.end() - 1)},
      {"lump 0 lies outside the file", patched(good, dir + 4, Get32(good, dir + 4) + 33)},
      {"lump 0 is uncompressed but its two sizes differ", patched(good, dir + 8, 100)},
      {"the WAD holds no texture", MakeWad({})},
      {"the WAD holds no texture", MakeWad({{"PIC", 0x42, 0, Bytes(12, 1)}})},
      {"lump 0: the miptex is compressed", MakeWad({{"Z", kLumpTypeMiptex, 1, texture}})},
      {"lump 0: the miptex claims 257 palette colours",
       MakeWad({{"Z", kLumpTypeMiptex, 0, manyColours}})},
      {"lump 0: mip level 0 lies outside the lump",
       MakeWad({{"Z", kLumpTypeMiptex, 0, patched(texture, 20, 4096)}})},
      {"lump 0: the miptex header is truncated",
       MakeWad({{"Z", kLumpTypeMiptex, 0, Bytes(texture.begin(), texture.begin() + 39)}})},
      {"lump 0: the miptex has a zero width or height",
       MakeWad({{"Z", kLumpTypeMiptex, 0, patched(texture, 16, 0)}})},
      {"lump 1: the miptex palette is truncated",
       MakeWad({{"PIC", 0x42, 0, Bytes(12, 1)},
                {"Z", kLumpTypeMiptex, 0, Bytes(texture.begin(), texture.end() - 10)},
                {"Y", kLumpTypeMiptex, 1, texture}})},
      // A good texture does not make up for a directory entry that points outside the file.
      {"lump 1 lies outside the file",
       patched(MakeWad({{"Z", kLumpTypeMiptex, 0, texture}, {"Y", 0x42, 0, Bytes(4, 0)}}),
               12 + texture.size() + 4 + 32 + 4, 1000)},
  };
  for (const auto& [error, bytes] : cases) {
    SCOPED_TRACE(error);
    // A refused file must give both no texture and the exact message, so a partly decoded image
    // cannot pass unnoticed.
    const SprayWadResult r = ReadSprayWad(bytes);
    EXPECT_FALSE(r.texture);
    EXPECT_EQ(r.error, error);
  }
}

} // namespace
} // namespace wad
