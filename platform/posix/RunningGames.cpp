// This user's processes, read from the process table's folder.
#include "platform/RunningGames.h"

#include "platform/posix/PosixFiles.h"
#include "platform/posix/Workers.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The start of a small file of the table, up to and without the first `end` byte, at most
// `limit` bytes; empty when it cannot be read. The table's files report no size, so they are
// read until that byte shows or they end.
std::string ReadUntil(int table, const std::string& name, char end, std::size_t limit) {
  const int fd = ::openat(table, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {};
  std::string bytes(limit, '\0');
  std::size_t got = 0;
  std::size_t endAt = std::string::npos;
  while (got < limit && endAt == std::string::npos) {
    const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    endAt = bytes.find(end, got);
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(endAt < got ? endAt : got);
  return bytes;
}

// Each process costs the kernel a few microseconds of calls, and a desktop runs hundreds:
// this many threads read them side by side.
constexpr std::size_t kScanThreads = 8;

// The look's threads, kept from the first look on: a run of Create Sprays looks while it waits
// for the disk, and starting them would cost as much as the look.
posix::KeptWorkers& ScanThreads() {
  static posix::KeptWorkers* const kept = new posix::KeptWorkers(kScanThreads);
  return *kept;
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

// What a process's stat line tells: the name the kernel keeps (at most 15 bytes, between the
// first "(" and the last ")", as it may hold either), and whether it is a thread of the kernel
// itself, which runs no program (its flags, the sixth field after the name, hold PF_KTHREAD).
struct ProcessStat {
  std::string name;
  bool kernelThread = false;
};

ProcessStat ParseStat(const std::string& line) {
  ProcessStat stat;
  const std::size_t open = line.find('(');
  const std::size_t close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return stat;
  stat.name = line.substr(open + 1, close - open - 1);
  constexpr unsigned long kKernelThread = 0x00200000; // PF_KTHREAD
  std::size_t at = close + 1;
  for (int field = 0; field < 7 && at < line.size(); ++field) {
    while (at < line.size() && line[at] == ' ')
      ++at;
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (field == 6) {
      unsigned long flags = 0;
      for (std::size_t i = at; i < end && line[i] >= '0' && line[i] <= '9'; ++i)
        flags = flags * 10 + static_cast<unsigned long>(line[i] - '0');
      stat.kernelThread = (flags & kKernelThread) != 0;
    }
    at = end;
  }
  return stat;
}

// The program of one process of the table, by its name or its first argument; empty for
// another user's and for the kernel's own threads.
std::string ProgramOf(int table, const std::string& process, uid_t user) {
  struct stat info {};
  if (::fstatat(table, process.c_str(), &info, 0) != 0 || info.st_uid != user) return {};
  ProcessStat stat = ParseStat(ReadUntil(table, process + "/stat", '\n', 1024));
  if (stat.kernelThread) return {};
  if (!EngineGameOfProgram(stat.name).empty()) return std::move(stat.name);
  // The program's path is its first argument, up to the first zero byte.
  return FileNameOf(ReadUntil(table, process + "/cmdline", '\0', 4096));
}

} // namespace

std::vector<std::string> RunningEngineGamesIn(const std::string& processes) {
  if (processes.empty()) return {};
  // Each process's files are opened relative to the table: with hundreds of processes, the
  // look-ups of the whole path each time would be most of the work.
  const posix::UniqueFd tableFd(::open(processes.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!tableFd.Valid()) return {};
  const int table = tableFd.Get();
  std::vector<std::string> numbers;
  if (DIR* folder = ::fdopendir(::dup(table))) {
    // Zavex itself is no game, and reading its own arguments would wait for its own threads.
    const std::string self = std::to_string(::getpid());
    while (const dirent* entry = ::readdir(folder))
      if (AllDigits(entry->d_name) && entry->d_name != self) numbers.emplace_back(entry->d_name);
    ::closedir(folder);
  }
  const uid_t user = ::getuid();
  std::vector<std::string> programs(numbers.size());
  // A table of a few processes is read on the caller's thread alone.
  posix::KeptWorkers::Lease lease(ScanThreads(), numbers.size() > kScanThreads);
  lease.Get().Run(numbers.size(),
                  [&](std::size_t i) { programs[i] = ProgramOf(table, numbers[i], user); });
  return EngineGamesOfPrograms(programs);
}

std::vector<std::string> RunningEngineGames() {
  return RunningEngineGamesIn("/proc");
}

} // namespace platform
