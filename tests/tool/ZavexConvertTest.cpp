// zavex-convert as a player runs it: generated pictures in, spray bitmaps and messages out.
#include "image/BitmapHeader.h"
#include "support/ScratchFolder.h"
#include "wad/Bitmap8.h"
#include "wad/GameSpray.h"
#include "wad/SprayBitmap.h"
#include "wad/Wad.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace {

using testsupport::ScratchFolder;

struct RunResult {
  int exitCode = -1;
  std::string out, err;
};

RunResult Convert(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args)
    list << QString::fromStdString(a);
  QProcess process;
  process.start(QStringLiteral(ZAVEX_CONVERT_EXE), list);
  EXPECT_TRUE(process.waitForFinished(60000));
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

std::string Picture(const ScratchFolder& folder, const std::string& name, int w, int h) {
  QImage picture(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      picture.setPixel(x, y, qRgba(x % 256, y % 256, 90, x < w / 4 ? 0 : 255));
  EXPECT_TRUE(picture.save(QString::fromStdString(folder / name)));
  return folder / name;
}

// What qlumpy makes of a written spray: its sides, or nothing when it would refuse it.
std::optional<std::pair<int, int>> SprayFacts(const std::string& bytes) {
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  const auto facts = image::ReadBitmapHeader(span);
  const auto loaded = wad::LoadBitmap8(span);
  if (!facts || facts->bitsPerPixel != 8 || !loaded.bitmap) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(loaded.bitmap->width),
                             static_cast<int>(loaded.bitmap->height));
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ZavexConvert, WritesASprayBesideEachPictureWithoutReplacingAnything) {
  ScratchFolder folder;
  const std::string wide = Picture(folder, "wide.png", 320, 180);
  const std::string square = Picture(folder, "square.png", 50, 50);
  folder.Write("square.bmp", "the player's own");

  const RunResult run = Convert({wide, square});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, wide + " -> " + (folder / "wide.bmp") + " (144 wide x 80 high)\n" + square +
                         " -> " + (folder / "square (2).bmp") + " (112 wide x 112 high)\n");
  EXPECT_EQ(SprayFacts(folder.Read("wide.bmp")), std::make_pair(144, 80));
  EXPECT_EQ(SprayFacts(folder.Read("square (2).bmp")), std::make_pair(112, 112));
  EXPECT_EQ(folder.Read("square.bmp"), "the player's own");
}

TEST(ZavexConvert, TakesSizeFitAndFolder) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "sprays");
  const std::string wide = Picture(folder, "wide.png", 320, 180);
  const RunResult run = Convert({"--to", folder / "sprays", "--size", "64x64", "--fill",
                                 "--no-dither", "--transparent-background", wide});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(SprayFacts(folder.Read("sprays/wide.bmp")), std::make_pair(64, 64));
  EXPECT_FALSE(std::filesystem::exists(folder / "wide.bmp"));
}

TEST(ZavexConvert, ReportsEachPictureItCannotConvertAndGoesOn) {
  ScratchFolder folder;
  const std::string good = Picture(folder, "good.png", 64, 64);
  const std::string empty = folder.Write("empty.png", "");
  const std::string text = folder.Write("notes.jpg", "no picture");
  const RunResult run = Convert({empty, good, folder / "missing.gif", text});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Lines(run.out), 1u) << run.out;
  EXPECT_EQ(run.err, "zavex-convert: Cannot convert \"" + empty + "\": the file is empty.\n" +
                         "zavex-convert: Cannot convert \"" + (folder / "missing.gif") +
                         "\": the file does not exist (was it moved or deleted?).\n" +
                         "zavex-convert: Cannot convert \"" + text +
                         "\": it is not a picture in a format that can be read.\n");
  // The good one is written; nothing else, no temporary, is left behind.
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"empty.png", "good.bmp", "good.png", "notes.jpg"}));
}

TEST(ZavexConvert, OneColourWritesTheRampAndTheAlphaAsIndexes) {
  ScratchFolder folder;
  QImage picture(64, 48, QImage::Format_ARGB32);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      picture.setPixel(x, y, qRgba(x * 4, 200 - y, 90, (x * 4 + y) % 256));
  ASSERT_TRUE(picture.save(QString::fromStdString(folder / "soft.png")));
  const RunResult run =
      Convert({folder / "soft.png", "--one-colour", "#ff8000", "--size", "64x48"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string bytes = folder.Read("soft.bmp");
  EXPECT_EQ(SprayFacts(bytes), (std::pair<int, int>(64, 48)));
  const auto loaded = wad::LoadBitmap8(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(loaded.bitmap);
  EXPECT_EQ(loaded.bitmap->palette[255], (wad::Rgb{255, 128, 0}));
  EXPECT_EQ(loaded.bitmap->palette[128], (wad::Rgb{128, 64, 0}));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(loaded.bitmap->pixels[y * 64 + x], qAlpha(picture.pixel(x, y))) << x << ", " << y;

  // Installed, the spray is the WAD qlumpy builds of it: a one-colour lump, as the game's logo
  // menu writes one, with the ramp palette and the opacities as level 0; a spray the game loads.
  const std::vector<std::uint8_t> wad = wad::BuildMiptexWad("ZAVEX", *loaded.bitmap);
  EXPECT_EQ(wad::Describe(wad::CheckGameSpray(wad)), "");
  const wad::WadResult read = wad::ReadWad(wad);
  ASSERT_TRUE(read.lumps) << read.error;
  ASSERT_EQ(read.lumps->size(), 1u);
  const wad::WadLump& lump = read.lumps->front();
  EXPECT_EQ(lump.type, wad::kLumpTypeOneColour);
  ASSERT_TRUE(lump.miptex);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(lump.miptex->palette[static_cast<std::size_t>(i)],
              (wad::Rgb{static_cast<std::uint8_t>((255 * i + 127) / 255),
                        static_cast<std::uint8_t>((128 * i + 127) / 255), 0}))
        << i;
  EXPECT_EQ(lump.miptex->levels[0], loaded.bitmap->pixels);
}

TEST(ZavexConvert, AFolderStandsForEveryPictureDirectlyInIt) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder / "pictures/inner");
  Picture(folder, "pictures/one.png", 64, 64);
  Picture(folder, "pictures/two.png", 96, 64);
  Picture(folder, "pictures/inner/deeper.png", 64, 64);
  folder.Write("pictures/notes.txt", "no picture");
  std::filesystem::create_directory(folder / "sprays");
  const RunResult run = Convert({folder / "pictures", "--to", folder / "sprays"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Lines(run.out), 2u) << run.out;
  EXPECT_EQ(Lines(run.err), 1u) << run.err;
  EXPECT_NE(run.err.find("notes.txt"), std::string::npos);
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "sprays"))
    written.push_back(entry.path().filename().string());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"one.bmp", "two.bmp"}));
}

TEST(ZavexConvert, RefusesBadArgumentsBeforeWritingAnything) {
  ScratchFolder folder;
  const std::string good = Picture(folder, "good.png", 64, 64);
  struct Case {
    std::vector<std::string> args;
    std::string firstLine;
  };
  const Case cases[] = {
      {{"--size", "100x100", good},
       "zavex-convert: 100x100 is no spray size: both sides must be multiples of 16 and 16 to "
       "256, width x height at most 14336"},
      {{"--size", "272x16", good},
       "zavex-convert: 272x16 is no spray size: both sides must be multiples of 16 and 16 to "
       "256, width x height at most 14336"},
      {{"--size", "big", good}, "zavex-convert: --size needs WIDTHxHEIGHT, for example 112x96"},
      {{"--to", folder / "nowhere", good},
       "zavex-convert: \"" + (folder / "nowhere") + "\" is not a folder"},
      {{"--sharpen", good}, "zavex-convert: unknown option --sharpen"},
      {{"--rotate", "45", good}, "zavex-convert: --rotate needs 90, 180 or 270"},
      {{"--crop", "1,2,3", good}, "zavex-convert: --crop needs X,Y,WIDTH,HEIGHT in picture pixels"},
      {{"--crop=0,0,0,10", good}, "zavex-convert: --crop needs X,Y,WIDTH,HEIGHT in picture pixels"},
      {{"--tolerance", "101", good}, "zavex-convert: --tolerance needs a number from 0 to 100"},
      {{"--one-colour", "orange", good},
       "zavex-convert: --one-colour needs a colour as #RRGGBB, for example #ff8000"},
      {{}, "zavex-convert: no picture given"},
  };
  for (const Case& c : cases) {
    const RunResult run = Convert(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.firstLine;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
    EXPECT_NE(run.err.find("usage: zavex-convert PICTURE..."), std::string::npos);
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"good.png"});
}

} // namespace
