// The main window's commands: each one's object name, caption and shortcut, in one place.
#pragma once

#include <QtGlobal>

namespace app {

struct Command {
  const char* name;     // the object name of its menu entry or button
  const char* caption;  // as first shown, in English (translated where it is shown, in the
                        // context "Commands"); some captions then follow the state
  const char* shortcut; // a key sequence in Qt's portable text form, or empty
};

// File menu
inline constexpr Command kImportPicture{
    "importPicture", QT_TRANSLATE_NOOP("Commands", "&Import Picture..."), "Ctrl+I"};
inline constexpr Command kPastePicture{"pastePicture",
                                       QT_TRANSLATE_NOOP("Commands", "&Paste Picture"), "Ctrl+V"};
inline constexpr Command kCompileToWad{"compileToWad",
                                       QT_TRANSLATE_NOOP("Commands", "&Compile To Wad..."), ""};
inline constexpr Command kSuggestSize{"suggestSize",
                                      QT_TRANSLATE_NOOP("Commands", "&Suggest Size..."), ""};
inline constexpr Command kRestoreGameSpray{
    "restoreGameSpray", QT_TRANSLATE_NOOP("Commands", "&Restore Game Spray"), ""};
inline constexpr Command kExit{"exit", QT_TRANSLATE_NOOP("Commands", "E&xit"), "Ctrl+Q"};
// Locations menu
inline constexpr Command kChangeSprayFolder{
    "changeSprayFolder", QT_TRANSLATE_NOOP("Commands", "Change &Spray Folder: "), ""};
inline constexpr Command kChangeHalfLifeFolder{
    "changeHalfLifeFolder", QT_TRANSLATE_NOOP("Commands", "Change &Half-Life Folder: "), ""};
inline constexpr Command kHalfLifeNotInstalled{
    "halfLifeNotInstalled", QT_TRANSLATE_NOOP("Commands", "Half-Life Is Not &Installed"), ""};
inline constexpr Command kAddRetailMod{"addRetailMod",
                                       QT_TRANSLATE_NOOP("Commands", "&Add Retail Mod..."), ""};
inline constexpr Command kRemoveRetailMod{
    "removeRetailMod", QT_TRANSLATE_NOOP("Commands", "&Remove Retail Mod..."), ""};
// View menu
inline constexpr Command kZoom1{"zoom1", QT_TRANSLATE_NOOP("Commands", "&Actual Size"), "Ctrl+1"};
inline constexpr Command kZoom2{"zoom2", QT_TRANSLATE_NOOP("Commands", "&2x"), "Ctrl+2"};
inline constexpr Command kZoom3{"zoom3", QT_TRANSLATE_NOOP("Commands", "&3x"), "Ctrl+3"};
inline constexpr Command kZoom4{"zoom4", QT_TRANSLATE_NOOP("Commands", "&4x"), "Ctrl+4"};
inline constexpr Command kZoomIn{"zoomIn", QT_TRANSLATE_NOOP("Commands", "Zoom &In"), "Ctrl++"};
inline constexpr Command kZoomOut{"zoomOut", QT_TRANSLATE_NOOP("Commands", "Zoom &Out"), "Ctrl+-"};
inline constexpr Command kWallCheckerboard{
    "wallCheckerboard", QT_TRANSLATE_NOOP("Commands", "On the &Checkerboard"), ""};
inline constexpr Command kWallDark{"wallDark", QT_TRANSLATE_NOOP("Commands", "On a &Dark Wall"),
                                   ""};
inline constexpr Command kWallLight{"wallLight", QT_TRANSLATE_NOOP("Commands", "On a &Light Wall"),
                                    ""};
// Help menu
inline constexpr Command kHelpContents{"helpContents",
                                       QT_TRANSLATE_NOOP("Commands", "&Contents..."), "F1"};
inline constexpr Command kAbout{"about", QT_TRANSLATE_NOOP("Commands", "&About ZAVEX..."), ""};
// Buttons
inline constexpr Command kOpen{"open", "", "Alt+O"};
inline constexpr Command kRefresh{"refresh", QT_TRANSLATE_NOOP("Commands", "&Refresh"), ""};
inline constexpr Command kApplyToSelected{"applyToSelected",
                                          QT_TRANSLATE_NOOP("Commands", "&Apply to Selected"), ""};
inline constexpr Command kClearSelected{"clearSelected",
                                        QT_TRANSLATE_NOOP("Commands", "&Clear Selected"), ""};
inline constexpr Command kCreateSprays{"createSprays",
                                       QT_TRANSLATE_NOOP("Commands", "Create &Sprays"), ""};
// In Create Sprays' place while it runs.
inline constexpr Command kCancelCreateSprays{"cancelCreateSprays",
                                             QT_TRANSLATE_NOOP("Commands", "Cancel"), ""};

} // namespace app
