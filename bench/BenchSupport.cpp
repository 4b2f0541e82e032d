// Fixture folders, bare host calls and paired timing for the benchmarks.
#include "bench/BenchSupport.h"

#include "mods/ModTypes.h"
#include "platform/Paths.h"
#include "settings/RetailModCodec.h"
#include "settings/SettingsFile.h"
#include "tests/support/BmpWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace bench {

std::string OwnFolder() {
  return platform::GetProgramFolder();
}

void WriteNamedFiles(const std::string& folder, int count, const std::string& extension,
                     std::uint32_t seed) {
  static const char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-";
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(4, 16);
  std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof kLetters) - 2);
  std::set<std::string> taken;
  fs::create_directories(folder);
  while (static_cast<int>(taken.size()) < count) {
    std::string stem;
    const int n = length(random);
    for (int i = 0; i < n; ++i)
      stem += kLetters[letter(random)];
    // A name must not start or end with a blank: the file systems players use keep them, but
    // they make fixture names needlessly odd.
    if (stem.front() == ' ' || stem.back() == ' ') continue;
    if (!taken.insert(stem).second) continue;
    std::ofstream(fs::path(folder) / (stem + "." + extension));
  }
}

void WriteHalfLifeFolder(const std::string& folder, int modCount, int otherCount) {
  fs::create_directories(folder);
  for (int i = 0; i < modCount; ++i)
    fs::create_directories(fs::path(folder) / ("mod" + std::to_string(i)) / "cl_dlls");
  for (int i = 0; i < otherCount; ++i) {
    const fs::path other = fs::path(folder) / ("Other" + std::to_string(i));
    fs::create_directories(other);
    if (i % 2 == 0) std::ofstream(other / "cl_dlls");
  }
  for (const char* file : {"hl.exe", "hl.dll", "readme.txt", "opengl32.dll", "hw.dll"})
    std::ofstream(fs::path(folder) / file);
}

void WriteSettings(const std::string& programFolder, const std::string& sprayFolder,
                   const std::string& halfLifeFolder, int retailMods,
                   const std::string& retailRoot) {
  std::vector<mods::RetailMod> mods;
  for (int i = 0; i < retailMods; ++i) {
    const std::string name = "Retail Mod " + std::to_string(i);
    mods.push_back({name, retailRoot + "/" + name + "/pldecal.wad"});
  }
  CSettingsFile file;
  file.SetFileName(programFolder + "Zavex.ini");
  file.SetValue("SprayFolder", "\"" + sprayFolder + "\"", true);
  file.SetValue("HalfLifeFolder", "\"" + halfLifeFolder + "\"", true);
  file.SetValue("RetailModCount", std::to_string(retailMods), true);
  file.SetValue("RetailMods", "\"" + settings::EncodeRetailMods(mods) + "\"", true);
  if (file.Save() != 0) throw std::runtime_error("cannot write " + programFolder + "Zavex.ini");
}

void WriteSprayBitmap(const std::string& path) {
  testsupport::BmpSpec spec;
  spec.width = 112;
  spec.height = 96;
  spec.bits = 8;
  testsupport::WriteBmp(path, spec);
}

void CopyBare(const std::string& from, const std::string& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

ChildRun RunBare(const std::vector<std::string>& argv, bool captureOutput) {
  ChildRun run;
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int fds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (captureOutput) {
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  }

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (captureOutput) ::close(fds[1]);
  if (error != 0) {
    if (captureOutput) ::close(fds[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  }
  if (captureOutput) {
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  const double upper = *middle;
  const double lower = *std::max_element(values.begin(), middle);
  return (lower + upper) / 2;
}

void CPairedTimes::Add(double zavexSeconds, double floorSeconds) {
  m_zavex.push_back(zavexSeconds);
  m_floor.push_back(floorSeconds);
}

void CPairedTimes::Report(benchmark::State& state) const {
  // Medians: a single stall of the machine (a page-cache flush, another process) should not
  // decide whether a goal holds.
  const double z = Median(m_zavex);
  const double f = Median(m_floor);
  state.counters[kZavexSeconds] = z;
  state.counters[kFloorSeconds] = f;
  state.counters[kRatio] = f > 0 ? z / f : 0;
}

} // namespace bench
