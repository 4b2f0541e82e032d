// Tests of the command states: which commands each combination of folders, retail mods,
// selections and assignments enables, and the two Locations captions.
#include "app/CommandStates.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

// The rows name only the inputs they are about; every other input keeps its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace app {
// A failed comparison shows every state by name.
void PrintTo(const CommandStates& s, std::ostream* os) {
  *os << "{open=" << s.open << " refresh=" << s.refresh << " changeFolders=" << s.changeFolders
      << " addRetailMod=" << s.addRetailMod << " cancelCreateSprays=" << s.cancelCreateSprays
      << " applyToSelected=" << s.applyToSelected << " clearSelected=" << s.clearSelected
      << " createSprays=" << s.createSprays << " compileToWad=" << s.compileToWad
      << " suggestSize=" << s.suggestSize << " restoreGameSpray=" << s.restoreGameSpray
      << " halfLifeNotInstalled=" << s.halfLifeNotInstalled
      << " removeRetailMod=" << s.removeRetailMod << " zoomIn=" << s.zoomIn
      << " zoomOut=" << s.zoomOut << " zoomChecked=" << s.zoomChecked << " spray caption=\""
      << s.changeSprayFolderText << "\" Half-Life caption=\"" << s.changeHalfLifeFolderText
      << "\"}";
}
} // namespace app

namespace {

using app::CommandInputs;
using app::CommandStates;

const std::string kSetSprayFolder = "Set &Spray Folder...";
const std::string kSetHalfLifeFolder = "Set &Half-Life Folder...";

// The states with only the commands in `enabled` on besides those always there while no run
// goes on, the preview at its real size (where it can only zoom in).
CommandStates Enabled(std::initializer_list<bool CommandStates::*> enabled,
                      std::string sprayCaption = kSetSprayFolder,
                      std::string halfLifeCaption = kSetHalfLifeFolder) {
  CommandStates states;
  states.refresh = states.changeFolders = states.addRetailMod = true;
  states.zoomIn = true;
  states.zoomChecked = 1;
  for (bool CommandStates::*state : enabled)
    states.*state = true;
  states.changeSprayFolderText = std::move(sprayCaption);
  states.changeHalfLifeFolderText = std::move(halfLifeCaption);
  return states;
}

// The same while a run goes on: nothing but `enabled` on.
CommandStates Installing(std::initializer_list<bool CommandStates::*> enabled,
                         std::string sprayCaption = kSetSprayFolder,
                         std::string halfLifeCaption = kSetHalfLifeFolder) {
  CommandStates states = Enabled(enabled, std::move(sprayCaption), std::move(halfLifeCaption));
  states.refresh = states.changeFolders = states.addRetailMod = false;
  for (bool CommandStates::*state : enabled)
    states.*state = true;
  return states;
}

using S = CommandStates;

struct Row {
  const char* name;
  CommandInputs inputs;
  CommandStates expected;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

class ComputeTest : public ::testing::TestWithParam<Row> {};

TEST_P(ComputeTest, EveryStateAndCaption) {
  EXPECT_EQ(app::Compute(GetParam().inputs), GetParam().expected);
}

// The defaults of CommandInputs are a first run: no folders, nothing selected or assigned.
INSTANTIATE_TEST_SUITE_P(
    Table, ComputeTest,
    ::testing::Values(
        Row{"FirstRun", {}, Enabled({})},
        Row{"SprayFolderSet",
            {.sprayFolder = "/home/p/My Sprays"},
            Enabled({&S::open}, "Change &Spray Folder:  \"/home/p/My Sprays\"")},
        Row{"HalfLifeFolderSet",
            {.halfLifeFolder = "/games/Half-Life"},
            Enabled({&S::halfLifeNotInstalled}, kSetSprayFolder,
                    "Change &Half-Life Folder:  \"/games/Half-Life\"")},
        // An ampersand in a folder is doubled, or the menu would take it for an access key.
        Row{"AmpersandsInTheFolders",
            {.sprayFolder = "/home/p/R&D", .halfLifeFolder = "/games/&&Valve&"},
            Enabled({&S::open, &S::halfLifeNotInstalled}, "Change &Spray Folder:  \"/home/p/R&&D\"",
                    "Change &Half-Life Folder:  \"/games/&&&&Valve&&\"")},
        Row{"RetailModsStored", {.hasRetailMods = true}, Enabled({&S::removeRetailMod})},
        // A valid spray can be compiled with no mod selected, but applied to none.
        Row{"ValidSprayWithoutAMod",
            {.spraySelected = true, .sprayValid = true},
            Enabled({&S::compileToWad})},
        Row{"ValidSprayAndMods",
            {.spraySelected = true, .sprayValid = true, .modsSelected = 2},
            Enabled({&S::applyToSelected, &S::compileToWad, &S::restoreGameSpray})},
        Row{"InvalidSprayAndAMod",
            {.spraySelected = true, .sprayValid = false, .modsSelected = 1},
            Enabled({&S::restoreGameSpray})},
        // The selection was taken off the spray line: Apply has nothing to apply.
        Row{"ValidSprayNoLongerSelected",
            {.spraySelected = false, .sprayValid = true, .modsSelected = 1},
            Enabled({&S::compileToWad, &S::restoreGameSpray})},
        Row{"BitmapOfTheWrongSize",
            {.spraySelected = true, .sprayValid = false, .sizeValid = false},
            Enabled({&S::suggestSize})},
        // A bitmap of the right size but the wrong depth has no size to suggest.
        Row{"BitmapOfTheWrongDepth",
            {.spraySelected = true, .sprayValid = false, .sizeValid = true},
            Enabled({})},
        Row{"ValidSprayNeverHasASizeToSuggest",
            {.spraySelected = true, .sprayValid = true, .sizeValid = false},
            Enabled({&S::compileToWad})},
        Row{"SelectedModsWithASpray",
            {.modsSelected = 3, .selectedAssigned = true, .anyAssigned = true},
            Enabled({&S::clearSelected, &S::createSprays, &S::restoreGameSpray})},
        // Create Sprays installs every mod, selected or not; Clear only the selected ones.
        Row{"AssignedModsNotSelected", {.anyAssigned = true}, Enabled({&S::createSprays})},
        Row{"SelectedModsWithoutASpray",
            {.modsSelected = 2, .selectedAssigned = false, .anyAssigned = true},
            Enabled({&S::createSprays, &S::restoreGameSpray})},
        Row{"AssignedButNoModSelected",
            {.modsSelected = 0, .selectedAssigned = true, .anyAssigned = true},
            Enabled({&S::createSprays})},
        Row{"Everything",
            {.sprayFolder = "/s",
             .halfLifeFolder = "/h",
             .hasRetailMods = true,
             .spraySelected = true,
             .sprayValid = true,
             .sizeValid = true,
             .modsSelected = 1,
             .selectedAssigned = true,
             .anyAssigned = true},
            Enabled({&S::open, &S::applyToSelected, &S::clearSelected, &S::createSprays,
                     &S::compileToWad, &S::restoreGameSpray, &S::halfLifeNotInstalled,
                     &S::removeRetailMod},
                    "Change &Spray Folder:  \"/s\"", "Change &Half-Life Folder:  \"/h\"")},
        // While sprays are installed only looking, zooming and Cancel remain.
        Row{"EverythingWhileInstalling",
            {.sprayFolder = "/s",
             .halfLifeFolder = "/h",
             .hasRetailMods = true,
             .spraySelected = true,
             .sprayValid = true,
             .sizeValid = false,
             .modsSelected = 1,
             .selectedAssigned = true,
             .anyAssigned = true,
             .installing = true},
            Installing({&S::open, &S::cancelCreateSprays}, "Change &Spray Folder:  \"/s\"",
                       "Change &Half-Life Folder:  \"/h\"")},
        Row{"AWrongSizeWhileInstalling",
            {.spraySelected = true, .sizeValid = false, .zoom = 2, .installing = true},
            [] {
              CommandStates states = Installing({&S::suggestSize, &S::cancelCreateSprays});
              states.zoomOut = true;
              states.zoomChecked = 2;
              return states;
            }()}),
    [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(ComputeZoom, InAndOutStopAtTheEndsAndTheLevelIsChecked) {
  const struct {
    int zoom;
    bool in;
    bool out;
  } cases[] = {{1, true, false}, {2, true, true}, {3, true, true}, {4, false, true}};
  for (const auto& c : cases) {
    const CommandStates states = app::Compute({.zoom = c.zoom, .maxZoom = 4});
    EXPECT_EQ(states.zoomIn, c.in) << c.zoom;
    EXPECT_EQ(states.zoomOut, c.out) << c.zoom;
    EXPECT_EQ(states.zoomChecked, c.zoom);
  }
}

TEST(MenuText, DoublesEveryAmpersandAndNothingElse) {
  EXPECT_EQ(app::MenuText(""), "");
  EXPECT_EQ(app::MenuText("/plain/path"), "/plain/path");
  EXPECT_EQ(app::MenuText("&a&&b&"), "&&a&&&&b&&");
}

} // namespace
