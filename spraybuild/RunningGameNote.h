// What the player is told after Create Sprays about a game that is still running: it read its
// spray when it started and shows the new one only once it starts again.
#pragma once

#include <string>
#include <vector>

namespace spraybuild {

// One line per game of `games` (names as platform::RunningEngineGames gives them), each
// beginning with a line end, to follow the success message: "Half-Life is running: it shows the
// new spray after you restart it." Empty when no game runs.
std::string RunningGameLines(const std::vector<std::string>& games);

} // namespace spraybuild
