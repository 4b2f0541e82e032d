// Why the game would not load a spray file, in the player's language.
#pragma once

#include "wad/GameSpray.h"

#include <string>

namespace image {

// The refusal in the player's language (UTF-8), worded as the English of wad::Describe; empty
// when the game loads the file. Shown after "Not a spray the game loads: " and in the messages
// of a spray that could not be installed.
std::string GameRefusalText(const wad::GameRefusal& refusal);

} // namespace image
