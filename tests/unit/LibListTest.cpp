// Tests of the game name read from a mod's liblist.gam.
#include "mods/LibList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Checks how a game name is taken from liblist.gam text, turned into UTF-8 for display, and read
// from a mod folder on disk. The parsing cases hand strings straight to the parser, while the
// folder tests give each test a scratch directory, write a liblist.gam there and read it back
// through the file-reading call. A missing, empty or unusable name comes back as an empty string,
// not as an error. The parser keeps bytes as they stand; conversion to UTF-8 is a separate step
// with its own test.
TEST(LibListGame, ReadAsTheEngineReadsIt) {
  struct Case {
    const char* what;
    std::string text;
    std::string game;
  };
  const Case cases[] = {
      {"quoted", "game \"Opposing Force\"\nstartmap \"of0a0\"\n", "Opposing Force"},
      {"bare value ends at white space", "game Opposing Force\n", "Opposing"},
      {"quoted key, tabs", "\t\"game\"\t\t\"Blue Shift\"\n", "Blue Shift"},
      {"key in any case", "GAME \"Counter-Strike\"\n", "Counter-Strike"},
      {"CR LF", "// Valve Game Info file\r\ngame \"Half-Life\"\r\ngamedll \"dlls\\hl.dll\"\r\n",
       "Half-Life"},
      {"CR alone ends a line", "type \"\"\rgame \"Deathmatch Classic\"\r", "Deathmatch Classic"},
      {"comment line and trailing comment",
       "// game \"Not This\"\ngame \"Day of Defeat\" // the one\n", "Day of Defeat"},
      {"// inside a quoted value", "game \"A//B\"\n", "A//B"},
      {"unclosed quote runs to the line's end", "game \"Ricochet\nversion 1\n", "Ricochet"},
      {"later line wins", "game \"First\"\ngame \"Second\"\n", "Second"},
      {"a key that only starts with game", "gamedll \"x.dll\"\ngame_url \"y\"\n", ""},
      {"game as a value", "fallback_dir game\n", ""},
      {"missing key", "gamedll \"dlls\\mod.dll\"\n", ""},
      {"key without value", "game\n", ""},
      {"empty value", "game \"\"\n", ""},
      {"empty text", "", ""},
      {"no line end at the end", "game \"Sven Co-op\"", "Sven Co-op"},
      {"NUL ends the text", "game \"Shown\"\n\0game \"Hidden\"\n"s, "Shown"},
      {"non-UTF-8 bytes kept", "game \"Cruzada Espa\xF1ola\"\n", "Cruzada Espa\xF1ola"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mods::LibListGame(c.text), c.game) << c.what;
}

TEST(GameNameAsUtf8, ValidKeptOtherBytesAsLatin1) {
  EXPECT_EQ(mods::GameNameAsUtf8("Opposing Force"), "Opposing Force");
  EXPECT_EQ(mods::GameNameAsUtf8("Espa\xC3\xB1ola"), "Espa\xC3\xB1ola");
  // The lone byte F1 is no UTF-8, so it is taken as U+00F1 and becomes C3 B1, the same bytes as
  // the valid spelling above.
  EXPECT_EQ(mods::GameNameAsUtf8("Espa\xF1ola"), "Espa\xC3\xB1ola");
  // An overlong form and a surrogate are no UTF-8 either.
  EXPECT_EQ(mods::GameNameAsUtf8("\xC0\xAF"), "\xC3\x80\xC2\xAF");
  EXPECT_EQ(mods::GameNameAsUtf8("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xC2\x80");
  // E2 82 starts a three-byte sequence that the text ends before completing, so each byte is
  // converted by itself.
  EXPECT_EQ(mods::GameNameAsUtf8("cut \xE2\x82"), "cut \xC3\xA2\xC2\x82");
}

class LibListFolder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zavex-liblist-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and the folder name can
    // be copied only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }
  void Write(const std::string& text) const {
    // The temporary stream closes at the end of the statement, so a following read sees the whole
    // text. Binary mode keeps CR LF as given, and a second call replaces the earlier contents.
    std::ofstream(folder + "/liblist.gam", std::ios::binary) << text;
  }

  std::string folder;
};

TEST_F(LibListFolder, ReadFromTheModFolder) {
  EXPECT_EQ(mods::ReadLibListGame(folder), "");
  Write("game \"Opposing Force\"\r\n");
  EXPECT_EQ(mods::ReadLibListGame(folder), "Opposing Force");
}

TEST_F(LibListFolder, MegabyteFileReadOnlyAsFarAsTheLimit) {
  // The game line first is found; one behind a megabyte of comments is never read.
  const std::string filler(1024 * 1024, '/');
  Write("game \"Big\"\n//" + filler + "\n");
  EXPECT_EQ(mods::ReadLibListGame(folder), "Big");
  // Here the game line starts at byte 1,048,579: two slashes, 1,048,576 of filler and a line end.
  Write("//" + filler + "\ngame \"Too Far\"\n");
  EXPECT_EQ(mods::ReadLibListGame(folder), "");
}

TEST_F(LibListFolder, NoRegularFileGivesNoName) {
  // Opening a FIFO that has no writer normally blocks, so a reader that did not rule it out would
  // hang here.
  ASSERT_EQ(::mkfifo((folder + "/liblist.gam").c_str(), 0644), 0);
  EXPECT_EQ(mods::ReadLibListGame(folder), "");
  // The FIFO must go first, because a directory cannot be created under a name already taken.
  fs::remove(folder + "/liblist.gam");
  fs::create_directory(folder + "/liblist.gam");
  EXPECT_EQ(mods::ReadLibListGame(folder), "");
}

} // namespace
