// Tells a picture file that stops early from a whole one, for the formats whose readers take a
// cut-off file as good: they hand back a picture whose missing part is flat grey or black.
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace image {

// Whether the picture read from `device` (from its start) holds all of the data its first
// frame needs. `format` is the reader's name for it ("jpeg", "gif", "bmp"); any other format
// counts as whole here, its reader refusing a cut-off file on its own. Reads from the device's
// current position, in pieces: a large file is never held whole.
bool PictureReachesItsEnd(QIODevice& device, const QByteArray& format);

} // namespace image
