// Path operations and the folder listing.
#include "platform/Paths.h"
#include "platform/FolderListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(PathsTest, FolderOfPath) {
  EXPECT_EQ(platform::GetFolderOfPath("C:\\Games\\Zavex\\Zavex.exe"), "C:\\Games\\Zavex\\");
  EXPECT_EQ(platform::GetFolderOfPath("C:\\Zavex.exe"), "C:\\");
  EXPECT_EQ(platform::GetFolderOfPath("Zavex.exe"), "");
  EXPECT_EQ(platform::GetFolderOfPath("/home/player/zavex/zavex"), "/home/player/zavex/");
  EXPECT_EQ(platform::GetFolderOfPath("C:/mixed\\path/file"), "C:/mixed\\path/");
  // No length limit: a deep folder keeps every character.
  const std::string deep = "/" + std::string(400, 'd') + "/";
  EXPECT_EQ(platform::GetFolderOfPath(deep + "file"), deep);
}

TEST(PathsTest, ProgramFolderIsTheTestBinarysFolder) {
  const std::string folder = platform::GetProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), platform::kPathSeparator);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "zavex_unit_tests"));
}

class FolderFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // A folder of its own for each run: two suites at once must not share one.
    std::string pattern = (std::filesystem::temp_directory_path() / "zavex-paths-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "Clan");
    std::filesystem::create_directories(root / "old.wad");
    for (const char* name : {"a.bmp", "B.wad", "c.txt", "d.BMP"})
      std::ofstream(root / name) << "x";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::string Root() const { return root.string(); }
  std::filesystem::path root;
};

TEST_F(FolderFixture, PathExistsTellsFoldersFromFiles) {
  EXPECT_TRUE(platform::PathExists(Root(), true));
  EXPECT_FALSE(platform::PathExists(Root() + "/a.bmp", true));
  EXPECT_TRUE(platform::PathExists(Root() + "/a.bmp", false));
  EXPECT_FALSE(platform::PathExists(Root() + "/missing", true));
  EXPECT_FALSE(platform::PathExists("", true));
}

TEST_F(FolderFixture, PatternIgnoresLetterCaseAndFlagsFolders) {
  auto names = [](const std::vector<platform::FolderEntry>& entries) {
    std::vector<std::string> n;
    for (const auto& e : entries)
      if (!e.isDots) n.push_back(e.name + (e.isFolder ? "/" : ""));
    std::sort(n.begin(), n.end());
    return n;
  };
  EXPECT_EQ(names(platform::ListFolder(Root() + "/*.bmp")),
            (std::vector<std::string>{"a.bmp", "d.BMP"}));
  EXPECT_EQ(names(platform::ListFolder(Root() + "/*.wad")),
            (std::vector<std::string>{"B.wad", "old.wad/"}));
  const auto all = platform::ListFolder(Root() + "/*.*");
  EXPECT_EQ(names(all).size(), 6u);
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& e) { return e.isDots; }), 2);
  EXPECT_TRUE(platform::ListFolder(Root() + "/missing/*.*").empty());
}

TEST_F(FolderFixture, LinksCountAsWhatTheyPointTo) {
  std::filesystem::create_directory_symlink(root / "Clan", root / "clan.wad");
  std::filesystem::create_symlink(root / "a.bmp", root / "e.wad");
  std::filesystem::create_symlink(root / "gone", root / "f.wad");
  std::vector<std::string> names;
  for (const auto& e : platform::ListFolder(Root() + "/*.WAD"))
    names.push_back(e.name + (e.isFolder ? "/" : ""));
  std::sort(names.begin(), names.end());
  // A link to a folder is a folder; a link to a file, or to nothing, is not.
  EXPECT_EQ(names, (std::vector<std::string>{"B.wad", "clan.wad/", "e.wad", "f.wad", "old.wad/"}));
}

TEST(PathsTest, WildcardMatching) {
  EXPECT_TRUE(platform::MatchesPattern("scr1A.tmp", "*.TMP"));
  EXPECT_TRUE(platform::MatchesPattern("a", "?"));
  EXPECT_FALSE(platform::MatchesPattern("ab", "?"));
  EXPECT_TRUE(platform::MatchesPattern("x.bmp.bmp", "*.bmp"));
  EXPECT_FALSE(platform::MatchesPattern("bmp", "*.bmp"));
  // A name of its own may hold '*' on Linux; the pattern's '*' stays a wildcard against it.
  EXPECT_TRUE(platform::MatchesPattern("*mod", "*"));
  EXPECT_TRUE(platform::MatchesPattern("*red.bmp", "*.bmp"));
}

} // namespace
