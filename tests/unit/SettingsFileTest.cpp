// The settings file format: cutting lines, lookups, changes and writing back.
#include "settings/SettingsFile.h"
#include "settings/RetailModCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

struct LineCase {
  const char* line;
  const char* key;
  const char* value;
};

class CutLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CutLineTest, CutsKeyAndValue) {
  CSettingsFile file;
  file.Parse(GetParam().line);
  ASSERT_EQ(file.EntryCount(), 1u);
  EXPECT_EQ(file.KeyAt(0), GetParam().key);
  EXPECT_EQ(file.ValueAt(0), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CutLineTest,
    ::testing::Values(LineCase{"SprayFolder=\"/home/p/My Sprays\"", "SprayFolder",
                               "/home/p/My Sprays"},
                      LineCase{"Key = two words", "Key", "two words"},
                      LineCase{"Key==value", "Key", "value"}, LineCase{"Key=", "Key", ""},
                      LineCase{"Key", "Key", ""}, LineCase{" spaced=value", "", "spaced=value"},
                      LineCase{"=value", "", "value"}, LineCase{"Key=a\"b\"c", "Key", "abc"},
                      LineCase{"Key= =  value = x ", "Key", "value = x "},
                      LineCase{"/single slash comment", "/single slash comment", ""},
                      LineCase{"//DO NOT EDIT!", "//DO NOT EDIT!", ""},
                      LineCase{"Ke\"y=value", "Ke\"", "y=value"}));

TEST(SettingsFileTest, LineEndsAndLastLine) {
  CSettingsFile file;
  file.Parse("a=1\r\nb=2\nc=3");
  ASSERT_EQ(file.EntryCount(), 3u);
  EXPECT_EQ(file.ValueAt(0), "1");
  EXPECT_EQ(file.ValueAt(1), "2");
  EXPECT_EQ(file.ValueAt(2), "3");
}

TEST(SettingsFileTest, EmptyLineIsAnEntryWrittenAsEquals) {
  CSettingsFile file;
  file.Parse("a=1\r\n\r\n=v\r\n");
  ASSERT_EQ(file.EntryCount(), 3u);
  EXPECT_EQ(file.KeyAt(1), "");
  EXPECT_EQ(file.Text(), "a=1\r\n=\r\n=v\r\n");
}

TEST(SettingsFileTest, LookupIsCaseInsensitiveFirstMatchAndKeepsStoredKeys) {
  CSettingsFile file;
  file.Parse("//comment\r\nColour=red\r\ncolour=blue\r\n");
  std::string value = "untouched";
  EXPECT_TRUE(file.GetValue("COLOUR", value));
  EXPECT_EQ(value, "red");
  EXPECT_TRUE(file.SetValue("colour", "green", false));
  EXPECT_FALSE(file.SetValue("missing", "x", false));
  EXPECT_TRUE(file.SetValue("added", "x", true));
  EXPECT_EQ(file.Text(), "//comment\r\nColour=green\r\ncolour=blue\r\nadded=x\r\n");
  EXPECT_FALSE(file.GetValue("nothing", value));
  EXPECT_EQ(value, "red");
}

TEST(SettingsFileTest, LongLinesAreReadWhole) {
  const std::string longValue(100000, 'x');
  CSettingsFile file;
  file.Parse("Key=" + longValue + "\r\n");
  std::string value;
  ASSERT_TRUE(file.GetValue("key", value));
  EXPECT_EQ(value, longValue);
}

class SettingsFileOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() /
        ("zavex-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    path = (folder / "Zavex.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  std::string path;
};

TEST_F(SettingsFileOnDisk, MissingFileFailsButRemembersThePath) {
  CSettingsFile file;
  EXPECT_FALSE(file.Load(path));
  file.SetValue("a", "b", true);
  ASSERT_TRUE(file.Save());
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a=b\r\n");
}

TEST_F(SettingsFileOnDisk, EmptyFileLoadsWithNoEntries) {
  std::ofstream(path).close();
  CSettingsFile file;
  EXPECT_TRUE(file.Load(path));
  EXPECT_EQ(file.EntryCount(), 0u);
}

TEST_F(SettingsFileOnDisk, FolderInPlaceOfTheFileCountsAsMissing) {
  std::filesystem::create_directory(path);
  CSettingsFile file;
  EXPECT_FALSE(file.Load(path));
  EXPECT_FALSE(file.Save());
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(RetailModCodecTest, EncodesAndDecodesInOrder) {
  const mods::RetailMod mods[] = {{"Red", "/mods/red/pldecal.wad"}, {"Blue Team", "/b/pldecal.wad"}};
  const std::string text = settings::EncodeRetailMods(mods);
  EXPECT_EQ(text, "Red,/mods/red/pldecal.wad;Blue Team,/b/pldecal.wad;");
  mods::RetailMod back[2];
  settings::DecodeRetailMods(text, back);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(back[i].displayName, mods[i].displayName) << i;
    EXPECT_EQ(back[i].wadPath, mods[i].wadPath) << i;
  }
  EXPECT_EQ(settings::EncodeRetailMods({}), "");
}

TEST(RetailModCodecTest, CountsAndSeparatorsThatDoNotMatch) {
  // More records than text: the rest stay empty. A record without ';' gets only its name.
  mods::RetailMod three[3];
  settings::DecodeRetailMods("A,/a;B,/b", three);
  EXPECT_EQ(three[0].wadPath, "/a");
  EXPECT_EQ(three[1].displayName, "B");
  EXPECT_EQ(three[1].wadPath, "");
  EXPECT_EQ(three[2].displayName, "");
  // Two commas in one record: the name is the part between them.
  mods::RetailMod one[1];
  settings::DecodeRetailMods("x,Name,/p;Extra,/e;", one);
  EXPECT_EQ(one[0].displayName, "Name");
  EXPECT_EQ(one[0].wadPath, "/p");
}

TEST(RetailModCodecTest, CountIsReadLikeTheCLibrary) {
  EXPECT_EQ(settings::ParseCount("  12abc"), 12);
  EXPECT_EQ(settings::ParseCount("-3"), -3);
  EXPECT_EQ(settings::ParseCount("+7"), 7);
  EXPECT_EQ(settings::ParseCount("abc"), 0);
  EXPECT_EQ(settings::ParseCount(""), 0);
  EXPECT_EQ(settings::ParseCount("99999999999999999999"), 2147483647);
  EXPECT_EQ(settings::ParseCount("-99999999999999999999"), -2147483647 - 1);
}

} // namespace
