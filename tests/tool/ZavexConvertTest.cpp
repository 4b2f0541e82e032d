// zavex-convert as a player runs it: generated pictures in, spray bitmaps and messages out.
#include "image/BitmapHeader.h"
#include "support/ScratchFolder.h"
#include "wad/Bitmap8.h"
#include "wad/SprayBitmap.h"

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
  EXPECT_EQ(run.out, wide + " -> " + (folder / "wide.bmp") + " (144 x 80)\n" + square + " -> " +
                         (folder / "square (2).bmp") + " (112 x 112)\n");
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
