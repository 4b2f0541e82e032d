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

std::vector<std::string> EngineGamesOfPrograms(const std::vector<std::string>& programNames) {
  bool halfLife = false;
  bool svenCoop = false;
  for (const std::string& name : programNames) {
    const std::string game = EngineGameOfProgram(name);
    halfLife = halfLife || game == "Half-Life";
    svenCoop = svenCoop || game == "Sven Co-op";
  }
  std::vector<std::string> games;
  if (halfLife) games.emplace_back("Half-Life");
  if (svenCoop) games.emplace_back("Sven Co-op");
  return games;
}

} // namespace platform
