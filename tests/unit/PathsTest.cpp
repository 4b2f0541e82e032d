// Path operations, path comparison and the folder listing.
#include "platform/Paths.h"
#include "platform/FolderListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <sys/stat.h>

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

// Each name with a mark for its kind: "/" a folder, "" a regular file, "?" anything else.
std::vector<std::string> Marked(const std::vector<platform::FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) {
    EXPECT_FALSE(e.isFolder && e.isRegular) << e.name;
    names.push_back(e.name + (e.isFolder ? "/" : e.isRegular ? "" : "?"));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FolderFixture, PatternIgnoresLetterCaseAndListsOnlyRealEntries) {
  EXPECT_EQ(Marked(platform::ListFolder(Root() + "/*.bmp")),
            (std::vector<std::string>{"a.bmp", "d.BMP"}));
  EXPECT_EQ(Marked(platform::ListFolder(Root() + "/*.wad")),
            (std::vector<std::string>{"B.wad", "old.wad/"}));
  // No "." or "..": every entry listed is one the folder holds.
  EXPECT_EQ(Marked(platform::ListFolder(Root() + "/*.*")),
            (std::vector<std::string>{"B.wad", "Clan/", "a.bmp", "c.txt", "d.BMP", "old.wad/"}));
  EXPECT_EQ(Marked(platform::ListFolder(Root() + "/*")).size(), 6u);
  EXPECT_TRUE(platform::ListFolder(Root() + "/.*").empty());
  EXPECT_TRUE(platform::ListFolder(Root() + "/missing/*.*").empty());
}

TEST_F(FolderFixture, LinksCountAsWhatTheyPointToAndPipesAsNeither) {
  std::filesystem::create_directory_symlink(root / "Clan", root / "clan.wad");
  std::filesystem::create_symlink(root / "a.bmp", root / "e.wad");
  std::filesystem::create_symlink(root / "gone", root / "f.wad");
  ASSERT_EQ(::mkfifo((root / "pipe.wad").c_str(), 0644), 0);
  std::filesystem::create_symlink(root / "pipe.wad", root / "piped.wad");
  // A pipe named *.wad, or a link to one or to nothing, is not a spray file.
  EXPECT_EQ(Marked(platform::ListFolder(Root() + "/*.WAD")),
            (std::vector<std::string>{"B.wad", "clan.wad/", "e.wad", "f.wad?", "old.wad/",
                                      "pipe.wad?", "piped.wad?"}));
}

TEST_F(FolderFixture, ChildFolderIsFoundWhateverTheCaseOfItsName) {
  for (const char* mod : {"valve/cl_dlls", "copied/CL_DLLS", "mixed/Cl_Dlls", "linked/real",
                          "plain/cl_dlls.txt", "Other/cl_dllsx"})
    std::filesystem::create_directories(root / mod);
  std::filesystem::create_directories(root / "filed");
  std::ofstream(root / "filed" / "cl_dlls") << "a file, not a folder";
  std::filesystem::create_directory_symlink(root / "linked" / "real", root / "linked" / "cl_dlls");
  struct Case {
    const char* mod;
    bool expected;
  };
  const Case cases[] = {
      {"valve", true},  {"copied", true}, {"mixed", true},  {"linked", true},
      {"plain", false}, {"Other", false}, {"filed", false}, {"missing", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::HasChildFolderNoCase(Root() + "/" + c.mod, "cl_dlls"), c.expected) << c.mod;
  // The name is taken as it is: a wildcard in it matches only itself.
  EXPECT_FALSE(platform::HasChildFolderNoCase(Root() + "/valve", "cl_*"));
  EXPECT_FALSE(platform::HasChildFolderNoCase(Root() + "/valve", ""));
}

TEST_F(FolderFixture, SameFileFollowsLinksAndComparesWhatIsOnDisk) {
  std::filesystem::create_directories(root / "steam" / "cstrike");
  std::ofstream(root / "steam" / "cstrike" / "pldecal.wad") << "spray";
  std::ofstream(root / "steam" / "cstrike" / "tempdecal.wad") << "spray";
  std::filesystem::create_directory_symlink(root / "steam", root / "dot-steam");
  std::filesystem::create_hard_link(root / "steam" / "cstrike" / "pldecal.wad", root / "hard.wad");
  const std::string pl = Root() + "/steam/cstrike/pldecal.wad";
  struct Case {
    std::string a, b;
    bool expected;
  };
  const Case cases[] = {
      {pl, pl, true},
      {pl, Root() + "/dot-steam/cstrike/pldecal.wad", true},
      {pl, Root() + "/steam/cstrike/../cstrike/pldecal.wad", true},
      {pl, Root() + "/hard.wad", true},
      {pl, Root() + "/steam/cstrike/tempdecal.wad", false}, // same bytes, another file
      {pl, Root() + "/steam/cstrike/missing.wad", false},
      {Root() + "/missing.wad", Root() + "/missing.wad", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::SameFile(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_EQ(platform::SameFile(c.b, c.a), c.expected) << c.b << " " << c.a;
  }
}

TEST(PathsTest, PathTextIsComparedAsBytes) {
  // Names that are not UTF-8 decode to the same replacement text, yet name different folders.
  EXPECT_FALSE(platform::SamePathText("/hl/mod\xe9/pldecal.wad", "/hl/mod\xe8/pldecal.wad"));
  EXPECT_TRUE(platform::SamePathText("/hl/mod\xe9/pldecal.wad", "/hl/mod\xe9/pldecal.wad"));
  EXPECT_FALSE(platform::SamePathText("/hl/mod", "/hl/mod/"));
  EXPECT_FALSE(platform::SamePathText(std::string_view("a\0b", 3), std::string_view("a\0c", 3)));
#ifdef _WIN32
  EXPECT_TRUE(platform::SamePathText("C:\\Games\\CSTRIKE", "c:\\games\\cstrike"));
  EXPECT_FALSE(platform::SamePathText("mod\xc9", "mod\xe9")); // only ASCII letters fold
#else
  EXPECT_FALSE(platform::SamePathText("/hl/CSTRIKE", "/hl/cstrike"));
#endif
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
