#include "image/ScrollFit.h"

#include <algorithm>

namespace image {

namespace {
ScrollBarFit Bar(std::int32_t imageExtent, std::int32_t drawableExtent) {
  return {.needed = true, .rangeMin = 0, .rangeMax = imageExtent - 1, .page = drawableExtent};
}
} // namespace

ScrollFit FitScrollBars(std::int32_t clientWidth, std::int32_t clientHeight,
                        std::int32_t barThickness, std::int32_t imageWidth,
                        std::int32_t imageHeight) {
  ScrollFit fit;
  fit.drawableWidth = clientWidth;
  fit.drawableHeight = clientHeight;
  bool horizontal = false;
  bool vertical = false;

  const bool widthFits = imageWidth <= fit.drawableWidth;
  if (!widthFits) {
    horizontal = true;
    fit.drawableHeight -= barThickness;
  }
  // Tested against the height left over by the horizontal bar.
  if (imageHeight > fit.drawableHeight) {
    vertical = true;
    fit.drawableWidth -= barThickness;
    // The vertical bar took width the image needed: it gets a horizontal bar after all.
    if (widthFits && imageWidth > fit.drawableWidth) {
      horizontal = true;
      fit.drawableHeight -= barThickness;
    }
  }
  if (horizontal) fit.horizontal = Bar(imageWidth, fit.drawableWidth);
  if (vertical) fit.vertical = Bar(imageHeight, fit.drawableHeight);
  return fit;
}

std::int32_t MaxScrollOffset(std::int32_t imageExtent, std::int32_t drawableExtent) {
  return std::max(0, imageExtent - drawableExtent);
}

std::int32_t NewScrollOffset(ScrollCode code, std::int32_t current, std::int32_t thumbPos,
                             std::int32_t imageExtent, std::int32_t drawableExtent) {
  const std::int32_t largest = MaxScrollOffset(imageExtent, drawableExtent);
  // 64 bits, so that a step from a far-out offset cannot wrap.
  std::int64_t offset = current;
  switch (code) {
  case ScrollCode::LineUp: offset -= kScrollLine; break;
  case ScrollCode::LineDown: offset += kScrollLine; break;
  case ScrollCode::PageUp: offset -= kScrollPage; break;
  case ScrollCode::PageDown: offset += kScrollPage; break;
  case ScrollCode::ThumbPosition:
  case ScrollCode::ThumbTrack: offset = thumbPos; break;
  case ScrollCode::Top: offset = 0; break;
  case ScrollCode::Bottom: offset = largest; break;
  case ScrollCode::EndScroll: break;
  }
  // The upper bound is never below 0: an image that fits stays at the top-left instead of
  // being pushed right or down by a step in a direction that has no bar.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(offset, 0, largest));
}

} // namespace image
