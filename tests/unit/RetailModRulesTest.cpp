// The retail mods' own rules: their pldecal.wad path, the folder shown, the duplicate test and
// the texts the settings file can keep.
#include "mods/RetailModRules.h"

#include <gtest/gtest.h>

namespace {

TEST(RetailModRulesTest, WadPathAndShownFolder) {
  EXPECT_EQ(mods::MakeRetailWadPath("/games/red"), "/games/red/pldecal.wad");
  EXPECT_EQ(mods::MakeRetailWadPath("/"), "/pldecal.wad");
  EXPECT_EQ(mods::MakeRetailWadPath("E:\\"), "E:\\pldecal.wad");
  EXPECT_EQ(mods::RetailModFolder("/games/red/pldecal.wad"), "/games/red");
  EXPECT_EQ(mods::RetailModFolder("/a/pldecal.wad"), "/a");
  EXPECT_EQ(mods::RetailModFolder("/pldecal.wad"), "/");
  EXPECT_EQ(mods::RetailModFolder("E:\\pldecal.wad"), "E:\\");
}

TEST(RetailModRulesTest, DuplicateFolderAndStorableTexts) {
  const mods::RetailMod mods[] = {{"Red", "/m/Red/pldecal.wad"},
                                  {"Blue", "/m/Blue/pldecal.wad"},
                                  {"Red", "/m/Red2/pldecal.wad"}};
  EXPECT_EQ(mods::FindRetailModWithFolder(mods, "/m/Blue"), 1u);
  EXPECT_EQ(mods::FindRetailModWithFolder(mods, "/m/blue"), std::nullopt);
  EXPECT_TRUE(mods::IsStorableRetailText("My Mod (2)"));
  for (const char* bad : {"a,b", "a;b", "say \"hi\"", "two\nlines"})
    EXPECT_FALSE(mods::IsStorableRetailText(bad)) << bad;
}

} // namespace
