/*
 * Checks which WAD files the game would take as a spray, and which lump type, mip levels and
 * palette the builder writes. Many refusal cases start from a valid WAD made by ToolWad, change a
 * field or the length, and compare the text from Describe with the exact reason expected. The
 * places to change come from Directory, kLump and PaletteCount, which hold only for the one-lump
 * layout that BuildMiptexWad writes. Later tests build one-colour and short-palette sprays and
 * read them back.
 */
#include "wad/GameSpray.h"

#include "tests/support/BmpWriter.h"
#include "tests/support/LittleEndian.h"
#include "wad/Wad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wad {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::Get32;
using testsupport::Put32;

// The step of 7 shares no factor with 256, so 256 consecutive pixels use each index once, 255
// included. Entry 255 is the see-through blue and the other entries form no ramp, so the builder
// gives these pictures the ordinary type.
Bitmap8 Pattern(std::uint32_t width, std::uint32_t height) {
  Bitmap8 b;
  b.width = width;
  b.height = height;
  for (std::uint32_t i = 0; i < width * height; ++i)
    b.pixels.push_back(static_cast<std::uint8_t>(i * 7 % 256));
  for (int i = 0; i < 256; ++i)
    b.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 9};
  b.palette[255] = {0, 0, 255};
  return b;
}

// The ramp the game's logo menu writes for `colour`.
Palette Ramp(Rgb colour) {
  Palette palette{};
  // Adding 127 before dividing by 255 rounds to the nearest level: a channel of 128 at entry 100
  // gives (12800 + 127) / 255 = 50. Entry 0 comes out black and entry 255 is the colour itself.
  for (unsigned i = 0; i < 256; ++i)
    for (std::size_t c = 0; c < 3; ++c)
      palette[i][c] = static_cast<std::uint8_t>((colour[c] * i + 127) / 255);
  return palette;
}

// The default size makes a file of 6,296 bytes, well between the two length limits, so a case that
// changes one field is not refused for its length.
Bytes ToolWad(std::uint32_t width = 64, std::uint32_t height = 64) {
  return BuildMiptexWad("ZAVEX", Pattern(width, height));
}

// Where the parts of a one-lump WAD lie.
std::size_t Directory(const Bytes& wad) {
  // Byte 8 of the header holds the directory's file offset. With one lump this is also the start
  // of its only entry: disk size at +4, size at +8, type at +12, compression at +13.
  return Get32(wad, 8);
}
constexpr std::size_t kLump = 12;
// Each mip level has a quarter of the pixels of the one before: 64 x 64 gives 12 + 40 + 4096 +
// 1024 + 256 + 64 = 5492. The two bytes there hold the colour count, low byte first.
std::size_t PaletteCount(std::uint32_t width, std::uint32_t height) {
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  return kLump + 40 + pixels + pixels / 4 + pixels / 16 + pixels / 64;
}

TEST(CheckGameSpray, RefusesWhatTheEngineRefusesWithItsReason) {
  const struct {
    const char* what;
    std::function<Bytes()> make;
    std::string reason;
  } cases[] = {
      {"two lumps",
       [] {
         Bytes wad = ToolWad();
         const std::size_t dir = Directory(wad);
         wad.insert(wad.end(), wad.begin() + static_cast<std::ptrdiff_t>(dir), wad.end());
         Put32(wad, 4, 2);
         return wad;
       },
       "2 textures"},
      {"three lumps, as the count says",
       [] {
         Bytes wad = ToolWad();
         // The directory still has a single entry, so the reason must come from the header's
         // count, before the directory's length is judged.
         Put32(wad, 4, 3);
         return wad;
       },
       "3 textures"},
      {"no lump",
       [] {
         Bytes wad = ToolWad();
         Put32(wad, 4, 0);
         return wad;
       },
       "no texture"},
      {"directory not at the end",
       [] {
         Bytes wad = ToolWad();
         wad.resize(wad.size() + 4, 0);
         return wad;
       },
       "the directory is not at the end"},
      {"lump size mismatch",
       [] {
         Bytes wad = ToolWad();
         // Only the second size grows; the disk size at +4 keeps its value, so the two disagree by
         // one.
         Put32(wad, Directory(wad) + 8, Get32(wad, Directory(wad) + 8) + 1);
         return wad;
       },
       "the texture's two sizes differ"},
      {"lump running into the directory",
       [] {
         Bytes wad = ToolWad();
         const std::size_t dir = Directory(wad);
         // The lump used to end exactly where the directory starts. Moved from 12 to 16 with its
         // size unchanged, it ends 4 bytes inside the directory.
         Put32(wad, dir, 16);
         return wad;
       },
       "the texture lies outside its place in the file"},
      {"20,481 bytes",
       [] {
         Bytes wad = ToolWad();
         // The added zeros also leave the directory away from the end, so this case fixes an order
         // too: the length is reported first.
         wad.resize(20481, 0);
         return wad;
       },
       "20,481 bytes, the game takes at most 20,480"},
      {"24,576 bytes", [] { return Bytes(24576, 0); },
       "24,576 bytes, the game takes at most 20,480"},
      {"900 bytes", [] { return Bytes(900, 0); }, "900 bytes, the game takes at least 1,024"},
      {"not a WAD3",
       [] {
         Bytes wad = ToolWad();
         wad[3] = '2';
         return wad;
       },
       "not a WAD3 file"},
      {"a palette lump",
       [] {
         Bytes wad = ToolWad();
         wad[Directory(wad) + 12] = 0x42;
         return wad;
       },
       "a lump of type 0x42, not a texture"},
      {"compressed",
       [] {
         Bytes wad = ToolWad();
         wad[Directory(wad) + 13] = 1;
         return wad;
       },
       "a compressed texture"},
      {"a 288-wide texture", [] { return ToolWad(288, 16); }, "texture 288 wide, at most 256"},
      {"a 320-wide texture", [] { return ToolWad(320, 16); }, "texture 320 wide, at most 256"},
      {"a 272-high texture", [] { return ToolWad(16, 272); }, "texture 272 high, at most 256"},
      {"a texture 0 wide",
       [] {
         Bytes wad = ToolWad();
         Put32(wad, kLump + 16, 0);
         return wad;
       },
       "texture 0 wide, at least 1"},
      {"mip levels not packed",
       [] {
         Bytes wad = ToolWad();
         // This is the offset of level 2. Adding 4 leaves a gap after level 1, although the level
         // still lies inside the lump.
         Put32(wad, kLump + 32, Get32(wad, kLump + 32) + 4);
         return wad;
       },
       "mip levels not packed"},
      {"a palette of 0 colours",
       [] {
         Bytes wad = ToolWad();
         wad[PaletteCount(64, 64)] = 0;
         wad[PaletteCount(64, 64) + 1] = 0;
         return wad;
       },
       "a palette of 0 colours"},
      {"a palette of 257 colours",
       [] {
         Bytes wad = ToolWad();
         // The count was stored as 0, 1 for 256; a low byte of 1 makes it 0x0101 = 257.
         wad[PaletteCount(64, 64)] = 1;
         return wad;
       },
       "a palette of 257 colours, at most 256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Describe(CheckGameSpray(c.make())), c.reason);
  }
}

// The sizes reach towards both length limits: 112 x 128 makes 19,896 bytes and 16 x 16 makes
// 1,196.
TEST(CheckGameSpray, AcceptsTheToolsWadsOfBothKinds) {
  EXPECT_EQ(Describe(CheckGameSpray(ToolWad())), "");
  EXPECT_EQ(Describe(CheckGameSpray(ToolWad(112, 128))), "");
  EXPECT_EQ(Describe(CheckGameSpray(ToolWad(16, 16))), "");

  Bitmap8 logo = Pattern(128, 112);
  logo.palette = Ramp({255, 128, 0});
  const Bytes wad = BuildMiptexWad("LOGO", logo);
  ASSERT_EQ(wad[Directory(wad) + 12], kLumpTypeOneColour);
  EXPECT_EQ(Describe(CheckGameSpray(wad)), "");
  // The spray reader must take the one-colour type as well, with pixels and palette unchanged.
  const SprayWadResult read = ReadSprayWad(wad);
  ASSERT_TRUE(read.texture) << read.error;
  EXPECT_EQ(read.texture->type, kLumpTypeOneColour);
  EXPECT_EQ(read.texture->image.pixels, logo.pixels);
  EXPECT_EQ(read.texture->image.palette, logo.palette);
}

// The engine finds each level from the first and never looks at the texture's own header, so a
// first level that starts inside it passes the engine's checks; the full reader still refuses
// the file, and its words are the reason.
TEST(CheckGameSpray, RefusesWhatTheFullReaderRefusesInItsWords) {
  Bytes wad = ToolWad();
  // All four offsets move back together, from 40, 4136, 5160 and 5416 to 36, 4132, 5156 and 5412,
  // so the levels stay packed and only the overlap with the 40-byte header is wrong.
  for (std::size_t k = 0; k < 4; ++k)
    Put32(wad, kLump + 24 + 4 * k, Get32(wad, kLump + 24 + 4 * k) - 4);
  wad[PaletteCount(64, 64) - 4] = 0; // the colour count where the engine now reads it: 256
  wad[PaletteCount(64, 64) - 3] = 1;
  const GameRefusal refusal = CheckGameSpray(wad);
  EXPECT_EQ(refusal.kind, GameRefusal::Kind::Unreadable);
  EXPECT_EQ(Describe(refusal), "lump 0: mip level 0 lies outside the lump");
}

// A colour spray keeps the ordinary type; only the exact ramp of one colour other than the
// see-through blue is written as the menu writes a one-colour logo.
TEST(BuildMiptexWad, GivesTheOneColourTypeToTheMenusRampAlone) {
  Palette offByOne = Ramp({255, 0, 0});
  // Entry 100 of the red ramp is 100, so this makes it 101: one step in one channel must be enough
  // to lose the one-colour type.
  offByOne[100][0] += 1;
  Palette blackLast = Pattern(16, 16).palette;
  blackLast[255] = {0, 0, 0};
  // The pair of 254 and 255 blue shows that only the exact see-through blue is exempt, and the
  // black last entry shows that lacking that blue does not make a palette one-colour.
  const struct {
    const char* what;
    Palette palette;
    std::uint8_t type;
  } cases[] = {
      {"red ramp", Ramp({255, 0, 0}), kLumpTypeOneColour},
      {"orange ramp", Ramp({255, 128, 0}), kLumpTypeOneColour},
      {"almost blue ramp", Ramp({0, 0, 254}), kLumpTypeOneColour},
      {"the see-through blue's ramp", Ramp({0, 0, 255}), kLumpTypeMiptex},
      {"a ramp one level off", offByOne, kLumpTypeMiptex},
      {"colours, entry 255 blue", Pattern(16, 16).palette, kLumpTypeMiptex},
      {"colours, entry 255 black", blackLast, kLumpTypeMiptex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap8 bitmap = Pattern(32, 16);
    bitmap.palette = c.palette;
    const Bytes wad = BuildMiptexWad("T", bitmap);
    EXPECT_EQ(wad[Directory(wad) + 12], c.type);
    // The predicate and the type byte must agree, or callers of IsOneColourRamp would expect
    // another type than the file carries.
    EXPECT_EQ(IsOneColourRamp(c.palette), c.type == kLumpTypeOneColour);
  }
}

// In a one-colour spray the index is the opacity: a distant level is its square's mean, with no
// index of it see-through.
TEST(BuildMiptexWad, ReducesAOneColourSprayByMeanOpacity) {
  Bitmap8 logo;
  logo.width = 16;
  logo.height = 16;
  logo.palette = Ramp({0, 200, 0});
  for (std::uint32_t y = 0; y < 16; ++y)
    for (std::uint32_t x = 0; x < 16; ++x)
      logo.pixels.push_back(x % 2 == 0 ? 255 : 100); // columns of full and of 100
  const WadResult read = ReadWad(BuildMiptexWad("LOGO", logo));
  ASSERT_TRUE(read.lumps) << read.error;
  const Miptex& texture = *read.lumps->front().miptex;
  // Index 255 counts here as full opacity and is not skipped as see-through. Each 2 x 2 block
  // holds two of 255 and two of 100, so 710 / 4 = 177.5 becomes 178.
  EXPECT_EQ(texture.levels[1], Bytes(64, 178)); // (255 + 100) / 2, rounded
  EXPECT_EQ(texture.levels[3], Bytes(4, 178));
}

// A bitmap of fewer than 256 colours cannot mean entry 255 as a colour: it becomes the
// see-through blue, so the game draws the spray in its colours.
TEST(BuildMiptexWad, ASmallPaletteEndsInTheSeeThroughBlue) {
  testsupport::BmpSpec spec = testsupport::Bmp(16, 16, 8);
  spec.palette.clear();
  for (std::uint8_t i = 0; i < 16; ++i)
    spec.palette.push_back({static_cast<std::uint8_t>(16 * i), 40, 200});
  // Each pixel uses entry 3, so the entries from 16 up come from the decoder's filling and not
  // from the picture.
  spec.pixels.assign(256, 3);
  const Bitmap8Result decoded = DecodeBitmap8(testsupport::MakeBmp(spec));
  ASSERT_TRUE(decoded.bitmap) << decoded.error;
  const Bytes wad = BuildMiptexWad("SPRAY", *decoded.bitmap);
  const WadResult read = ReadWad(wad);
  ASSERT_TRUE(read.lumps) << read.error;
  const Palette& palette = read.lumps->front().miptex->palette;
  EXPECT_EQ(palette[15], (Rgb{240, 40, 200}));
  EXPECT_EQ(palette[16], (Rgb{0, 0, 0}));
  EXPECT_EQ(palette[254], (Rgb{0, 0, 0}));
  EXPECT_EQ(palette[255], (Rgb{0, 0, 255}));
  // The filled palette is no ramp of one colour, so the spray keeps the ordinary type.
  EXPECT_EQ(wad[Directory(wad) + 12], kLumpTypeMiptex);
  EXPECT_EQ(Describe(CheckGameSpray(wad)), "");
}

} // namespace
} // namespace wad
