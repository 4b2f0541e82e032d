// Tests of the Steam library list and the Half-Life locator, on folder trees made for each test.
#include "platform/SteamLocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

Strings LibrariesIn(std::string_view vdf) {
  const auto parsed = platform::ParseKeyValues(vdf);
  EXPECT_TRUE(parsed.Ok());
  return platform::LibraryFoldersFromVdf(parsed.entries);
}

TEST(LibraryFoldersFromVdf, OldLayoutNumberedPathsOnly) {
  EXPECT_EQ(LibrariesIn(R"("LibraryFolders"
{
	"TimeNextStatsReport"		"1700000000"
	"ContentStatsID"		"-4242"
	"1"		"D:\\Games\\Steam"
	"2"		"/mnt/games/SteamLibrary"
	"3"		""
})"),
            (Strings{"D:\\Games\\Steam", "/mnt/games/SteamLibrary"}));
}

TEST(LibraryFoldersFromVdf, NewLayoutPathOfEachBlock) {
  EXPECT_EQ(LibrariesIn(R"("libraryfolders"
{
	"contentstatsid"		"-4242"
	"0"
	{
		"path"		"/home/p/.local/share/Steam"
		"label"		""
		"apps"
		{
			"70"		"512000"
		}
	}
	"1"
	{
		"label"		"no path here"
	}
	"2"
	{
		"Path"		"E:\\SteamLibrary"
	}
})"),
            (Strings{"/home/p/.local/share/Steam", "E:\\SteamLibrary"}));
}

TEST(LibraryFoldersFromVdf, KeysInAnyCaseAndOtherShapesNamed) {
  EXPECT_EQ(LibrariesIn("LIBRARYFOLDERS { 1 /a 2 { PATH /b } }"), (Strings{"/a", "/b"}));
  EXPECT_EQ(LibrariesIn("other { 1 /a }"), Strings{});
  EXPECT_EQ(LibrariesIn("libraryfolders /a"), Strings{});
  EXPECT_EQ(LibrariesIn("libraryfolders { 1 { path { x y } } }"), Strings{});
  EXPECT_EQ(LibrariesIn(""), Strings{});
}

// A fake home folder, with Steam folders and libraries made inside it as each test needs.
class SteamTree : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zavex-steam-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    home = (root / "home").string();
    fs::create_directories(home);
  }
  void TearDown() override { fs::remove_all(root); }

  std::string Share() const { return home + "/.local/share/Steam"; }
  std::string Flatpak() const {
    return home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam";
  }
  std::string Snap() const { return home + "/snap/steam/common/.local/share/Steam"; }
  std::string Library(const std::string& name) const { return (root / name).string(); }

  static std::string MakeSteamFolder(const std::string& folder) {
    fs::create_directories(folder + "/steamapps/common");
    return folder;
  }
  static std::string MakeHalfLife(const std::string& library, const char* client = "cl_dlls") {
    const std::string game = library + "/steamapps/common/Half-Life";
    fs::create_directories(game + "/valve/" + client);
    return game;
  }
  static void WriteVdf(const std::string& steam, const std::string& text) {
    std::ofstream(steam + "/steamapps/libraryfolders.vdf", std::ios::binary) << text;
  }
  // A new-layout list of the folders given.
  static std::string NewLayout(const Strings& folders) {
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < folders.size(); ++i)
      text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + folders[i] +
              "\"\n\t\t\"apps\"\n\t\t{\n\t\t}\n\t}\n";
    return text + "}\n";
  }

  fs::path root;
  std::string home;
};

TEST_F(SteamTree, InstallFoldersInSearchOrder) {
  EXPECT_EQ(platform::SteamInstallFolders(home),
            (Strings{home + "/.steam/steam", Share(), Flatpak(), Snap()}));
  EXPECT_EQ(platform::SteamInstallFolders(""), Strings{});
  EXPECT_EQ(platform::SteamLibraryFolders(""), Strings{});
}

TEST_F(SteamTree, NothingInstalled) {
  EXPECT_EQ(platform::SteamLibraryFolders(home), Strings{});
  EXPECT_EQ(platform::FindHalfLifeFolder(home), std::nullopt);
  EXPECT_EQ(platform::SteamGamesFolder(home), std::nullopt);
}

TEST_F(SteamTree, GamesFolderOfTheFirstLibraryThatHasOne) {
  // A Steam folder that has not installed a game yet has no steamapps/common.
  fs::create_directories(Share() + "/steamapps");
  EXPECT_EQ(platform::SteamGamesFolder(home), Share());
  const std::string games = MakeSteamFolder(Library("games"));
  WriteVdf(Share(), NewLayout({Share(), games}));
  EXPECT_EQ(platform::SteamGamesFolder(home), games + "/steamapps/common");
}

TEST_F(SteamTree, HalfLifeInASecondLibrary) {
  MakeSteamFolder(Share());
  const std::string games = MakeSteamFolder(Library("games"));
  const std::string game = MakeHalfLife(games);
  WriteVdf(Share(), NewLayout({Share(), games}));

  EXPECT_EQ(platform::SteamLibraryFolders(home), (Strings{Share(), games}));
  EXPECT_EQ(platform::HalfLifeFolderCandidates(home), Strings{game});
  EXPECT_EQ(platform::FindHalfLifeFolder(home), game);
}

TEST_F(SteamTree, LinkedSteamFolderCountsOnce) {
  MakeSteamFolder(Share());
  const std::string game = MakeHalfLife(Share());
  const std::string games = MakeSteamFolder(Library("games"));
  const std::string second = MakeHalfLife(games);
  fs::create_directories(home + "/.steam");
  fs::create_directory_symlink(Share(), home + "/.steam/steam");
  // A second name of the library, through a link of its own, in the list as well.
  fs::create_directory_symlink(games, Library("games-link"));
  WriteVdf(Share(), NewLayout({Share(), games, Library("games-link")}));

  const std::string linked = home + "/.steam/steam";
  EXPECT_EQ(platform::SteamLibraryFolders(home), (Strings{linked, games}));
  EXPECT_EQ(platform::HalfLifeFolderCandidates(home),
            (Strings{linked + "/steamapps/common/Half-Life", second}));
  EXPECT_EQ(platform::FindHalfLifeFolder(home), linked + "/steamapps/common/Half-Life");
  EXPECT_TRUE(platform::IsHalfLifeFolder(game));
}

TEST_F(SteamTree, OldLayoutWithWindowsAndLinuxPaths) {
  MakeSteamFolder(Share());
  const std::string games = MakeSteamFolder(Library("games"));
  const std::string game = MakeHalfLife(games);
  WriteVdf(Share(), "\"LibraryFolders\"\r\n{\r\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\r\n"
                    "\t\"1\"\t\t\"D:\\\\Games\\\\Steam\"\r\n\t\"2\"\t\t\"" +
                        games + "\"\r\n\t\"3\"\t\t\"relative\"\r\n}\r\n");
  // On Linux the Windows path and the relative one are names inside the working folder; a
  // library there with Half-Life in it must not be taken for one the list meant.
  const fs::path before = fs::current_path();
  fs::current_path(root);
  MakeHalfLife((root / "D:\\Games\\Steam").string());
  MakeHalfLife((root / "relative").string());

  const Strings libraries = platform::SteamLibraryFolders(home);
  const Strings candidates = platform::HalfLifeFolderCandidates(home);
  fs::current_path(before);
  EXPECT_EQ(libraries, (Strings{Share(), games}));
  EXPECT_EQ(candidates, Strings{game});
}

TEST_F(SteamTree, SnapSteamSearched) {
  const std::string games = MakeSteamFolder(Library("games"));
  const std::string game = MakeHalfLife(games);
  MakeSteamFolder(Snap());
  WriteVdf(Snap(), NewLayout({Snap(), games}));

  EXPECT_EQ(platform::SteamLibraryFolders(home), (Strings{Snap(), games}));
  EXPECT_EQ(platform::FindHalfLifeFolder(home), game);
}

TEST_F(SteamTree, ThousandsOfLibrariesLookedAtOnceEachUpToTheLimit) {
  MakeSteamFolder(Share());
  MakeSteamFolder(Flatpak());
  // Three thousand distinct folders, each written twice, and the install's own folder again.
  Strings listed{Share()};
  Strings made;
  for (int i = 0; i < 3000; ++i) {
    made.push_back(Library("lib" + std::to_string(i)));
    fs::create_directory(made.back());
  }
  for (int round = 0; round < 2; ++round)
    listed.insert(listed.end(), made.begin(), made.end());
  WriteVdf(Share(), NewLayout(listed));
  WriteVdf(Flatpak(), NewLayout(listed));

  platform::SteamSearchCounts counts;
  const Strings libraries = platform::SteamLibraryFolders(home, &counts);
  Strings expected{Share(), Flatpak()};
  expected.insert(expected.begin() + 1, made.begin(),
                  made.begin() + static_cast<std::ptrdiff_t>(platform::kMaxSteamLibraries));
  EXPECT_EQ(libraries, expected);
  // The two install folders that exist and the two that do not, then each library once.
  EXPECT_EQ(counts.foldersExamined, 4 + platform::kMaxSteamLibraries);
}

TEST_F(SteamTree, SvenCoopInASecondLibrary) {
  MakeSteamFolder(Share());
  const std::string games = MakeSteamFolder(Library("games"));
  const std::string game = games + "/steamapps/common/Sven Co-op";
  // Its own folder needs no cl_dlls; a mod beside it does, and the two download folders never
  // count, whatever they hold.
  fs::create_directories(game + "/svencoop/maps");
  fs::create_directories(game + "/mymod/CL_DLLS");
  fs::create_directories(game + "/maps_only/maps");
  fs::create_directories(game + "/svencoop_addon/cl_dlls");
  fs::create_directories(game + "/SvenCoop_Downloads/cl_dlls");
  fs::create_directories(game + "/notes");
  std::ofstream(game + "/notes/cl_dlls") << "x";
  // The same library listed again under a link's name adds nothing.
  fs::create_directory_symlink(games, Library("games-link"));
  WriteVdf(Share(), NewLayout({Share(), games, Library("games-link")}));

  const auto mods = platform::OtherGameMods(home);
  Strings names;
  for (const platform::OtherGameMod& mod : mods) {
    EXPECT_EQ(mod.folder, game + "/" + mod.name);
    names.push_back(mod.name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Strings{"mymod", "svencoop"}));
  // Sven Co-op is no Half-Life install.
  EXPECT_EQ(platform::FindHalfLifeFolder(home), std::nullopt);
}

TEST_F(SteamTree, GoneLibraryAndGarbageListSkipped) {
  MakeSteamFolder(Share());
  // A library on a drive that is not plugged in, and one left by a deleted folder.
  WriteVdf(Share(), NewLayout({Share(), "/media/p/unplugged", Library("gone")}));
  // The Flatpak install's list is garbage, but the install itself is still searched.
  MakeSteamFolder(Flatpak());
  WriteVdf(Flatpak(), "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                          MakeSteamFolder(Library("listed")) + "\"\n");
  const std::string game = MakeHalfLife(Flatpak());

  EXPECT_EQ(platform::SteamLibraryFolders(home), (Strings{Share(), Flatpak()}));
  EXPECT_EQ(platform::FindHalfLifeFolder(home), game);
}

TEST_F(SteamTree, ListThatIsNoRegularFileSkipped) {
  MakeSteamFolder(Share());
  const std::string games = MakeSteamFolder(Library("games"));
  MakeHalfLife(games);
  // A pipe under the list's name would block a reader that waited for a writer.
  ASSERT_EQ(::mkfifo((Share() + "/steamapps/libraryfolders.vdf").c_str(), 0644), 0);
  MakeSteamFolder(Flatpak());
  fs::create_directories(Flatpak() + "/steamapps/libraryfolders.vdf");

  EXPECT_EQ(platform::SteamLibraryFolders(home), (Strings{Share(), Flatpak()}));
  EXPECT_EQ(platform::FindHalfLifeFolder(home), std::nullopt);
}

TEST_F(SteamTree, FirstFoundWinsAndOldSteamAppsSpelling) {
  const std::string own = MakeHalfLife(MakeSteamFolder(Share()));
  // Steam on Linux once wrote "SteamApps".
  const std::string old = Library("old");
  fs::create_directories(old + "/SteamApps/common/Half-Life/valve/cl_dlls");
  WriteVdf(Share(), NewLayout({old}));

  EXPECT_EQ(platform::HalfLifeFolderCandidates(home),
            (Strings{own, old + "/SteamApps/common/Half-Life"}));
  EXPECT_EQ(platform::FindHalfLifeFolder(home), own);
}

TEST_F(SteamTree, WhatMakesAHalfLifeFolder) {
  struct Case {
    const char* name;
    bool halfLife;
  };
  const Case cases[] = {{"cl_dlls", true}, {"CL_DLLS", true}, {"Cl_Dlls", true},
                        {"dlls", false},   {"cl_dll", false}, {"", false}};
  for (const Case& c : cases) {
    const std::string game = Library(std::string("game-") + c.name);
    fs::create_directories(game + "/valve/" + c.name);
    EXPECT_EQ(platform::IsHalfLifeFolder(game), c.halfLife) << c.name;
  }
  // cl_dlls as a file, and a valve folder in the wrong letter case, do not count.
  const std::string file = Library("game-file");
  fs::create_directories(file + "/valve");
  std::ofstream(file + "/valve/cl_dlls") << "x";
  EXPECT_FALSE(platform::IsHalfLifeFolder(file));
  const std::string upper = Library("game-upper");
  fs::create_directories(upper + "/VALVE/cl_dlls");
  EXPECT_FALSE(platform::IsHalfLifeFolder(upper));
  EXPECT_FALSE(platform::IsHalfLifeFolder(Library("missing")));
}

} // namespace
