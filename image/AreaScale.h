// Resamples premultiplied pictures: area averaging to reduce, linear interpolation to enlarge.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

namespace image {

// A width x height picture showing the part `from` of `picture` (in its pixel coordinates,
// fractions allowed). Where the output shrinks an axis, each output pixel is the average of the
// source area it covers, weighted by how much of each source pixel falls inside; where it
// enlarges, it is interpolated linearly between the nearest source pixels. `from` may reach
// past the picture: the part outside counts as transparent, so a pixel half over the edge
// comes out half transparent. `extent` is how much of `picture` holds content, from the top
// left (the whole picture when empty); a pixel that lies only partly within it counts for
// that part. `picture` is premultiplied ARGB32, and so is the result; blending in
// premultiplied form keeps the colour of transparent pixels from bleeding into their
// neighbours.
QImage Resample(const QImage& picture, QRectF from, int width, int height, QSizeF extent = {});

// `picture` at half its size, each pixel the average of a 2 x 2 block. An odd last column or
// row gives a pixel of its own that averages what the block holds; the result's content then
// covers (width / 2.0) x (height / 2.0) of its pixels, the extent to give Resample.
QImage Halve(const QImage& picture);

} // namespace image
