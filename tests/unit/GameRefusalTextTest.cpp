// The game's refusals as the player reads them. No translation is loaded here: the player's
// English must be the tools' English word for word, numbers and all.
#include "image/GameRefusalText.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using wad::GameRefusal;
using Kind = GameRefusal::Kind;

TEST(GameRefusalText, SaysInEnglishWhatTheToolsSay) {
  const GameRefusal cases[] = {
      {.kind = Kind::TooLarge, .number = 24576, .limit = 20480, .reader = {}},
      {.kind = Kind::TooLarge, .number = 1234567890, .limit = 20480, .reader = {}},
      {.kind = Kind::TooSmall, .number = 900, .limit = 1024, .reader = {}},
      {.kind = Kind::TooSmall, .number = 1, .limit = 1024, .reader = {}},
      {.kind = Kind::TooSmall, .number = 0, .limit = 1024, .reader = {}},
      {.kind = Kind::NotWad3, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::NoTexture, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::SeveralTextures, .number = 3, .limit = 0, .reader = {}},
      // Past int's range: the plural form is picked from the last digits, the number shown whole.
      {.kind = Kind::SeveralTextures, .number = 4294967295, .limit = 0, .reader = {}},
      {.kind = Kind::DirectoryNotAtEnd, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::TextureSizesDiffer, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::TextureOutside, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::NotATexture, .number = 0x42, .limit = 0, .reader = {}},
      {.kind = Kind::NotATexture, .number = 0x0A, .limit = 0, .reader = {}},
      {.kind = Kind::Compressed, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::TextureHeaderShort, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::ZeroWidth, .number = 0, .limit = 1, .reader = {}},
      {.kind = Kind::ZeroHeight, .number = 0, .limit = 1, .reader = {}},
      {.kind = Kind::TooWide, .number = 320, .limit = 256, .reader = {}},
      {.kind = Kind::TooHigh, .number = 272, .limit = 256, .reader = {}},
      {.kind = Kind::LevelsNotPacked, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::TextureShort, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::NoColours, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::TooManyColours, .number = 257, .limit = 256, .reader = {}},
      {.kind = Kind::PaletteShort, .number = 0, .limit = 0, .reader = {}},
      {.kind = Kind::Unreadable,
       .number = 0,
       .limit = 0,
       .reader = "lump 0: mip level 0 lies outside the lump"},
  };
  for (const GameRefusal& refusal : cases) {
    const std::string english = wad::Describe(refusal);
    SCOPED_TRACE(english);
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(image::GameRefusalText(refusal), english);
  }
  EXPECT_EQ(image::GameRefusalText({}), "");
}

// Written out, since both wordings could go wrong together: digits grouped in threes, one byte
// said as one, a lump's type in two hexadecimal digits.
TEST(GameRefusalText, WritesNumbersAsTheEngineCheckDoes) {
  EXPECT_EQ(image::GameRefusalText(
                {.kind = Kind::TooLarge, .number = 1234567890, .limit = 20480, .reader = {}}),
            "1,234,567,890 bytes, the game takes at most 20,480");
  EXPECT_EQ(
      image::GameRefusalText({.kind = Kind::TooSmall, .number = 1, .limit = 1024, .reader = {}}),
      "1 byte, the game takes at least 1,024");
  EXPECT_EQ(
      image::GameRefusalText({.kind = Kind::NotATexture, .number = 0x0A, .limit = 0, .reader = {}}),
      "a lump of type 0x0A, not a texture");
}

} // namespace
