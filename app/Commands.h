// The main window's commands: each one's object name, caption and shortcut, in one place.
#pragma once

namespace app {

struct Command {
  const char* name;     // the object name of its menu entry or button
  const char* caption;  // as first shown; some captions then follow the state
  const char* shortcut; // a key sequence in Qt's portable text form, or empty
};

// File menu
inline constexpr Command kImportPicture{"importPicture", "&Import Picture...", "Ctrl+I"};
inline constexpr Command kPastePicture{"pastePicture", "&Paste Picture", "Ctrl+V"};
inline constexpr Command kCompileToWad{"compileToWad", "&Compile To Wad...", ""};
inline constexpr Command kSuggestSize{"suggestSize", "&Suggest Size...", ""};
inline constexpr Command kRestoreGameSpray{"restoreGameSpray", "&Restore Game Spray", ""};
inline constexpr Command kExit{"exit", "E&xit", ""};
// Locations menu
inline constexpr Command kChangeSprayFolder{"changeSprayFolder", "Change &Spray Folder: ", ""};
inline constexpr Command kChangeHalfLifeFolder{"changeHalfLifeFolder",
                                               "Change &Half-Life Folder: ", ""};
inline constexpr Command kHalfLifeNotInstalled{"halfLifeNotInstalled",
                                               "Half-Life Is Not &Installed", ""};
inline constexpr Command kAddRetailMod{"addRetailMod", "&Add Retail Mod...", ""};
inline constexpr Command kRemoveRetailMod{"removeRetailMod", "&Remove Retail Mod...", ""};
// View menu
inline constexpr Command kZoom1{"zoom1", "&Actual Size", "Ctrl+1"};
inline constexpr Command kZoom2{"zoom2", "&2x", "Ctrl+2"};
inline constexpr Command kZoom3{"zoom3", "&3x", "Ctrl+3"};
inline constexpr Command kZoom4{"zoom4", "&4x", "Ctrl+4"};
inline constexpr Command kZoomIn{"zoomIn", "Zoom &In", "Ctrl++"};
inline constexpr Command kZoomOut{"zoomOut", "Zoom &Out", "Ctrl+-"};
inline constexpr Command kWallCheckerboard{"wallCheckerboard", "On the &Checkerboard", ""};
inline constexpr Command kWallDark{"wallDark", "On a &Dark Wall", ""};
inline constexpr Command kWallLight{"wallLight", "On a &Light Wall", ""};
// Help menu
inline constexpr Command kHelpContents{"helpContents", "&Contents...", "F1"};
inline constexpr Command kAbout{"about", "&About ZAVEX...", ""};
// Buttons
inline constexpr Command kOpen{"open", "", "Alt+O"};
inline constexpr Command kRefresh{"refresh", "&Refresh", ""};
inline constexpr Command kApplyToSelected{"applyToSelected", "&Apply to Selected", ""};
inline constexpr Command kClearSelected{"clearSelected", "&Clear Selected", ""};
inline constexpr Command kCreateSprays{"createSprays", "Create &Sprays", ""};

} // namespace app
