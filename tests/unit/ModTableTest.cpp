// Tests of the mod table on a scratch Half-Life folder: which lines it builds, in which order,
// where each one installs, and assigning and clearing sprays.
#include "mods/ModTable.h"

#include "tests/support/BmpWriter.h"
#include "tests/support/SprayWad.h"
#include "wad/Bitmap8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using mods::ModEntry;
using mods::ModOrigin;
using mods::ModTable;
using mods::RetailMod;
using Lines = std::vector<std::string>;
using Rows = std::vector<std::size_t>;

class ModTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zavex-mods-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    halfLife = pattern + "/Half-Life";
    fs::create_directories(halfLife);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }

  // A folder the game loads as a mod: it holds a client library folder.
  void MakeMod(const std::string& name) const {
    fs::create_directories(halfLife + "/" + name + "/cl_dlls");
  }
  void MakeFile(const std::string& relative) const {
    fs::create_directories(fs::path(halfLife + "/" + relative).parent_path());
    std::ofstream(halfLife + "/" + relative) << "x";
  }
  std::string Destination(const std::string& mod) const {
    return halfLife + "/" + mod + "/pldecal.wad";
  }

  // Each entry as one line: its name, where it came from and where its spray goes, the
  // Half-Life folder written as "HL" so the expected lines stay short.
  Lines Describe(const ModTable& table) const {
    Lines lines;
    for (const ModEntry& entry : table.Entries()) {
      std::string destination = entry.destination;
      if (destination.starts_with(halfLife + "/"))
        destination = "HL" + destination.substr(halfLife.size());
      const std::string origin = entry.origin == ModOrigin::HalfLife ? "[hl]"
                                 : entry.origin == ModOrigin::OtherGame
                                     ? "[other]"
                                     : "[retail " + std::to_string(entry.retailIndex) + "]";
      lines.push_back(entry.name + " " + origin + " " + destination);
    }
    return lines;
  }
  static Lines LineTexts(const ModTable& table) {
    Lines lines;
    for (std::size_t row = 0; row < table.size(); ++row)
      lines.push_back(table.LineText(row));
    return lines;
  }

  std::string halfLife;

private:
  std::string m_root;
};

TEST_F(ModTableTest, FoldersWithAClientLibraryFolderAndEveryRetailModMakeTheTable) {
  MakeMod("valve");
  MakeMod("cstrike");
  fs::create_directories(halfLife + "/maps"); // no client library folder
  MakeFile("Gearbox/cl_dlls");                // a file of that name does not count
  MakeFile("readme.txt");                     // not a folder
  fs::create_directories(halfLife + "/downloads/deeper/cl_dlls"); // only direct subfolders count
  // A retail mod is listed whether or not its folder is there: the drive may be unmounted.
  const RetailMod retail[] = {{"Retail One", "/mnt/retail/one/pldecal.wad"}};

  const ModTable table = ModTable::Build(halfLife, retail);
  EXPECT_EQ(Describe(table), (Lines{"cstrike [hl] HL/cstrike/pldecal.wad",
                                    "Retail One [retail 0] /mnt/retail/one/pldecal.wad",
                                    "valve [hl] HL/valve/pldecal.wad"}));
  EXPECT_EQ(LineTexts(table), (Lines{"cstrike", "Retail One", "valve"}));
  EXPECT_FALSE(table.AnyAssigned());
  for (const ModEntry& entry : table.Entries())
    EXPECT_TRUE(entry.spray.empty() && entry.sprayName.empty()) << entry.name;
}

TEST_F(ModTableTest, ARetailModWithoutANameOrAFullPathIsNeverListed) {
  // Such a record comes only from a hand-edited Zavex.ini; installing to it would write into
  // whatever folder Zavex was started from.
  const RetailMod retail[] = {{"", "/r/blank/pldecal.wad"},
                              {"No Path", ""},
                              {"Bare Name", "pldecal.wad"},
                              {"Relative", "mods/rel/pldecal.wad"},
                              {"Good", "/r/good/pldecal.wad"}};
  EXPECT_EQ(Describe(ModTable::Build("", retail)), Lines{"Good [retail 4] /r/good/pldecal.wad"});
}

TEST_F(ModTableTest, FolderNameKeepsItsOwnBytes) {
  // A Latin-1 folder name is no UTF-8: a round trip through text would change the bytes and
  // install into a folder that does not exist.
  const std::string latin1 = "caf\xE9";
  MakeMod(latin1);
  const ModTable table = ModTable::Build(halfLife, {});
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].name, latin1);
  EXPECT_EQ(table[0].destination, Destination(latin1));
}

struct OrderCase {
  const char* what;
  Lines halfLifeMods;
  std::vector<RetailMod> retail;
  Lines entries; // as Describe writes them
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.what;
}

class ModTableOrder : public ModTableTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(ModTableOrder, SortedWithoutRegardToCaseAndEachLineInstallsWhereItCameFrom) {
  const OrderCase& c = GetParam();
  for (const std::string& mod : c.halfLifeMods)
    MakeMod(mod);
  EXPECT_EQ(Describe(ModTable::Build(halfLife, c.retail)), c.entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModTableOrder,
    testing::Values(
        OrderCase{"letter case plays no part in the order",
                  {"gamma", "Beta"},
                  {{"alpha", "/r/alpha/pldecal.wad"}, {"Delta", "/r/d/pldecal.wad"}},
                  {"alpha [retail 0] /r/alpha/pldecal.wad", "Beta [hl] HL/Beta/pldecal.wad",
                   "Delta [retail 1] /r/d/pldecal.wad", "gamma [hl] HL/gamma/pldecal.wad"}},
        // A retail mod named like a Half-Life mod must not take that mod's spray away from
        // its own folder.
        OrderCase{"a retail mod of exactly a Half-Life mod's name",
                  {"valve"},
                  {{"valve", "/r/pldecal.wad"}},
                  {"valve [hl] HL/valve/pldecal.wad", "valve [retail 0] /r/pldecal.wad"}},
        OrderCase{"a retail mod named like a Half-Life mod in other letter case",
                  {"valve"},
                  {{"Valve", "/r/pldecal.wad"}},
                  {"valve [hl] HL/valve/pldecal.wad", "Valve [retail 0] /r/pldecal.wad"}},
        OrderCase{"retail mods of one name keep their stored order",
                  {},
                  {{"Red", "/first/Red/pldecal.wad"},
                   {"Blue", "/b/pldecal.wad"},
                   {"Red", "/second/Red/pldecal.wad"}},
                  {"Blue [retail 1] /b/pldecal.wad", "Red [retail 0] /first/Red/pldecal.wad",
                   "Red [retail 2] /second/Red/pldecal.wad"}}));

TEST_F(ModTableTest, WithoutAHalfLifeFolderOnlyTheRetailModsAreListed) {
  // The folder may be unset, or gone since it was chosen; neither is an error.
  const std::vector<RetailMod> two = {{"Red", "/r/pldecal.wad"}, {"blue", "/b/pldecal.wad"}};
  const struct {
    std::string folder;
    std::vector<RetailMod> retail;
    Lines entries;
  } cases[] = {
      {"", two, {"blue [retail 1] /b/pldecal.wad", "Red [retail 0] /r/pldecal.wad"}},
      {"", {}, {}},
      {halfLife + "/gone",
       two,
       {"blue [retail 1] /b/pldecal.wad", "Red [retail 0] /r/pldecal.wad"}},
      {halfLife + "/gone", {}, {}},
  };
  for (const auto& c : cases) {
    const ModTable table = ModTable::Build(c.folder, c.retail);
    EXPECT_EQ(Describe(table), c.entries) << '"' << c.folder << '"';
    EXPECT_EQ(table.empty(), c.entries.empty());
    EXPECT_FALSE(table.AnyAssigned());
  }
}

TEST_F(ModTableTest, OtherGamesModsSortedInWithTheirGameNames) {
  MakeMod("valve");
  MakeMod("gearbox");
  MakeFile("valve/liblist.gam");
  std::ofstream(halfLife + "/valve/liblist.gam") << "game \"Half-Life\"\r\n";
  std::ofstream(halfLife + "/gearbox/liblist.gam")
      << "// Opposing Force\ngame \"Opposing Force\"\n";
  const std::string sven = halfLife + "/../Sven Co-op";
  fs::create_directories(sven + "/svencoop");
  fs::create_directories(sven + "/Hunger/cl_dlls");
  std::ofstream(sven + "/svencoop/liblist.gam") << "game \"Sven Co-op\"\n";
  const std::vector<platform::OtherGameMod> others = platform::SvenCoopMods(sven);
  const RetailMod retail[] = {{"Retail One", "/r/pldecal.wad"}};

  const ModTable table = ModTable::Build(halfLife, retail, others);
  Lines rows;
  for (const ModEntry& entry : table.Entries()) {
    std::string destination = entry.destination;
    if (destination.starts_with(sven + "/")) destination = "SC" + destination.substr(sven.size());
    if (destination.starts_with(halfLife + "/"))
      destination = "HL" + destination.substr(halfLife.size());
    rows.push_back(entry.name + " (" + entry.game + ") " + destination);
  }
  EXPECT_EQ(rows, (Lines{"gearbox (Opposing Force) HL/gearbox/pldecal.wad",
                         "Hunger () SC/Hunger/pldecal.wad", "Retail One () /r/pldecal.wad",
                         "svencoop (Sven Co-op) SC/svencoop/pldecal.wad",
                         "valve (Half-Life) HL/valve/pldecal.wad"}));
  EXPECT_EQ(table[1].origin, ModOrigin::OtherGame);

  // With Sven Co-op itself set as the Half-Life folder its mods are listed once.
  const ModTable same = ModTable::Build(sven, {}, others);
  EXPECT_EQ(LineTexts(same), (Lines{"Hunger", "svencoop"}));
  EXPECT_EQ(same[0].origin, ModOrigin::HalfLife);
  EXPECT_EQ(same[1].origin, ModOrigin::OtherGame);
  const ModTable none = ModTable::Build("", {}, others);
  EXPECT_EQ(LineTexts(none), (Lines{"Hunger", "svencoop"}));
}

TEST_F(ModTableTest, InstalledSprayReadWhenFirstAskedAndAfterForgetting) {
  const std::vector<std::string> mods = {"a_none",   "b_locked", "c_own",
                                         "d_random", "e_huge",   "f_folder"};
  for (const std::string& mod : mods)
    MakeMod(mod);
  const std::string spray = testsupport::SprayWadBytes("tag");
  const auto write = [&](const std::string& mod, const std::string& bytes) {
    const std::string path = halfLife + "/" + mod + "/tempdecal.wad";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  fs::permissions(write("b_locked", spray),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  write("c_own", spray);
  write("d_random", "\x57\x41\x44\x33 and then nothing a WAD holds");
  // A spray of the game's own format, but more than the game reads.
  write("e_huge", testsupport::SprayWadBytes("huge", 256, 128));
  fs::create_directories(halfLife + "/f_folder/tempdecal.wad");

  ModTable table = ModTable::Build(halfLife, {});
  ASSERT_EQ(LineTexts(table), Lines(mods.begin(), mods.end()));
  for (std::size_t row = 0; row < table.size(); ++row)
    EXPECT_FALSE(table.InstalledRead(row));
  using mods::InstalledState;
  const InstalledState expected[] = {InstalledState::None,    InstalledState::Locked,
                                     InstalledState::GameOwn, InstalledState::Damaged,
                                     InstalledState::Damaged, InstalledState::Damaged};
  for (std::size_t row = 0; row < table.size(); ++row) {
    const mods::InstalledSpray& installed = table.Installed(row);
    EXPECT_EQ(installed.state, expected[row]) << mods[row];
    const bool loads =
        expected[row] == InstalledState::Locked || expected[row] == InstalledState::GameOwn;
    EXPECT_EQ(installed.texture.has_value(), loads) << mods[row];
  }
  ASSERT_TRUE(table.Installed(1).texture);
  EXPECT_EQ(table.Installed(1).texture->width, 16u);
  EXPECT_EQ(table.Installed(1).texture->pixels.size(), 256u);

  // Kept until told to forget, then read anew.
  fs::remove(halfLife + "/c_own/tempdecal.wad");
  EXPECT_EQ(table.Installed(2).state, InstalledState::GameOwn);
  table.ForgetInstalled();
  EXPECT_FALSE(table.InstalledRead(2));
  EXPECT_EQ(table.Installed(2).state, InstalledState::None);
}

TEST_F(ModTableTest, TheSprayAnInstalledTextureCameFrom) {
  const std::string folder = halfLife + "/sprays";
  fs::create_directories(folder);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    return folder + "/" + name;
  };
  const auto texture = [](const std::string& bytes) {
    const auto spray = wad::ReadSprayWad(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(spray.texture);
    return spray.texture ? spray.texture->image : wad::Bitmap8{};
  };
  const std::string tag = testsupport::SprayWadBytes("tag", 32, 16);
  const std::vector<std::uint8_t> bmp = testsupport::MakeBmp(testsupport::Bmp(32, 16, 8));
  const std::vector<std::string> paths = {
      write("other size.bmp",
            [] {
              const auto b = testsupport::MakeBmp(testsupport::Bmp(16, 16, 8));
              return std::string(b.begin(), b.end());
            }()),
      write("same size.wad", testsupport::SprayWadBytes("other", 32, 16)),
      write("tag.wad", tag),
      write("ramp.bmp", std::string(bmp.begin(), bmp.end())),
      write("broken.wad", "WAD3"),
  };
  EXPECT_EQ(mods::FindSprayShowing(texture(tag), paths), std::optional<std::size_t>(2));
  // A bitmap compiled into a WAD shows its own pixels and palette.
  const auto decoded = wad::DecodeBitmap8(bmp);
  ASSERT_TRUE(decoded.bitmap);
  const std::vector<std::uint8_t> compiled = wad::BuildMiptexWad("ZAVEX", *decoded.bitmap);
  EXPECT_EQ(mods::FindSprayShowing(texture(std::string(compiled.begin(), compiled.end())), paths),
            std::optional<std::size_t>(3));
  // The same pixels under another palette are another spray.
  wad::Bitmap8 recoloured = *decoded.bitmap;
  recoloured.palette[recoloured.pixels[0]] = {1, 2, 3};
  EXPECT_EQ(mods::FindSprayShowing(recoloured, paths), std::nullopt);
  EXPECT_EQ(mods::FindSprayShowing(texture(tag), {}), std::nullopt);
}

TEST(InstalledWord, EachStateItsWord) {
  using mods::InstalledState;
  EXPECT_EQ(mods::InstalledWord(InstalledState::Locked), "locked");
  EXPECT_EQ(mods::InstalledWord(InstalledState::GameOwn), "the game's");
  EXPECT_EQ(mods::InstalledWord(InstalledState::None), "none");
  EXPECT_EQ(mods::InstalledWord(InstalledState::Damaged), "damaged");
}

class ModTableAssignments : public ModTableTest {
protected:
  void SetUp() override {
    ModTableTest::SetUp();
    MakeMod("valve");
    MakeMod("cstrike");
    table = ModTable::Build(halfLife, retail);
    ASSERT_EQ(LineTexts(table), (Lines{"cstrike", "Retail One", "valve"}));
  }
  const std::vector<RetailMod> retail = {{"Retail One", "/r/one/pldecal.wad"}};
  ModTable table;
};

TEST_F(ModTableAssignments, ApplyClearAndWhatIsAssigned) {
  const ModTable::ApplyResult first = table.Apply(Rows{0, 2}, "/sprays/red.bmp", "red.bmp");
  EXPECT_EQ(first.changed, (Rows{0, 2}));
  EXPECT_FALSE(first.skippedSameFile);
  EXPECT_EQ(LineTexts(table), (Lines{"cstrike -- red.bmp", "Retail One", "valve -- red.bmp"}));
  EXPECT_EQ(table[0].spray, "/sprays/red.bmp");
  EXPECT_EQ(table[0].sprayName, "red.bmp");
  EXPECT_TRUE(table[1].spray.empty());
  EXPECT_TRUE(table.AnyAssigned());
  EXPECT_FALSE(table.AnyAssigned(Rows{1}));
  EXPECT_TRUE(table.AnyAssigned(Rows{1, 2}));
  EXPECT_FALSE(table.AnyAssigned(Rows{}));

  // A new spray replaces the old one; the line keeps its place and its name.
  EXPECT_EQ(table.Apply(Rows{0}, "/sprays/team/blue.wad", "blue.wad").changed, Rows{0});
  EXPECT_EQ(LineTexts(table), (Lines{"cstrike -- blue.wad", "Retail One", "valve -- red.bmp"}));
  EXPECT_EQ(table[0].name, "cstrike");
  EXPECT_EQ(table[0].destination, Destination("cstrike"));

  // Clearing a mix of assigned and bare lines leaves them all bare and the others as they were.
  table.Clear(Rows{0, 1});
  EXPECT_EQ(LineTexts(table), (Lines{"cstrike", "Retail One", "valve -- red.bmp"}));
  EXPECT_TRUE(table[0].spray.empty() && table[0].sprayName.empty());
  EXPECT_FALSE(table.AnyAssigned(Rows{0, 1}));
  EXPECT_TRUE(table.AnyAssigned());
  table.Clear(Rows{2});
  EXPECT_FALSE(table.AnyAssigned());

  // Rows past the end are no lines: nothing happens to them, and none counts as assigned.
  EXPECT_TRUE(table.Apply(Rows{3}, "/sprays/red.bmp", "red.bmp").changed.empty());
  table.Clear(Rows{3});
  EXPECT_FALSE(table.AnyAssigned(Rows{3}));
  EXPECT_FALSE(table.AnyAssigned());
}

TEST_F(ModTableAssignments, SpraysOfOneNameLookAlikeButKeepTheirPaths) {
  table.Apply(Rows{0}, "/sprays/a/red.bmp", "red.bmp");
  table.Apply(Rows{2}, "/sprays/b/red.bmp", "red.bmp");
  EXPECT_EQ(table.LineText(0), "cstrike -- red.bmp");
  EXPECT_EQ(table.LineText(2), "valve -- red.bmp");
  EXPECT_EQ(table[0].spray, "/sprays/a/red.bmp");
  EXPECT_EQ(table[2].spray, "/sprays/b/red.bmp");
}

TEST_F(ModTableAssignments, AModsOwnSprayFileIsNotAssignedToIt) {
  // Installing a mod's pldecal.wad over itself would truncate it before it is read. The mod
  // keeps the spray it had; every other selected mod takes it.
  table.Apply(Rows{2}, "/sprays/red.bmp", "red.bmp");
  const ModTable::ApplyResult own = table.Apply(Rows{0, 1, 2}, Destination("valve"), "pldecal.wad");
  EXPECT_EQ(own.changed, (Rows{0, 1}));
  EXPECT_TRUE(own.skippedSameFile);
  EXPECT_EQ(LineTexts(table),
            (Lines{"cstrike -- pldecal.wad", "Retail One -- pldecal.wad", "valve -- red.bmp"}));
  EXPECT_EQ(table[2].spray, "/sprays/red.bmp");

  // A retail mod's stored path counts the same way, and so does the tempdecal.wad beside it.
  for (const char* own : {"/r/one/pldecal.wad", "/r/one/tempdecal.wad"}) {
    const ModTable::ApplyResult retailOwn = table.Apply(Rows{0, 1}, own, "own.wad");
    EXPECT_EQ(retailOwn.changed, Rows{0}) << own;
    EXPECT_TRUE(retailOwn.skippedSameFile) << own;
    EXPECT_EQ(table[1].spray, Destination("valve")) << own;
    EXPECT_EQ(table[0].spray, own);
  }
}

// The same file reached another way: ~/.steam/steam is a link on every Steam install.
TEST_F(ModTableAssignments, AModsOwnSprayFileThroughALinkIsNotAssignedToIt) {
  std::ofstream(halfLife + "/valve/tempdecal.wad") << "the game's spray";
  const std::string linked = halfLife + " link";
  fs::create_directory_symlink(halfLife, linked);
  for (const char* file : {"/valve/pldecal.wad", "/valve/tempdecal.wad"}) {
    if (!fs::exists(halfLife + file)) std::ofstream(halfLife + file) << "spray";
    const ModTable::ApplyResult result = table.Apply(Rows{0, 2}, linked + file, "own.wad");
    EXPECT_EQ(result.changed, Rows{0}) << file;
    EXPECT_TRUE(result.skippedSameFile) << file;
  }
}

TEST_F(ModTableAssignments, RetailModChangesKeepTheOtherLinesAndRescansForgetThem) {
  // What the lines are made of is the table's own, and goes with every change.
  table = ModTable(halfLife, retail);
  table.Rescan();
  ASSERT_EQ(LineTexts(table), (Lines{"cstrike", "Retail One", "valve"}));
  table.Apply(Rows{1, 2}, "/sprays/red.bmp", "red.bmp");
  table.AddRetailMod({"A First", "/r/a/pldecal.wad"});
  EXPECT_EQ(LineTexts(table),
            (Lines{"A First", "cstrike", "Retail One -- red.bmp", "valve -- red.bmp"}));
  EXPECT_EQ(table.RetailMods().size(), 2u);

  // A retail mod in a Half-Life mod's own folder is a line of its own: it neither takes nor
  // gives the Half-Life line's spray.
  table.Apply(Rows{0}, "/sprays/blue.wad", "blue.wad");
  table.AddRetailMod({"valve", Destination("valve")});
  EXPECT_EQ(Describe(table)[4], "valve [retail 2] HL/valve/pldecal.wad");
  EXPECT_EQ(LineTexts(table), (Lines{"A First -- blue.wad", "cstrike", "Retail One -- red.bmp",
                                     "valve -- red.bmp", "valve"}));

  table.RemoveRetailMod(0);
  EXPECT_EQ(LineTexts(table),
            (Lines{"A First -- blue.wad", "cstrike", "valve -- red.bmp", "valve"}));
  table.RemoveRetailMod(5); // no such record: nothing changes
  EXPECT_EQ(table.RetailMods().size(), 2u);

  // A rescan, or another Half-Life folder, starts with nothing assigned.
  table.Rescan();
  EXPECT_FALSE(table.AnyAssigned());
  table.Apply(Rows{0}, "/sprays/blue.wad", "blue.wad");
  table.SetHalfLifeFolder("");
  EXPECT_EQ(table.HalfLifeFolder(), "");
  EXPECT_EQ(LineTexts(table), (Lines{"A First", "valve"}));
}

TEST(SameSprayFile, NamesAreComparedAsBytes) {
  // Paths that name no file: only their bytes can make them one.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"/hl/valve/pldecal.wad", "/hl/valve/pldecal.wad", true},
      // Two folders whose names are not UTF-8 decode alike, yet are different folders.
      {"/hl/mod\xE9/pldecal.wad", "/hl/mod\xE8/pldecal.wad", false},
#ifdef _WIN32
      {"/hl/valve/pldecal.wad", "/HL/Valve/PLDECAL.WAD", true},
#else
      // Letter case tells files apart here.
      {"/hl/valve/pldecal.wad", "/HL/Valve/PLDECAL.WAD", false},
#endif
      {"/hl/valve/pldecal.wad", "/hl/cstrike/pldecal.wad", false},
      {"/hl/valve/pldecal.wad", "/hl/valve/pldecal.wad.bak", false},
      {"", "/hl/valve/pldecal.wad", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModTable::SameSprayFile(c.a, c.b), c.same) << c.a << " | " << c.b;
    EXPECT_EQ(ModTable::SameSprayFile(c.b, c.a), c.same) << c.b << " | " << c.a;
  }
}

} // namespace
