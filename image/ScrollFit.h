// Which scroll bars the preview needs for an image, and where a scroll step takes the offset.
#pragma once

#include <cstdint>

namespace image {

// One bar as the preview sets it up. The range runs over the whole image (0 to extent - 1) and
// the page is the visible extent, so the largest offset is range max - page + 1.
struct ScrollBarFit {
  bool needed = false;
  std::int32_t rangeMin = 0;
  std::int32_t rangeMax = 0;
  std::int32_t page = 0;

  friend bool operator==(const ScrollBarFit&, const ScrollBarFit&) = default;
};

struct ScrollFit {
  std::int32_t drawableWidth = 0;  // the client width less the vertical bar, if shown
  std::int32_t drawableHeight = 0; // the client height less the horizontal bar, if shown
  ScrollBarFit horizontal;
  ScrollBarFit vertical;

  friend bool operator==(const ScrollFit&, const ScrollFit&) = default;
};

// Fits an image into a client area of the given size, taking `barThickness` for each bar
// shown. Width is decided first; a vertical bar can then make the width not fit after all.
ScrollFit FitScrollBars(std::int32_t clientWidth, std::int32_t clientHeight,
                        std::int32_t barThickness, std::int32_t imageWidth,
                        std::int32_t imageHeight);

// The same codes serve both directions: Up/Top also mean left, Down/Bottom right.
enum class ScrollCode {
  LineUp,
  LineDown,
  PageUp,
  PageDown,
  ThumbPosition,
  ThumbTrack,
  Top,
  Bottom,
  EndScroll
};

inline constexpr std::int32_t kScrollLine = 1;
inline constexpr std::int32_t kScrollPage = 20;

// The largest offset in one direction: the image's far edge at the drawable area's far edge,
// or 0 when the image fits.
std::int32_t MaxScrollOffset(std::int32_t imageExtent, std::int32_t drawableExtent);

// The offset after one scroll notification, clamped to 0 .. MaxScrollOffset. `thumbPos` is
// used only by the two thumb codes.
std::int32_t NewScrollOffset(ScrollCode code, std::int32_t current, std::int32_t thumbPos,
                             std::int32_t imageExtent, std::int32_t drawableExtent);

} // namespace image
