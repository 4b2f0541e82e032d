#include "platform/RunningGames.h"

#include "platform/AsciiCase.h"

namespace platform {

std::string EngineGameOfProgram(std::string_view programName) {
  if (programName == "hl_linux" || EqualsIgnoringAsciiCase(programName, "hl.exe"))
    return "Half-Life";
  if (programName == "svencoop_linux" || EqualsIgnoringAsciiCase(programName, "svencoop.exe"))
    return "Sven Co-op";
  return {};
}

std::vector<std::string> RunningEngineGames() {
  return RunningEngineGamesIn("/proc");
}

} // namespace platform
