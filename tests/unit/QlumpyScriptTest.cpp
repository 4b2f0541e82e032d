// Tests of the qlumpy script text and the names spray building decides on.
#include "spraybuild/QlumpyScript.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(QlumpyScriptText, FourCrLfLinesWithPathsQuotedUnchanged) {
  const std::string text = spraybuild::QlumpyScriptText("/home/p/Zavex folder/wad2F.tmp",
                                                        "/home/p/My Sprays/team red/red.bmp");
  EXPECT_EQ(text, "$DEST    \"/home/p/Zavex folder/wad2F.tmp\"\r\n"
                  "\r\n"
                  "$loadbmp    \"/home/p/My Sprays/team red/red.bmp\"\r\n"
                  "ZAVEX  miptex -1 -1 -1 -1\r\n");
}

TEST(QlumpyScriptText, BackslashesAndNonAsciiBytesPassThrough) {
  const std::string wad = "C:\\Zavex\\wad1.tmp";
  const std::string bmp = "/sprays/\xc3\xa9t\xc3\xa9.bmp";
  EXPECT_EQ(spraybuild::QlumpyScriptText(wad, bmp), "$DEST    \"" + wad +
                                                        "\"\r\n\r\n$loadbmp    \"" + bmp +
                                                        "\"\r\nZAVEX  miptex -1 -1 -1 -1\r\n");
}

TEST(IsScriptSafePath, RefusesWhatWouldBreakTheQuotedLine) {
  struct Case {
    std::string_view path;
    bool safe;
  };
  const Case cases[] = {
      {"/home/p/My Sprays/red.bmp", true},
      {"C:\\Sierra\\Half-Life\\cstrike\\pldecal.wad", true},
      {"/odd/it's $DEST.bmp", true},
      {"", true},
      {"/sprays/\"quoted\".bmp", false},
      {"/sprays/line\nbreak.bmp", false},
      {"/sprays/carriage\rreturn.bmp", false},
      {std::string_view("/sprays/nul\0.bmp", 16), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spraybuild::IsScriptSafePath(c.path), c.safe) << c.path;
  }
}

TEST(IsLeftoverTempFileName, OnlyTheExactNamesACompileReserves) {
  struct Case {
    std::string_view name;
    bool leftover;
  };
  const Case cases[] = {
      // What ReserveTempFile makes: the prefix, upper-case hex without a leading zero, ".tmp".
      {"scr1A.tmp", true},
      {"wadFFFFFFFF.tmp", true},
      {"scr1.tmp", true},
      // A player's files that merely look alike.
      {"Scrapbook.TMP", false},
      {"screenshot notes.tmp", false},
      {"wadlist.tmp", false},
      {"notes.tmp", false},
      // Another letter case anywhere, another number form, or another extension.
      {"WAD2F.TMP", false},
      {"Scr1A.tmp", false},
      {"scr1a.tmp", false},
      {"scr1A.TMP", false},
      {"scr01.tmp", false},
      {"scr123456789.tmp", false},
      {"wad.tmp", false},
      {"scr1A.tmpx", false},
      {"scr1Atmp", false},
      {"xscr1.tmp", false},
      {"pldecal.wad.1.tmp", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spraybuild::IsLeftoverTempFileName(c.name), c.leftover) << c.name;
  }
}

TEST(NumberToText, DecimalWithoutSignOrLeadingZeros) {
  EXPECT_EQ(spraybuild::NumberToText(0), "0");
  EXPECT_EQ(spraybuild::NumberToText(7), "7");
  EXPECT_EQ(spraybuild::NumberToText(1000), "1000");
  EXPECT_EQ(spraybuild::NumberToText(4294967295u), "4294967295");
}

TEST(QlumpyFileName, HostExecutableName) {
#ifdef _WIN32
  EXPECT_EQ(spraybuild::QlumpyFileName(), "qlumpy.exe");
#else
  EXPECT_EQ(spraybuild::QlumpyFileName(), "qlumpy");
#endif
}

} // namespace
