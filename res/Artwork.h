// Artwork: the program icon and the pictures of the main window and the About box.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <vector>

namespace res {

// The side of a status icon picture, in pixels.
inline constexpr int kStatusIconSize = 15;

// The four images of icon 133, a spray can: 16x16 and 32x32 in 16 colours, then 32x32 and 48x48
// in 256 colours.
std::vector<QPixmap> ProgramIconImages();

// Icon 133 as the window's icon. A QIcon keeps one image per size, so at 32x32 it holds the
// 256-colour image.
QIcon ProgramIcon();

// Bitmap 140: the 16x16 open folder of the Open button, on a transparent background.
QPixmap OpenFolderPicture();

// Bitmap 143: the 116x44 "ZAVEX" logo of the About box, in colours on black.
QPixmap LogoPicture();

// Bitmaps 157 to 160 (IDB_HEIGHT_ICON, IDB_AREA_ICON, IDB_WIDTH_ICON and IDB_BITS_ICON of
// res/Resource.h): the 15x15 status icons, black on red. Any other number gives a null pixmap.
QPixmap StatusIconPicture(int bitmapId);

} // namespace res
