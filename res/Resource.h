// Identifiers of the program's dialogs, controls, commands, pictures and strings.
#pragma once

namespace res {

// Dialogs
inline constexpr int IDD_ABOUTBOX = 100;
// 101 belongs to IDS_ABOUTBOX below: dialogs, strings, menu, icon and pictures take distinct
// numbers from one range.
inline constexpr int IDD_ZAVEX_DIALOG = 102;
inline constexpr int IDD_ADD_RETAIL_MOD = 148;
inline constexpr int IDD_REMOVE_RETAIL_MOD = 150;

// Strings, menu, icon and pictures
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDR_MENU = 130;
inline constexpr int IDR_MAINFRAME = 133;
inline constexpr int IDB_OPEN_FOLDER = 140;
inline constexpr int IDB_LOGO = 143;
// The pictures run height, area, width, bits, but their controls run height, width, area, bits.
// Adding 882 to a picture's number therefore gives the right control for height (157 to 1039) and
// bits (160 to 1042) but swaps area and width, so pair them by name.
inline constexpr int IDB_HEIGHT_ICON = 157;
inline constexpr int IDB_AREA_ICON = 158;
inline constexpr int IDB_WIDTH_ICON = 159;
inline constexpr int IDB_BITS_ICON = 160;

// Main window controls
inline constexpr int IDC_OPEN = 1000;
// Control numbers are unique across all the dialogs here, and the groups interleave: the About
// box's 1023 and 1029 lie between this window's 1022 and 1039. Check every group before taking a
// free number.
inline constexpr int IDC_SPRAY_LIST = 1002;
inline constexpr int IDC_REFRESH = 1003;
inline constexpr int IDC_MOD_LIST = 1004;
inline constexpr int IDC_APPLY_TO_SELECTED = 1005;
inline constexpr int IDC_CLEAR_SELECTED = 1006;
inline constexpr int IDC_CREATE_SPRAYS = 1007;
inline constexpr int IDC_PROGRESS = 1009;
inline constexpr int IDC_FOLDER_LINE = 1011;
inline constexpr int IDC_PREVIEW = 1012;
inline constexpr int IDC_SUBFOLDER = 1016;
inline constexpr int IDC_INFO_LINE = 1022;
inline constexpr int IDC_HEIGHT_ICON = 1039;
inline constexpr int IDC_WIDTH_ICON = 1040;
inline constexpr int IDC_AREA_ICON = 1041;
inline constexpr int IDC_BITS_ICON = 1042;

// About box controls
inline constexpr int IDC_LOGO = 1023;
inline constexpr int IDC_VERSION = 1029;

// Retail mod dialog controls
inline constexpr int IDC_PATH_LINE = 1031;
inline constexpr int IDC_NAME_BOX = 1032;
inline constexpr int IDC_BROWSE = 1033;
inline constexpr int IDC_CANCEL = 1034;
inline constexpr int IDC_ADD = 1035;
inline constexpr int IDC_RETAIL_MOD_BOX = 1036;
inline constexpr int IDC_REMOVE = 1037;

// Commands
inline constexpr int IDM_ABOUTBOX = 16;
// From here on the command numbers exceed 32767. Held in a signed 16-bit variable, 32775 would
// turn into -32761 and match no case.
inline constexpr int ID_CHANGE_HALF_LIFE_FOLDER = 32775;
inline constexpr int ID_CHANGE_SPRAY_FOLDER = 32776;
inline constexpr int ID_EXIT = 32777;
inline constexpr int ID_HELP_CONTENTS = 32778;
inline constexpr int ID_ABOUT = 32779;
inline constexpr int ID_ADD_RETAIL_MOD = 32780;
inline constexpr int ID_REMOVE_RETAIL_MOD = 32781;
inline constexpr int ID_HALF_LIFE_NOT_INSTALLED = 32782;
inline constexpr int ID_COMPILE_TO_WAD = 32785;
inline constexpr int ID_SUGGEST_SIZE = 32786;
// A command separate from ID_HELP_CONTENTS, so a handler for one does not receive the other.
inline constexpr int ID_HELP = 57670; // F1

// The one string resource.
inline constexpr const char* kAboutMenuText = "&About Zavex...";

} // namespace res
