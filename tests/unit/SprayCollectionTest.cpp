// The spray collection read from real folders: the subfolder entries and the sprays in list
// order, the favourites entry, the chosen folder and the paths of its sprays.
#include "collection/SprayCollection.h"

#include "platform/FolderListing.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using collection::FolderChoice;
using collection::SprayCollection;
using Names = std::vector<std::string>;

const FolderChoice kFavorites{.favorites = true, .name = {}};
FolderChoice Sub(const std::string& name) {
  return {.favorites = false, .name = name};
}

// A spray folder on disk. Names are bytes: they need not be UTF-8, which is also why the folder
// is removed by its bytes rather than through Qt's texts.
class Folder {
public:
  Folder() : m_root(m_dir.path().toStdString()) { m_dir.setAutoRemove(false); }
  ~Folder() { std::filesystem::remove_all(std::filesystem::path(m_root)); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& Root() const { return m_root; }

  void File(const std::string& relative, const std::string& bytes = "BM") const {
    std::ofstream(std::filesystem::path(m_root + "/" + relative), std::ios::binary) << bytes;
  }
  void Sub(const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(m_root + "/" + relative));
  }

private:
  QTemporaryDir m_dir;
  std::string m_root;
};

// The collection most tests read: sprays of both kinds and other files at the top, and
// subfolders, one with a name that sorts before "<Favorites>" and one named like a WAD, and
// one whose name is not UTF-8.
void MakeCollection(const Folder& folder) {
  folder.File("a.bmp");
  folder.File("B.wad", "WAD3");
  folder.File("c.txt");
  folder.File("d.BMP");
  folder.File("e.bmpx"); // the pattern must match the whole name
  folder.Sub("old.wad");
  folder.Sub("2004");
  folder.Sub("Misc");
  folder.Sub("Clan");
  folder.File("Clan/a.bmp");
  folder.File("Clan/Tag.Wad", "WAD3");
  folder.Sub("Clan/Deep");
  folder.File("Clan/Deep/deeper.bmp");
  folder.Sub("Clan/inner.bmp");
  folder.Sub("d\xE9j\xE0");
  folder.File("d\xE9j\xE0/caf\xE9.bmp");
}

SprayCollection ReadCollection(const Folder& folder) {
  SprayCollection sprays;
  sprays.SetFolder(folder.Root());
  sprays.Reload();
  return sprays;
}

std::size_t IndexOf(const SprayCollection& sprays, const FolderChoice& choice) {
  const auto& choices = sprays.Choices();
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i] == choice) return i;
  ADD_FAILURE() << "no entry " << choice.name;
  return choices.size();
}

TEST(SprayCollection, NothingWithoutASprayFolder) {
  SprayCollection sprays;
  EXPECT_FALSE(sprays.HasFolder());
  sprays.Reload();
  EXPECT_TRUE(sprays.Choices().empty());
  EXPECT_EQ(sprays.Chosen(), std::nullopt);
  EXPECT_TRUE(sprays.Sprays().empty());
  sprays.Choose(0);
  sprays.ReadSprays();
  EXPECT_EQ(sprays.Chosen(), std::nullopt);
  EXPECT_TRUE(sprays.Sprays().empty());
}

TEST(SprayCollection, ReloadListsTheSubfoldersAndTheFavoritesSprays) {
  Folder folder;
  MakeCollection(folder);
  const SprayCollection sprays = ReadCollection(folder);
  EXPECT_EQ(sprays.Folder(), folder.Root());
  // The spray folder's own entry sorts by its text among the subfolders, and is chosen.
  EXPECT_EQ(sprays.Choices(),
            (std::vector<FolderChoice>{Sub("2004"), kFavorites, Sub("Clan"), Sub("d\xE9j\xE0"),
                                       Sub("Misc"), Sub("old.wad")}));
  EXPECT_EQ(sprays.Chosen(), std::optional<std::size_t>{1});
  EXPECT_EQ(sprays.Subfolder(), "");
  // Bitmaps and WADs interleaved by name, letter case ignored; the folder old.wad is no spray.
  EXPECT_EQ(sprays.Sprays(), (Names{"a.bmp", "B.wad", "d.BMP"}));
  EXPECT_EQ(sprays.ListedFolder(), folder.Root() + "/");
  EXPECT_EQ(sprays.SprayPath(1), folder.Root() + "/B.wad");
}

// A folder that cannot be listed (gone since it was stored) still has its favourites entry.
TEST(SprayCollection, AFolderThatIsGoneHasOnlyTheFavorites) {
  SprayCollection sprays;
  sprays.SetFolder("/nonexistent/zavex/sprays");
  sprays.Reload();
  EXPECT_EQ(sprays.Choices(), std::vector<FolderChoice>{kFavorites});
  EXPECT_EQ(sprays.Chosen(), std::optional<std::size_t>{0});
  EXPECT_TRUE(sprays.Sprays().empty());
}

struct ChoiceCase {
  const char* what;
  FolderChoice choice;
  Names sprays;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.what;
}

class ChoosingAFolder : public testing::TestWithParam<ChoiceCase> {};

// Each entry lists only what lies directly in its folder, and each spray's path names the very
// file that was listed.
TEST_P(ChoosingAFolder, ListsItsOwnSpraysUnderItsPath) {
  const ChoiceCase& c = GetParam();
  Folder folder;
  MakeCollection(folder);
  SprayCollection sprays = ReadCollection(folder);
  const std::vector<FolderChoice> choices = sprays.Choices();
  // From another entry first, so that nothing of the favourites read at Reload is left over.
  sprays.Choose(IndexOf(sprays, Sub("Misc")));
  ASSERT_TRUE(sprays.Sprays().empty());

  const std::size_t index = IndexOf(sprays, c.choice);
  sprays.Choose(index);
  EXPECT_EQ(sprays.Chosen(), std::optional<std::size_t>{index});
  EXPECT_EQ(sprays.Subfolder(), c.choice.name);
  EXPECT_EQ(sprays.Sprays(), c.sprays);
  const std::string listed = folder.Root() + "/" + (c.choice.favorites ? "" : c.choice.name + "/");
  EXPECT_EQ(sprays.ListedFolder(), listed);
  for (std::size_t i = 0; i < c.sprays.size(); ++i) {
    EXPECT_EQ(sprays.SprayPath(i), listed + c.sprays[i]);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(sprays.SprayPath(i))))
        << sprays.SprayPath(i);
  }
  // A subfolder's own folders are not offered.
  EXPECT_EQ(sprays.Choices(), choices);
}

INSTANTIATE_TEST_SUITE_P(
    SprayCollection, ChoosingAFolder,
    testing::Values(ChoiceCase{"the favourites", kFavorites, {"a.bmp", "B.wad", "d.BMP"}},
                    ChoiceCase{"a subfolder", Sub("Clan"), {"a.bmp", "Tag.Wad"}},
                    ChoiceCase{"an empty subfolder", Sub("2004"), {}},
                    ChoiceCase{"a name that is not UTF-8", Sub("d\xE9j\xE0"), {"caf\xE9.bmp"}}));

// A real folder may carry the favourites' text: it is a subfolder like any other, listed after
// the favourites entry it sorts equal to, and each entry lists its own sprays.
TEST(SprayCollection, TheFavoritesAreKnownByTheirRoleNotTheirText) {
  Folder folder;
  folder.File("top.bmp");
  folder.Sub("<Favorites>");
  folder.File("<Favorites>/inner.wad");
  SprayCollection sprays = ReadCollection(folder);
  EXPECT_EQ(sprays.Choices(), (std::vector<FolderChoice>{kFavorites, Sub("<Favorites>")}));
  EXPECT_EQ(sprays.Chosen(), std::optional<std::size_t>{0});

  sprays.Choose(1);
  EXPECT_EQ(sprays.Subfolder(), "<Favorites>");
  EXPECT_EQ(sprays.Sprays(), Names{"inner.wad"});
  EXPECT_EQ(sprays.SprayPath(0), folder.Root() + "/<Favorites>/inner.wad");
  sprays.Choose(0);
  EXPECT_EQ(sprays.Subfolder(), "");
  EXPECT_EQ(sprays.Sprays(), Names{"top.bmp"});
}

TEST(SprayCollection, SpraysInListOrder) {
  struct Case {
    const char* what;
    Names files;
    Names listed;
  };
  const Case cases[] = {
      {"one stem, both kinds",
       {"a.wad", "A.bmp", "b.WAD", "B.Bmp"},
       {"A.bmp", "a.wad", "B.Bmp", "b.WAD"}},
      {"digits and signs before letters",
       {"z.bmp", "_x.wad", "10.bmp", "9.wad", "A.bmp"},
       {"10.bmp", "9.wad", "_x.wad", "A.bmp", "z.bmp"}},
      {"letters beyond ASCII after z",
       {"\xC3\x89t\xC3\xA9.bmp", "zed.wad", "\xC3\xA9t\xC3\xA9.wad"},
       {"zed.wad", "\xC3\x89t\xC3\xA9.bmp", "\xC3\xA9t\xC3\xA9.wad"}},
      {"only sprays", {".bmp", "x.bmp.txt", "y.wad~", "bmp", "n.bMp"}, {".bmp", "n.bMp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    for (const std::string& name : c.files)
      folder.File(name);
    EXPECT_EQ(ReadCollection(folder).Sprays(), c.listed);
  }
}

// Names that compare equal keep the order the folder yields them, bitmaps and WADs each (a
// bitmap and a WAD never compare equal: the extension is part of the name).
TEST(SprayCollection, EqualNamesKeepTheFolderOrder) {
  Folder folder;
  for (const char* name :
       {"caf\xE9.bmp", "caf\xE8.bmp", "CAF\xEF\xBF\xBD.BMP", "caf\xE9.wad", "caf\xE8.WAD", "x.bmp"})
    folder.File(name);
  Names bitmaps, wads;
  for (const platform::FolderEntry& entry : platform::ListFolder(folder.Root() + "/*")) {
    if (platform::MatchesPattern(entry.name, "caf*.bmp")) bitmaps.push_back(entry.name);
    if (platform::MatchesPattern(entry.name, "caf*.wad")) wads.push_back(entry.name);
  }
  ASSERT_EQ(bitmaps.size(), 3u);
  ASSERT_EQ(wads.size(), 2u);
  // The bitmaps show as "caf\uFFFD.bmp" and the WADs as "caf\uFFFD.wad": the bitmaps sort first
  // by their text, and each group in the folder's order.
  Names expected = bitmaps;
  expected.insert(expected.end(), wads.begin(), wads.end());
  expected.push_back("x.bmp");
  EXPECT_EQ(ReadCollection(folder).Sprays(), expected);
}

// The sprays are read when asked for: a file added later shows after ReadSprays or Reload, and
// a Reload goes back to the favourites.
TEST(SprayCollection, ReadsTheFolderWhenAsked) {
  Folder folder;
  MakeCollection(folder);
  SprayCollection sprays = ReadCollection(folder);
  sprays.Choose(IndexOf(sprays, Sub("Clan")));
  folder.File("Clan/b.wad");
  folder.Sub("New");
  EXPECT_EQ(sprays.Sprays(), (Names{"a.bmp", "Tag.Wad"}));
  sprays.ReadSprays();
  EXPECT_EQ(sprays.Sprays(), (Names{"a.bmp", "b.wad", "Tag.Wad"}));
  EXPECT_EQ(sprays.Subfolder(), "Clan");
  EXPECT_EQ(sprays.Choices().size(), 6u); // the subfolders are read only at Reload

  sprays.Reload();
  EXPECT_EQ(sprays.Subfolder(), "");
  EXPECT_EQ(sprays.Chosen(), std::optional<std::size_t>{1});
  EXPECT_EQ(sprays.Choices().size(), 7u);
  EXPECT_EQ(sprays.Sprays(), (Names{"a.bmp", "B.wad", "d.BMP"}));

  // An entry past the end changes nothing.
  sprays.Choose(sprays.Choices().size());
  EXPECT_EQ(sprays.Chosen(), std::optional<std::size_t>{1});
  EXPECT_EQ(sprays.Sprays(), (Names{"a.bmp", "B.wad", "d.BMP"}));
}

TEST(SprayCollection, ANewFolderIsReadOnlyAtReload) {
  Folder folder, other;
  MakeCollection(folder);
  other.File("q.wad");
  SprayCollection sprays = ReadCollection(folder);
  sprays.Choose(IndexOf(sprays, Sub("Clan")));
  sprays.SetFolder(other.Root());
  EXPECT_EQ(sprays.Folder(), other.Root());
  EXPECT_TRUE(sprays.Choices().empty());
  EXPECT_EQ(sprays.Chosen(), std::nullopt);
  EXPECT_EQ(sprays.Subfolder(), "");
  EXPECT_TRUE(sprays.Sprays().empty());
  sprays.Reload();
  EXPECT_EQ(sprays.Choices(), std::vector<FolderChoice>{kFavorites});
  EXPECT_EQ(sprays.Sprays(), Names{"q.wad"});
}

} // namespace
