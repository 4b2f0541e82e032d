// The processes of this user's session, from the system's snapshot of them.
#include "platform/RunningGames.h"

#include "platform/windows/WinText.h"

#include <tlhelp32.h>

namespace platform {

using namespace windows;

std::vector<std::string> RunningEngineGames() {
  DWORD session = 0;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) return {};
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return {};
  std::vector<std::string> programs;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    // Another session is another user's: that game reads its own spray files.
    DWORD processSession = 0;
    if (!ProcessIdToSessionId(entry.th32ProcessID, &processSession) || processSession != session)
      continue;
    programs.push_back(Narrow(entry.szExeFile));
  }
  CloseHandle(snapshot);
  return EngineGamesOfPrograms(programs);
}

std::vector<std::string> RunningEngineGamesIn(const std::string& processes) {
  if (processes.empty()) return {};
  return RunningEngineGames();
}

} // namespace platform
