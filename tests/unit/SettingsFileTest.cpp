// The settings file format: cutting lines, lookups, changes, and reading and writing the file.
#include "settings/SettingsFile.h"
#include "platform/TestHooks.h"
#include "settings/RetailModCodec.h"
#include "tests/support/HostErrors.h"

#include <gtest/gtest.h>

#include "platform/Files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {
using testsupport::Fails;
using testsupport::Ok;

struct LineCase {
  const char* line;
  const char* key;
  const char* value;
};

class CutLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CutLineTest, CutsKeyAndValue) {
  SettingsFile file;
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
  SettingsFile file;
  file.Parse("a=1\r\nb=2\nc=3");
  ASSERT_EQ(file.EntryCount(), 3u);
  EXPECT_EQ(file.ValueAt(0), "1");
  EXPECT_EQ(file.ValueAt(1), "2");
  EXPECT_EQ(file.ValueAt(2), "3");
}

TEST(SettingsFileTest, EmptyLineIsAnEntryWrittenAsEquals) {
  SettingsFile file;
  file.Parse("a=1\r\n\r\n=v\r\n");
  ASSERT_EQ(file.EntryCount(), 3u);
  EXPECT_EQ(file.KeyAt(1), "");
  EXPECT_EQ(file.Text(), "a=1\r\n=\r\n=v\r\n");
}

TEST(SettingsFileTest, LookupIsCaseInsensitiveFirstMatchAndKeepsStoredKeys) {
  SettingsFile file;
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
  SettingsFile file;
  file.Parse("Key=" + longValue + "\r\n");
  std::string value;
  ASSERT_TRUE(file.GetValue("key", value));
  EXPECT_EQ(value, longValue);
}

class SettingsFileOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zavex-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    path = (folder / "Zavex.ini").string();
  }
  void TearDown() override {
    platform::SetRefuseWriteForTests(nullptr);
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    std::filesystem::remove_all(folder);
  }

  void WriteIni(const std::string& text, std::filesystem::perms perms) {
    std::ofstream(path, std::ios::binary) << text;
    std::filesystem::permissions(path, perms);
  }
  std::string ReadIni() const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The program folder takes no new file: by its mode for an ordinary user, through the
  // test hook for root, whom no mode stops.
  void ProtectFolder() {
    std::filesystem::permissions(folder, std::filesystem::perms(0555));
    if (::geteuid() == 0) {
      const std::string inside = folder.string() + "/";
      platform::SetRefuseWriteForTests([inside](const std::string& p) {
        return p.rfind(inside, 0) == 0 && p != inside + "Zavex.ini";
      });
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::filesystem::path folder;
  std::string path;
};

TEST_F(SettingsFileOnDisk, MissingFileFailsButRemembersThePath) {
  SettingsFile file;
  EXPECT_FALSE(file.Load(path));
  file.SetValue("a", "b", true);
  ASSERT_EQ(file.Save(), Ok());
  EXPECT_EQ(ReadIni(), "a=b\r\n");
}

TEST_F(SettingsFileOnDisk, EmptyFileLoadsWithNoEntries) {
  std::ofstream(path).close();
  SettingsFile file;
  EXPECT_TRUE(file.Load(path));
  EXPECT_EQ(file.EntryCount(), 0u);
}

// Start and exit follow one rule for every kind of entry at the path: what cannot be loaded
// as our own settings is not replaced at exit either. None of them may block, a pipe without
// a writer included.
TEST_F(SettingsFileOnDisk, WhatCannotBeLoadedIsKeptAtExit) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void()> make;
    std::error_code saveError;
  };
  const Case cases[] = {
      {"read-only file, also for root",
       [this] { WriteIni("SprayFolder=/old\r\n", fs::perms(0444)); },
       Fails(std::errc::permission_denied)},
      {"folder", [this] { fs::create_directory(path); }, Fails(std::errc::is_a_directory)},
      {"named pipe", [this] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
       Fails(std::errc::invalid_argument)},
      {"device", [this] { fs::create_symlink("/dev/null", path); },
       Fails(std::errc::invalid_argument)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path);
    c.make();
    const auto before = fs::symlink_status(path);
    SettingsFile file;
    EXPECT_FALSE(file.Load(path));
    EXPECT_EQ(file.EntryCount(), 0u);
    file.SetValue("SprayFolder", "/new", true);
    EXPECT_EQ(file.Save(), c.saveError);
    const auto after = fs::symlink_status(path);
    EXPECT_EQ(after.type(), before.type());
    EXPECT_EQ(after.permissions(), before.permissions());
    if (fs::is_regular_file(after)) {
      EXPECT_EQ(ReadIni(), "SprayFolder=/old\r\n");
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"Zavex.ini"});
  }
}

// A program folder that takes no new file must not cost the player the settings of the run.
TEST_F(SettingsFileOnDisk, ProtectedFolderRewritesAWritableFileInPlace) {
  WriteIni("SprayFolder=\"/a rather long old path to the sprays\"\r\nHalfLifeFolder=/hl\r\n",
           std::filesystem::perms(0640));
  SettingsFile file;
  ASSERT_TRUE(file.Load(path));
  file.SetValue("SprayFolder", "/new", false);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ProtectFolder();
  EXPECT_EQ(file.Save(), Ok());
  EXPECT_EQ(ReadIni(), "SprayFolder=/new\r\nHalfLifeFolder=/hl\r\n");
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino); // the same file, rewritten where it is
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(Names(), std::vector<std::string>{"Zavex.ini"});

  // Read-only as well: nothing can be written, and Save says why.
  std::filesystem::permissions(path, std::filesystem::perms(0444));
  file.SetValue("SprayFolder", "/newer", false);
  EXPECT_EQ(file.Save(), Fails(std::errc::permission_denied));
  EXPECT_EQ(ReadIni(), "SprayFolder=/new\r\nHalfLifeFolder=/hl\r\n");
}

TEST_F(SettingsFileOnDisk, ProtectedFolderWithoutAFileReportsWhy) {
  ProtectFolder();
  SettingsFile file;
  EXPECT_FALSE(file.Load(path));
  file.SetValue("SprayFolder", "/new", true);
  EXPECT_EQ(file.Save(), Fails(std::errc::permission_denied));
  EXPECT_TRUE(Names().empty());
}

TEST(RetailModCodecTest, EncodesAndDecodesInOrder) {
  const mods::RetailMod mods[] = {{"Red", "/mods/red/pldecal.wad"},
                                  {"Blue Team", "/b/pldecal.wad"}};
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
