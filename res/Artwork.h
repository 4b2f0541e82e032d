// Artwork: the program icon and the pictures of the main window and the About box.
#pragma once

#include "image/SprayRules.h"

#include <QIcon>
#include <QPixmap>
#include <vector>

namespace res {

// The side of a status icon picture, in pixels.
inline constexpr int kStatusIconSize = 15;

// The four images of the program icon, a spray can: 16x16 and 32x32 in 16 colours, then 32x32 and
// 48x48 in 256 colours.
std::vector<QPixmap> ProgramIconImages();

// The program icon as the window's icon. A QIcon keeps one image per size, so at 32x32 it holds the
// 256-colour image.
QIcon ProgramIcon();

// The 16x16 open folder of the Open button, on a transparent background.
QPixmap OpenFolderPicture();

// The 116x44 "ZAVEX" logo of the About box, in colours on black.
QPixmap LogoPicture();

// The 15x15 status icon of a spray rule, black on red.
QPixmap StatusIconPicture(image::SprayRule rule);
// The mark of a colour picture the game draws in one colour: a painter's palette, black on red.
QPixmap PaletteWarningPicture();

} // namespace res
