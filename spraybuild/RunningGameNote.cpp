#include "spraybuild/RunningGameNote.h"

namespace spraybuild {

std::string RunningGameLines(const std::vector<std::string>& games) {
  std::string lines;
  for (const std::string& game : games)
    lines += "\n" + game + " is running: it shows the new spray after you restart it.";
  return lines;
}

} // namespace spraybuild
