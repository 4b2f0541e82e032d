// This user's processes, read from the process table's folder.
#include "platform/RunningGames.h"

#include <cstdio>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// At most `limit` bytes of a small file; empty when it cannot be read. The process table's
// files report no size, so they are read as far as they go.
std::string ReadSmallFile(const std::string& path, std::size_t limit) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  std::string bytes(limit, '\0');
  const std::size_t got = std::fread(bytes.data(), 1, limit, file);
  std::fclose(file);
  bytes.resize(got);
  return bytes;
}

bool AllDigits(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name)
    if (*name < '0' || *name > '9') return false;
  return true;
}

// The last part of a program's path, split at either separator: a Windows program under Proton
// names itself with backslashes.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<std::string> RunningEngineGamesIn(const std::string& processes) {
  if (processes.empty()) return {};
  DIR* folder = opendir(processes.c_str());
  if (!folder) return {};
  const uid_t user = getuid();
  std::vector<std::string> programs;
  while (const dirent* entry = readdir(folder)) {
    if (!AllDigits(entry->d_name)) continue;
    const std::string process = processes + "/" + entry->d_name;
    struct stat info {};
    if (stat(process.c_str(), &info) != 0 || info.st_uid != user) continue;
    // The name the kernel keeps is at most 15 bytes, ending in a line end.
    std::string name = ReadSmallFile(process + "/comm", 64);
    if (!name.empty() && name.back() == '\n') name.pop_back();
    if (!EngineGameOfProgram(name).empty()) {
      programs.push_back(std::move(name));
      continue;
    }
    const std::string arguments = ReadSmallFile(process + "/cmdline", 4096);
    programs.push_back(FileNameOf(arguments.substr(0, arguments.find('\0'))));
  }
  closedir(folder);
  return EngineGamesOfPrograms(programs);
}

std::vector<std::string> RunningEngineGames() {
  return RunningEngineGamesIn("/proc");
}

} // namespace platform
