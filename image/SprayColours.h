// How the game draws a spray's palette: in its colours with index 255 see-through, or in one
// colour with each pixel's index as its opacity.
#pragma once

#include <QList>
#include <QRgb>
#include <QString>

namespace image {

// Whether the game draws a spray of this 256-entry palette in one colour: its entry 255 is not
// pure blue (0, 0, 255), or its WAD lump has the one-colour type (`oneColourLump`), which the
// engines that decide by the type alone draw so.
bool DrawnInOneColour(const QList<QRgb>& palette, bool oneColourLump);

// The colour table the preview draws a 256-entry palette with, as the game draws it: a colour
// spray's palette opaque but for entry 255, which is see-through; a one-colour spray's entry i
// the colour of entry 255 at opacity i (of 255).
QList<QRgb> GameDrawnColours(const QList<QRgb>& palette, bool oneColour);

// Whether a palette the game draws in one colour looks like a colour picture's rather than a
// ramp of that colour: some entry i lies more than a few levels from entry 255's colour times
// i / 255 in a channel. Such a bitmap was made for its colours, which the game will not show.
bool LooksLikeColourPicture(const QList<QRgb>& palette);

// The info line's tooltip sentence for a one-colour spray, and the warning of the status mark
// for a bitmap that looks like a colour picture, in the player's language.
QString OneColourTooltip();
QString ColourPictureWarning();

} // namespace image
