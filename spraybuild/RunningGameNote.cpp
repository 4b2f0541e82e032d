/*
 * Translates one whole sentence per game name and joins them in the order given; a repeated name
 * gives a repeated line.
 */
#include "spraybuild/RunningGameNote.h"

#include "platform/PlayerText.h"

#include <QtGlobal>

namespace spraybuild {

std::string RunningGameLines(const std::vector<std::string>& games) {
  std::string lines;
  // The line end is added outside the translated text, so no translation can lose it and run two
  // sentences together.
  for (const std::string& game : games)
    lines += "\n" + platform::PlayerText("RunningGameNote",
                                         QT_TRANSLATE_NOOP("RunningGameNote",
                                                           "%1 is running: it shows the new "
                                                           "spray after you restart it."),
                                         {game});
  return lines;
}

} // namespace spraybuild
