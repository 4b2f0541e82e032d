// How the game draws a spray's palette, and the bitmaps whose palette it will not draw as meant.
#include "image/SprayColours.h"
#include "image/SprayPicture.h"

#include "tests/support/BmpWriter.h"
#include "wad/Wad.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::Rgb;

QList<QRgb> Table(const std::vector<Rgb>& palette) {
  QList<QRgb> table;
  for (const Rgb& c : palette)
    table.push_back(qRgb(c[0], c[1], c[2]));
  while (table.size() < 256)
    table.push_back(qRgb(0, 0, 0));
  return table;
}

// The ramp the game's logo menu writes for `colour`; `wobble` moves entry 100 off it.
std::vector<Rgb> Ramp(Rgb colour, int wobble = 0) {
  std::vector<Rgb> palette;
  for (unsigned i = 0; i < 256; ++i) {
    Rgb entry{};
    for (std::size_t c = 0; c < 3; ++c)
      entry[c] = static_cast<std::uint8_t>((colour[c] * i + 127) / 255);
    palette.push_back(entry);
  }
  palette[100][0] = static_cast<std::uint8_t>(palette[100][0] + wobble);
  return palette;
}

std::vector<Rgb> Rainbow(Rgb last) {
  std::vector<Rgb> palette;
  for (unsigned i = 0; i < 256; ++i)
    palette.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 11),
                       static_cast<std::uint8_t>(255 - i)});
  palette[255] = last;
  return palette;
}

TEST(GameDrawnColours, ColoursWithASeeThroughLastEntryOrOneColourAtEachOpacity) {
  const QList<QRgb> rainbow = Table(Rainbow({0, 0, 255}));
  const QList<QRgb> colours = image::GameDrawnColours(rainbow, false);
  ASSERT_EQ(colours.size(), 256);
  for (int i = 0; i < 255; ++i)
    EXPECT_EQ(colours[i], rainbow[i]) << i;
  EXPECT_EQ(qAlpha(colours[255]), 0);

  const QList<QRgb> red = image::GameDrawnColours(Table(Rainbow({255, 0, 0})), true);
  ASSERT_EQ(red.size(), 256);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(red[i], qRgba(255, 0, 0, i)) << i;
}

TEST(DrawnInOneColour, ByTheLastEntryOrTheLumpType) {
  EXPECT_FALSE(image::DrawnInOneColour(Table(Rainbow({0, 0, 255})), false));
  EXPECT_TRUE(image::DrawnInOneColour(Table(Rainbow({0, 0, 255})), true));
  EXPECT_TRUE(image::DrawnInOneColour(Table(Rainbow({0, 0, 254})), false));
  EXPECT_TRUE(image::DrawnInOneColour(Table(Rainbow({0, 0, 0})), false));
}

TEST(LooksLikeColourPicture, APaletteFarFromTheRampOfItsLastEntry) {
  const struct {
    const char* what;
    std::vector<Rgb> palette;
    bool warned;
  } cases[] = {
      {"red last, rainbow", Rainbow({255, 0, 0}), true},
      {"red ramp", Ramp({255, 0, 0}), false},
      {"red ramp, an entry 4 levels off", Ramp({255, 0, 0}, 4), false},
      {"red ramp, an entry 5 levels off", Ramp({255, 0, 0}, 5), true},
      {"orange ramp", Ramp({255, 128, 0}), false},
      // A colour spray draws its colours: nothing to warn of.
      {"blue last, rainbow", Rainbow({0, 0, 255}), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(image::LooksLikeColourPicture(Table(c.palette)), c.warned) << c.what;
}

class OneColourSprays : public testing::Test {
protected:
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = m_dir.path().toStdString() + "/" + name;
    testsupport::WriteBytes(path, bytes);
    return path;
  }
  image::SprayPicture Bitmap(const std::string& name, std::vector<Rgb> palette) {
    testsupport::BmpSpec spec = testsupport::Bmp(32, 16, 8);
    spec.palette = std::move(palette);
    return image::ExamineSpray(Write(name, testsupport::MakeBmp(spec)), name);
  }
  QTemporaryDir m_dir;
};

TEST_F(OneColourSprays, AreKnownByTheirPaletteAndWarnedOfWhenTheyLookLikePictures) {
  const image::SprayPicture rainbow = Bitmap("rainbow.bmp", Rainbow({255, 0, 0}));
  EXPECT_TRUE(rainbow.oneColour);
  EXPECT_TRUE(rainbow.looksLikeColourPicture);
  EXPECT_TRUE(rainbow.Valid()); // a kind of spray the game supports
  EXPECT_EQ(rainbow.transparentPixels, 0);

  const image::SprayPicture ramp = Bitmap("ramp.bmp", Ramp({255, 0, 0}));
  EXPECT_TRUE(ramp.oneColour);
  EXPECT_FALSE(ramp.looksLikeColourPicture);
  EXPECT_EQ(ramp.picture.color(200), qRgba(255, 0, 0, 200));

  // Sixteen colours: entry 255 is the see-through blue, the spray is drawn in its colours.
  const std::vector<Rgb> rainbowColours = Rainbow({0, 0, 0});
  const std::vector<Rgb> sixteen(rainbowColours.begin(), rainbowColours.begin() + 16);
  const image::SprayPicture small = Bitmap("small.bmp", sixteen);
  EXPECT_FALSE(small.oneColour);
  EXPECT_FALSE(small.looksLikeColourPicture);
  EXPECT_EQ(qAlpha(small.picture.color(255)), 0);
  EXPECT_EQ(small.picture.color(3), qRgb(3 * 37, 33, 252));
}

TEST_F(OneColourSprays, AWadOfTheOneColourTypeIsDrawnInOneColourWhateverItsLastEntry) {
  wad::Bitmap8 logo;
  logo.width = 32;
  logo.height = 32;
  for (std::uint32_t i = 0; i < 32 * 32; ++i)
    logo.pixels.push_back(static_cast<std::uint8_t>(i));
  const std::vector<Rgb> ramp = Ramp({255, 128, 0});
  std::copy(ramp.begin(), ramp.end(), logo.palette.begin());
  const image::SprayPicture orange =
      image::ExamineSpray(Write("orange.wad", wad::BuildMiptexWad("LOGO", logo)), "orange.wad");
  ASSERT_EQ(orange.kind, image::SprayPicture::Kind::Wad);
  EXPECT_TRUE(orange.Valid());
  EXPECT_TRUE(orange.oneColour);
  EXPECT_FALSE(orange.looksLikeColourPicture); // only a bitmap is warned of
  EXPECT_EQ(orange.picture.color(64), qRgba(255, 128, 0, 64));

  // The type alone decides for the engines that read it: a one-colour lump ending in blue.
  std::vector<std::uint8_t> blue = wad::BuildMiptexWad("LOGO", logo);
  const std::size_t palette = 12 + 40 + 1024 + 256 + 64 + 16 + 2;
  blue[palette + 3 * 255] = 0;
  blue[palette + 3 * 255 + 1] = 0;
  blue[palette + 3 * 255 + 2] = 255;
  const image::SprayPicture typed = image::ExamineSpray(Write("typed.wad", blue), "typed.wad");
  ASSERT_EQ(typed.kind, image::SprayPicture::Kind::Wad);
  EXPECT_TRUE(typed.oneColour);
  EXPECT_EQ(typed.picture.color(10), qRgba(0, 0, 255, 10));
}

} // namespace
