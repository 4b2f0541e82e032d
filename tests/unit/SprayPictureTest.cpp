// Examining spray files: the stored facts and decoded pixels of every bitmap variant, WADs
// known by their name, and the files that are missing or cannot be read as bitmaps.
#include "image/SprayPicture.h"

#include "tests/support/BmpWriter.h"
#include "wad/Wad.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using image::ExamineSpray;
using image::SprayPicture;
using Kind = image::SprayPicture::Kind;
using testsupport::Bmp;
using testsupport::BmpSpec;

// The colour the bitmap writer stores at (x, y), y counted from the top.
QRgb ExpectedColour(const BmpSpec& bmp, int x, int y) {
  const std::uint32_t value = testsupport::PixelAt(bmp, x, y);
  if (bmp.bits > 8) return qRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  const auto colour = testsupport::DefaultPalette(bmp.bits).at(value);
  return qRgb(colour[0], colour[1], colour[2]);
}

QRgb Opaque(const QImage& image, int x, int y) {
  return image.pixel(x, y) | 0xFF000000u;
}

void Poke32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

class SprayPictureTest : public testing::Test {
protected:
  // Removed by its bytes: Qt's own removal cannot name a file whose name is not UTF-8.
  SprayPictureTest() { m_dir.setAutoRemove(false); }
  ~SprayPictureTest() override {
    std::filesystem::remove_all(std::filesystem::path(m_dir.path().toStdString()));
  }

  std::string PathOf(const std::string& name) const {
    return m_dir.path().toStdString() + "/" + name;
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    testsupport::WriteBytes(std::filesystem::path(PathOf(name)), bytes);
    return PathOf(name);
  }
  SprayPicture Examine(const std::string& name) const { return ExamineSpray(PathOf(name), name); }

  // Every pixel of a decoded picture against the bitmap description it was written from. An
  // 8-bit picture keeps its palette indexes, with the colours the game draws them in.
  static void ExpectPixels(const SprayPicture& spray, const BmpSpec& bmp) {
    ASSERT_EQ(spray.picture.size(), QSize(bmp.width, bmp.height));
    for (int y = 0; y < bmp.height; ++y)
      for (int x = 0; x < bmp.width; ++x) {
        if (bmp.bits == 8)
          ASSERT_EQ(static_cast<std::uint32_t>(spray.picture.pixelIndex(x, y)),
                    testsupport::PixelAt(bmp, x, y))
              << x << ", " << y;
        else
          ASSERT_EQ(Opaque(spray.picture, x, y), ExpectedColour(bmp, x, y)) << x << ", " << y;
      }
  }

  QTemporaryDir m_dir;
};

TEST_F(SprayPictureTest, ReadsTheStoredFactsAndThePixelsOfEveryVariant) {
  struct Case {
    const char* what;
    BmpSpec bmp;
    bool valid;
  };
  const Case cases[] = {
      {"1 bit", Bmp(16, 16, 1), false},
      {"4 bits", Bmp(64, 64, 4), false},
      {"8 bits", Bmp(112, 96, 8), true},
      {"8 bits RLE", Bmp(32, 16, 8, 40, false, true), true},
      {"8 bits top-down", Bmp(20, 12, 8, 40, true), false},
      {"8 bits core header", Bmp(16, 16, 8, 12), true},
      {"8 bits 52-byte header", Bmp(16, 16, 8, 52), true},
      {"24 bits 56-byte header", Bmp(24, 16, 24, 56, true), false},
      {"8 bits version 5 header", Bmp(16, 32, 8, 124), true},
      {"24 bits", Bmp(10, 10, 24), false},
      {"32 bits", Bmp(12, 10, 32, 108), false},
      {"8 bits, too large an area", Bmp(128, 128, 8), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("spray.bmp", testsupport::MakeBmp(c.bmp));
    const SprayPicture spray = Examine("spray.bmp");
    ASSERT_EQ(spray.kind, Kind::Bitmap);
    // The depth as stored: Qt widens 1 and 4-bit pixels when it decodes them.
    EXPECT_EQ(spray.facts, (image::BitmapFacts{c.bmp.width, c.bmp.height, c.bmp.bits}));
    EXPECT_EQ(spray.check.sprayValid, c.valid);
    EXPECT_EQ(spray.Valid(), c.valid);
    ExpectPixels(spray, c.bmp);
  }
}

// 32 bits with colour masks in a 56-byte header: red, green and blue, then alpha. The decoder
// only takes the 40-byte header followed by the masks.
TEST_F(SprayPictureTest, ReadsColourMasksAfterA56ByteHeader) {
  const BmpSpec masked = Bmp(16, 8, 32, 56);
  auto bytes = testsupport::MakeBmp(masked);
  Poke32(bytes, 30, 3); // bit-fields
  Poke32(bytes, 54, 0x00FF0000);
  Poke32(bytes, 58, 0x0000FF00);
  Poke32(bytes, 62, 0x000000FF);
  Write("masked.bmp", bytes);
  const SprayPicture spray = Examine("masked.bmp");
  ASSERT_EQ(spray.kind, Kind::Bitmap);
  EXPECT_EQ(spray.facts.bitsPerPixel, 32);
  ExpectPixels(spray, masked);
}

TEST_F(SprayPictureTest, FilesThatAreNoBitmapItCanRead) {
  Write("notes.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
  Write("empty.bmp", {});
  // A header size the decoder takes (OS/2 2.x) but the header reader refuses.
  auto odd = testsupport::MakeBmp(Bmp(16, 16, 8));
  odd[14] = 64;
  Write("odd.bmp", odd);
  // A header the reader takes, with the palette and pixels cut off: the decoder refuses it.
  auto cut = testsupport::MakeBmp(Bmp(16, 16, 8));
  cut.resize(14 + 40);
  Write("cut.bmp", cut);
  std::filesystem::create_directory(std::filesystem::path(PathOf("folder.bmp")));
  // A good bitmap grown past the largest file read: it is refused without being read.
  Write("huge.bmp", testsupport::MakeBmp(Bmp(16, 16, 8)));
  std::filesystem::resize_file(std::filesystem::path(PathOf("huge.bmp")),
                               (std::uintmax_t{256} << 20) + 1);
  const struct {
    const char* name;
    Kind kind;
  } cases[] = {
      {"gone.bmp", Kind::NotFound},   {"notes.bmp", Kind::BadFormat},
      {"empty.bmp", Kind::BadFormat}, {"odd.bmp", Kind::BadFormat},
      {"cut.bmp", Kind::BadFormat},   {"folder.bmp", Kind::BadFormat},
      {"huge.bmp", Kind::BadFormat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SprayPicture spray = Examine(c.name);
    EXPECT_EQ(spray.kind, c.kind);
    EXPECT_FALSE(spray.Valid());
    EXPECT_TRUE(spray.picture.isNull());
    EXPECT_EQ(spray.facts, image::BitmapFacts{});
  }
}

// An 8-bit bitmap whose pixels the file does not hold whole is no spray: the preview refuses
// what qlumpy would refuse, and shows no memory the file never filled.
TEST_F(SprayPictureTest, EightBitBitmapsMissingPixelDataAreBad) {
  const std::vector<std::uint8_t> whole = testsupport::MakeBmp(Bmp(64, 64, 8));
  const std::size_t pixels = 14 + 40 + 1024;
  std::vector<std::uint8_t> oneRow(whole.begin(), whole.begin() + pixels + 64);
  std::vector<std::uint8_t> oneByte(whole.begin(), whole.begin() + pixels + 1);
  std::vector<std::uint8_t> offsetPast = whole;
  offsetPast[10] = 0xFF;
  offsetPast[11] = 0xFF;
  offsetPast[12] = 0x01;
  std::vector<std::uint8_t> topDownRle = testsupport::MakeBmp(Bmp(64, 64, 8, 40, true, true));
  for (const auto& [name, bytes] :
       {std::pair{"one row.bmp", oneRow}, std::pair{"one byte.bmp", oneByte},
        std::pair{"offset past the end.bmp", offsetPast},
        std::pair{"top-down rle.bmp", topDownRle}}) {
    Write(name, bytes);
    const SprayPicture spray = Examine(name);
    EXPECT_EQ(spray.kind, Kind::BadFormat) << name;
    EXPECT_FALSE(spray.Valid()) << name;
  }
  Write("whole.bmp", whole);
  EXPECT_TRUE(Examine("whole.bmp").Valid());
}

#ifndef _WIN32
// Opening a pipe named like a bitmap would wait for a writer that never comes.
TEST_F(SprayPictureTest, APipeIsNotOpened) {
  ASSERT_EQ(::mkfifo(PathOf("pipe.bmp").c_str(), 0600), 0);
  EXPECT_EQ(Examine("pipe.bmp").kind, Kind::BadFormat);
}
#endif

// A WAD is known by the name it is listed under and taken as it is: its file is not opened, so
// neither its content nor its being there matters.
// A WAD3 file assembled by hand: each lump's bytes as given, then the directory.
std::vector<std::uint8_t> AssembleWad(const std::vector<std::vector<std::uint8_t>>& lumps,
                                      std::uint8_t type = 0x43) {
  std::vector<std::uint8_t> wad = {'W', 'A', 'D', '3', 0, 0, 0, 0, 0, 0, 0, 0};
  const auto put32 = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  std::vector<std::uint32_t> offsets;
  for (const auto& lump : lumps) {
    while (wad.size() % 4 != 0)
      wad.push_back(0);
    offsets.push_back(static_cast<std::uint32_t>(wad.size()));
    wad.insert(wad.end(), lump.begin(), lump.end());
  }
  while (wad.size() % 4 != 0)
    wad.push_back(0);
  put32(wad, 4, static_cast<std::uint32_t>(lumps.size()));
  put32(wad, 8, static_cast<std::uint32_t>(wad.size()));
  for (std::size_t i = 0; i < lumps.size(); ++i) {
    std::vector<std::uint8_t> entry(32, 0);
    put32(entry, 0, offsets[i]);
    put32(entry, 4, static_cast<std::uint32_t>(lumps[i].size()));
    put32(entry, 8, static_cast<std::uint32_t>(lumps[i].size()));
    entry[12] = type;
    entry[16] = 'T';
    entry[17] = static_cast<std::uint8_t>('0' + i);
    wad.insert(wad.end(), entry.begin(), entry.end());
  }
  return wad;
}

// The miptex lump of a WAD that qlumpy's writer made from `bitmap`.
std::vector<std::uint8_t> MiptexLump(const wad::Bitmap8& bitmap) {
  const std::vector<std::uint8_t> wad = wad::BuildMiptexWad("ZAVEX", bitmap);
  const wad::WadResult read = wad::ReadWad(wad);
  return read.lumps->front().data;
}

wad::Bitmap8 Texture(std::uint32_t width, std::uint32_t height, std::uint8_t seed) {
  wad::Bitmap8 bitmap;
  bitmap.width = width;
  bitmap.height = height;
  for (std::uint32_t i = 0; i < width * height; ++i)
    bitmap.pixels.push_back(static_cast<std::uint8_t>(seed + i * 7));
  for (int i = 0; i < 256; ++i)
    bitmap.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), seed,
                                                   static_cast<std::uint8_t>(255 - i)};
  bitmap.palette[255] = {0, 0, 255}; // a colour spray
  return bitmap;
}

// A WAD spray shows its first texture as the game draws it, checked as a bitmap is; whatever
// is no WAD3 file with a readable texture is a bad image.
TEST_F(SprayPictureTest, WadSpraysShowTheirFirstTextureAndDamagedOnesAreBad) {
  const wad::Bitmap8 first = Texture(32, 16, 3);
  const wad::Bitmap8 second = Texture(16, 16, 9);
  std::vector<std::uint8_t> good = wad::BuildMiptexWad("ZAVEX", first);
  Write("good.wad", good);
  Write("two.Wad", AssembleWad({MiptexLump(first), MiptexLump(second)}));
  // 40 x 24: a WAD the game may still take, whatever the rules say; the icons tell.
  Write("odd.wad", wad::BuildMiptexWad("ZAVEX", Texture(40, 24, 5)));

  std::vector<std::uint8_t> badMagic = good;
  badMagic[3] = '2';
  std::vector<std::uint8_t> directoryOutside = good;
  directoryOutside[8] = 0xF0;
  directoryOutside[9] = 0xFF;
  std::vector<std::uint8_t> lumpOutside = good;
  const std::size_t directory = good[8] | good[9] << 8;
  lumpOutside[directory + 4] = 0xFF; // the lump's size runs past the end
  lumpOutside[directory + 5] = 0xFF;
  lumpOutside[directory + 8] = 0xFF;
  lumpOutside[directory + 9] = 0xFF;
  std::vector<std::uint8_t> hugeTexture = good;
  const std::size_t lump = good[directory] | good[directory + 1] << 8;
  hugeTexture[lump + 16 + 2] = 0x7F; // a width of millions: the levels cannot fit the lump
  const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 40);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } damaged[] = {
      {"magic.wad", badMagic},
      {"directory.wad", directoryOutside},
      {"lump.wad", lumpOutside},
      {"sizes.wad", hugeTexture},
      {"truncated.wad", truncated},
      {"empty.wad", {}},
      {"no texture.wad", AssembleWad({})},
      {"only a picture lump.wad", AssembleWad({MiptexLump(first)}, 0x42)},
      {"text.wad", {'n', 'o', 't', ' ', 'a', ' ', 'W', 'A', 'D'}},
  };
  for (const auto& c : damaged) {
    Write(c.name, c.bytes);
    const SprayPicture spray = Examine(c.name);
    EXPECT_EQ(spray.kind, Kind::BadFormat) << c.name;
    EXPECT_FALSE(spray.Valid()) << c.name;
    EXPECT_FALSE(spray.gameRefusal.empty()) << c.name;
    EXPECT_TRUE(spray.picture.isNull()) << c.name;
  }
  EXPECT_EQ(Examine("gone.wad").kind, Kind::NotFound);

  const SprayPicture shown = Examine("good.wad");
  ASSERT_EQ(shown.kind, Kind::Wad);
  EXPECT_TRUE(shown.Valid());
  EXPECT_EQ(shown.gameRefusal, "");
  EXPECT_FALSE(shown.oneColour);
  EXPECT_EQ(shown.facts, (image::BitmapFacts{32, 16, 8}));
  EXPECT_EQ(shown.check.infoLine, "16 x 32 x 8-bits");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint8_t index = first.pixels[static_cast<std::size_t>(y * 32 + x)];
      const wad::Rgb rgb = first.palette[index];
      ASSERT_EQ(shown.picture.pixel(x, y),
                index == 255 ? qRgba(0, 0, 0, 0) : qRgb(rgb[0], rgb[1], rgb[2]))
          << x << "," << y;
    }
  // Index 255 is the game's see-through colour: those pixels are counted.
  std::int64_t transparent = 0;
  for (const std::uint8_t index : first.pixels)
    transparent += index == 255;
  EXPECT_EQ(shown.transparentPixels, transparent);

  // The game takes a spray of one texture only; the first is still shown.
  const SprayPicture two = Examine("two.Wad");
  ASSERT_EQ(two.kind, Kind::Wad);
  EXPECT_EQ(two.gameRefusal, "2 textures");
  EXPECT_FALSE(two.Valid());
  EXPECT_EQ(two.facts.width, 32);
  EXPECT_EQ(two.picture.pixel(0, 0),
            qRgb(first.palette[first.pixels[0]][0], first.palette[first.pixels[0]][1],
                 first.palette[first.pixels[0]][2]));

  const SprayPicture odd = Examine("odd.wad");
  EXPECT_TRUE(odd.Valid());
  EXPECT_EQ(odd.check.infoLine, "24* x 40* x 8-bits");
  // A bitmap is read as the bitmap it is, whatever it is listed as, and so is a WAD.
  Write("a.bmp", testsupport::MakeBmp(Bmp(16, 16, 8)));
  EXPECT_EQ(ExamineSpray(PathOf("a.bmp"), "a.Wad").kind, Kind::BadFormat);
  EXPECT_EQ(ExamineSpray(PathOf("good.wad"), "good.bmp").kind, Kind::BadFormat);
}

// A name on this host is any bytes: the file is opened by its own bytes, not by a decoded text.
TEST_F(SprayPictureTest, OpensNamesThatAreNotUtf8) {
  const BmpSpec bmp = Bmp(32, 16, 8);
  Write("caf\xE9.bmp", testsupport::MakeBmp(bmp));
  Write("caf\xE8.bmp", testsupport::MakeBmp(Bmp(16, 16, 24)));
  const SprayPicture spray = Examine("caf\xE9.bmp");
  ASSERT_EQ(spray.kind, Kind::Bitmap);
  EXPECT_EQ(spray.facts, (image::BitmapFacts{32, 16, 8}));
  ExpectPixels(spray, bmp);
}

TEST(DecodeBitmap, TakesTheBytesOfAFile) {
  const BmpSpec bmp = Bmp(16, 48, 4);
  const auto bytes = testsupport::MakeBmp(bmp);
  const auto spray = image::DecodeBitmap(std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(spray.has_value());
  EXPECT_EQ(spray->kind, Kind::Bitmap);
  EXPECT_EQ(spray->facts, (image::BitmapFacts{16, 48, 4}));
  EXPECT_EQ(spray->check.infoLine, "48 x 16 x 4-bits*");
  EXPECT_FALSE(image::DecodeBitmap(std::string(bytes.begin(), bytes.begin() + 60)).has_value());
  EXPECT_FALSE(image::DecodeBitmap("").has_value());
}

// The count goes sixteen pixels at a time in byte-wide counters: rows that end between two
// such blocks, and rows of more blocks than one counter can take, still count every pixel.
TEST(CountTransparentPixels, CountsEveryPixelOfEveryWidth) {
  for (const int width : {1, 15, 16, 17, 4080, 4097}) {
    QImage picture(width, 3, QImage::Format_Indexed8);
    QList<QRgb> colours(256, qRgb(0, 0, 0));
    picture.setColorTable(colours);
    std::int64_t expected = 0;
    for (int y = 0; y < picture.height(); ++y) {
      uchar* row = picture.scanLine(y);
      for (int x = 0; x < width; ++x) {
        // Every pixel see-through in the first row, every third in the others.
        const bool seeThrough = y == 0 || (x + y) % 3 == 0;
        row[x] = seeThrough ? 255 : static_cast<uchar>(x % 255);
        expected += seeThrough;
      }
    }
    EXPECT_EQ(image::CountTransparentPixels(picture), expected) << width;
  }
}

} // namespace
