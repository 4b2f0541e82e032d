// The games of the Half-Life engine that run for this user now: a game reads its spray when it
// starts, so a new one shows only after a restart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The game a program of this name is, as players know it: "Half-Life" for hl_linux and hl.exe,
// "Sven Co-op" for svencoop_linux and svencoop.exe (the Windows programs run under Proton).
// The Windows names in any letter case, as Windows does not tell them apart. Empty for any other.
std::string EngineGameOfProgram(std::string_view programName);

// The games among these program names, each once, Half-Life before Sven Co-op.
std::vector<std::string> EngineGamesOfPrograms(const std::vector<std::string>& programNames);

// The games whose programs run for this user, each once, Half-Life before Sven Co-op. On POSIX
// a process counts by its name or by the file name of the program it runs (its first argument,
// the last part after a / or a \), so a Windows program under Proton is known by its .exe
// name; on Windows by the program file of each process of this user's session.
std::vector<std::string> RunningEngineGames();

// The same, read from `processes`, a folder laid out as the POSIX process table (/proc on
// Linux): one folder per process, named by its number, owned by its user, holding the files
// stat and cmdline. The kernel's own threads and Zavex itself are passed over. The tests give
// their own; an empty name reads no process at all. Windows
// keeps its process table in no folder: there an empty name reads none, any other the host's.
std::vector<std::string> RunningEngineGamesIn(const std::string& processes);

} // namespace platform
