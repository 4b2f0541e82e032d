// What the see-through parts of a spray are shown on: the light checkerboard, or a dark or a
// light wall, so that a fringe the game would show on a wall shows before the spray is saved.
#pragma once

#include <QColor>

#include <optional>
#include <string_view>

namespace image {

enum class Wall { Checkerboard, Dark, Light };

// The wall's colour at (x, y) of a surface, the checkerboard in squares of `square` pixels.
inline QColor WallColour(Wall wall, int x, int y, int square) {
  switch (wall) {
  case Wall::Dark: return {0x2A, 0x2B, 0x2E};
  case Wall::Light: return {0xE8, 0xE4, 0xDC};
  case Wall::Checkerboard: break;
  }
  return ((x / square + y / square) % 2) ? QColor(0xD8, 0xD8, 0xD8) : QColor(0xF4, 0xF4, 0xF4);
}

// The names Zavex.ini keeps the choice under.
inline std::string_view WallName(Wall wall) {
  switch (wall) {
  case Wall::Dark: return "dark";
  case Wall::Light: return "light";
  case Wall::Checkerboard: break;
  }
  return "checkerboard";
}

inline std::optional<Wall> WallNamed(std::string_view name) {
  for (const Wall wall : {Wall::Checkerboard, Wall::Dark, Wall::Light})
    if (WallName(wall) == name) return wall;
  return std::nullopt;
}

} // namespace image
