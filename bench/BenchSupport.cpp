// Fixture folders, bare host calls and paired timing for the benchmarks.
#include "bench/BenchSupport.h"

#include "mods/ModTypes.h"
#include "platform/Paths.h"
#include "settings/RetailModCodec.h"
#include "settings/SettingsFile.h"
#include "tests/support/BmpWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Builds fixture folders and settings on disk, makes spray bitmaps in memory, runs child processes
// and reduces timing samples to benchmark counters. Each fixture's random numbers come from a
// generator local to the call, so its seed alone steers it and no state passes between calls.
// Timings flow from PairedTimes::Add through ReportPairs to Median and Quantile, which work on
// their own sorted copies, so the order that pairs the samples survives. RunBare passes this
// process's environment on to its children.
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
  // Both bounds are inclusive and sizeof counts the closing NUL, hence the 2: 65 letters give a
  // sizeof of 66 and a highest index of 64, the hyphen.
  std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof kLetters) - 2);
  std::set<std::string> taken;
  fs::create_directories(folder);
  // Counts accepted stems, so a rejected blank or duplicate costs another draw and not a file.
  // Uniqueness is case-sensitive and covers this call only.
  while (static_cast<int>(taken.size()) < count) {
    std::string stem;
    const int n = length(random);
    for (int i = 0; i < n; ++i)
      stem += kLetters[letter(random)];
    // A name must not start or end with a blank: the file systems players use keep them, but
    // they make fixture names needlessly odd.
    if (stem.front() == ' ' || stem.back() == ' ') continue;
    if (!taken.insert(stem).second) continue;
    // The temporary stream creates the empty file and closes it at the end of the statement, so no
    // handles pile up.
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
    // Even-numbered folders get a plain file of that name, so a scan that tests only for
    // existence, and not for a folder, would count too many mods.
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
  SettingsFile file;
  // Joined without a separator, so programFolder must already end in one.
  file.SetFileName(programFolder + "Zavex.ini");
  file.SetValue("SprayFolder", "\"" + sprayFolder + "\"", true);
  file.SetValue("HalfLifeFolder", "\"" + halfLifeFolder + "\"", true);
  file.SetValue("RetailModCount", std::to_string(retailMods), true);
  file.SetValue("RetailMods", "\"" + settings::EncodeRetailMods(mods) + "\"", true);
  if (file.Save()) throw std::runtime_error("cannot write " + programFolder + "Zavex.ini");
}

namespace {

// Random values on a grid of `step` pixels, blended bilinearly between the grid points: smooth
// clouds of colour. Integer arithmetic only, so a seed gives the same picture everywhere.
class ValueNoise {
public:
  ValueNoise(int width, int height, int step, int low, int high, std::mt19937& random)
      : m_step(step), m_columns(width / step + 2) {
    std::uniform_int_distribution<int> value(low, high);
    const int rows = height / step + 2;
    // Braced values are evaluated left to right, so the three draws reach the channels in a fixed
    // order.
    for (int i = 0; i < m_columns * rows; ++i)
      m_grid.push_back({value(random), value(random), value(random)});
  }

  int At(int x, int y, int channel) const {
    const int gx = x / m_step, gy = y / m_step;
    const int fx = x % m_step, fy = y % m_step;
    const auto grid = [&](int cx, int cy) {
      return m_grid[static_cast<std::size_t>(cy * m_columns + cx)][channel];
    };
    const int s = m_step;
    // The four weights add up to s * s, which the division takes out again. With s = 16, fx = 4
    // and fy = 0, corners of 100 and 200 weigh 192 and 64, giving 32000 / 256 = 125.
    const int sum = grid(gx, gy) * (s - fx) * (s - fy) + grid(gx + 1, gy) * fx * (s - fy) +
                    grid(gx, gy + 1) * (s - fx) * fy + grid(gx + 1, gy + 1) * fx * fy;
    return sum / (s * s);
  }

private:
  int m_step;
  int m_columns;
  std::vector<std::array<int, 3>> m_grid;
};

} // namespace

std::string RealisticSprayBmp(int width, int height, unsigned seed) {
  // One generator feeds the clouds, the detail, the grain and the palette picks in turn, so
  // reordering or adding a draw changes every later value for the same seed.
  std::mt19937 random(seed);
  const ValueNoise clouds(width, height, 16, 0, 255, random);
  const ValueNoise detail(width, height, 4, -40, 40, random);
  std::uniform_int_distribution<int> grain(-20, 20);

  std::vector<testsupport::Rgb> colors;
  colors.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int shade = 32 - 64 * (x + y) / (width + height); // lighter at the top left
      testsupport::Rgb rgb{};
      for (int c = 0; c < 3; ++c)
        rgb[c] = static_cast<std::uint8_t>(
            std::clamp(clouds.At(x, y, c) + detail.At(x, y, c) + shade + grain(random), 0, 255));
      colors.push_back(rgb);
    }
  }

  // The palette: 255 different colours of the picture, picked at random places; then every
  // pixel takes the nearest of them.
  std::vector<testsupport::Rgb> palette;
  std::set<testsupport::Rgb> taken;
  // Needs at least one pixel: with none, the upper bound would wrap round.
  std::uniform_int_distribution<std::size_t> place(0, colors.size() - 1);
  // The attempt limit ends the search in a picture with too few different colours.
  for (int attempt = 0; palette.size() < 255 && attempt < 100000; ++attempt) {
    const testsupport::Rgb rgb = colors[place(random)];
    if (taken.insert(rgb).second) palette.push_back(rgb);
  }
  while (palette.size() < 255) // a tiny picture may not hold 255 colours
    palette.push_back({static_cast<std::uint8_t>(palette.size()), 0, 0});
  // Must come after the filling, to land on index 255. The search below stops at 254, so no pixel
  // takes it.
  palette.push_back({0, 0, 255});

  testsupport::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.palette = palette;
  spec.pixels.reserve(colors.size());
  for (const testsupport::Rgb& rgb : colors) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < 255; ++i) {
      int distance = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = rgb[c] - palette[static_cast<std::size_t>(i)][c];
        distance += d * d;
      }
      // Strictly less, so among equal colours, which the filler entries can cause, the lowest
      // index wins.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    spec.pixels.push_back(static_cast<std::uint32_t>(best));
  }
  const std::vector<std::uint8_t> bytes = testsupport::MakeBmp(spec);
  return std::string(bytes.begin(), bytes.end());
}

void WriteSprayBitmap(const std::string& path, unsigned seed) {
  const std::string bytes = RealisticSprayBmp(112, 96, seed);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers it too.
  if (!file) throw std::runtime_error("cannot write " + path);
}

void CopyBare(const std::string& from, const std::string& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// argv must hold at least the program, given as a path, since posix_spawn does not search PATH.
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
    // Close-on-exec drops both pipe ends in the child, while the copy that dup2 puts on standard
    // output stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  }

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before the reading starts, or the read below would never see
  // the end of the output.
  if (captureOutput) ::close(fds[1]);
  if (error != 0) {
    if (captureOutput) ::close(fds[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  }
  if (captureOutput) {
    char buffer[512];
    ssize_t n;
    // Drains the pipe before waiting: a child with more output than the pipe holds would otherwise
    // block and never exit.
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
  return Quantile(std::move(values), 0.5);
}

double Quantile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // A fractional position in the sorted values: for 1, 2, 3, 4 and a fraction of 0.25 it is 0.75,
  // giving 1 + 0.75 * (2 - 1) = 1.75.
  const double at = fraction * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  // Covers a single value and a fraction of 1, where there is no upper neighbour to read.
  if (below + 1 >= values.size()) return values.back();
  const double part = at - static_cast<double>(below);
  return values[below] + part * (values[below + 1] - values[below]);
}

void ReportPairs(benchmark::State& state, const std::vector<double>& zavex,
                 const std::vector<double>& floor) {
  // Ratios are taken by index before any sorting. A pair whose floor is zero is left out here but
  // still counts in the two medians of seconds.
  std::vector<double> ratios;
  for (std::size_t i = 0; i < zavex.size() && i < floor.size(); ++i)
    if (floor[i] > 0) ratios.push_back(zavex[i] / floor[i]);
  // Medians: a single stall of the machine (a page-cache flush, another process) should not
  // decide whether a goal holds.
  state.counters[kZavexSeconds] = Median(zavex);
  state.counters[kFloorSeconds] = Median(floor);
  state.counters[kRatio] = Median(ratios);
  state.counters[kRatioLow] = Quantile(ratios, 0.25);
  state.counters[kRatioHigh] = Quantile(ratios, 0.75);
}

void PairedTimes::Add(double zavexSeconds, double floorSeconds) {
  m_zavex.push_back(zavexSeconds);
  m_floor.push_back(floorSeconds);
}

void PairedTimes::Report(benchmark::State& state) const {
  ReportPairs(state, m_zavex, m_floor);
}

} // namespace bench
