// Shared pieces of the benchmarks: fixture folders, bare host calls for the floors, and the
// paired timing that every row of the results table is made from.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

// The folder of this binary (with a final separator): qlumpy is built beside it.
std::string OwnFolder();

// Writes `count` empty files named <random stem>.<extension> into `folder`. The stems mix
// upper and lower case, digits and spaces so that the case-insensitive sort has real work;
// `seed` makes the names repeatable and different per call.
void WriteNamedFiles(const std::string& folder, int count, const std::string& extension,
                     std::uint32_t seed);

// A Half-Life folder: `modCount` folders with a cl_dlls folder, `otherCount` folders without
// one (half of them hold a file named cl_dlls instead), and a few loose files.
void WriteHalfLifeFolder(const std::string& folder, int modCount, int otherCount);

// Zavex.ini in `programFolder` naming the two folders and `retailMods` retail mods whose
// pldecal.wad lies under `retailRoot`.
void WriteSettings(const std::string& programFolder, const std::string& sprayFolder,
                   const std::string& halfLifeFolder, int retailMods,
                   const std::string& retailRoot);

// The bytes of a typical spray as a bitmap file: 8 bits, rows of `width` x `height` pixels of a
// picture made of soft colour clouds, a light-to-dark gradient and per-pixel noise, reduced to
// 255 colours taken from the picture itself (as a paint program's conversion to 256 colours
// does), with index 255 the decals' transparent blue, unused. Nearly every 2x2 block of it has
// a mean colour of its own, as in a photograph or a plasma; the same seed gives the same bytes.
std::string RealisticSprayBmp(int width, int height, unsigned seed);

// RealisticSprayBmp(112, 96, seed) written to `path`: the size the players' sprays usually
// have.
void WriteSprayBitmap(const std::string& path, unsigned seed = 1);

// Copies a file, replacing the destination, with nothing around it.
void CopyBare(const std::string& from, const std::string& to);

// One child process, started with posix_spawn and reaped with waitpid: no polling, no pipes
// unless asked for, the least any program could do to run another one.
struct ChildRun {
  double seconds = 0;
  int exitStatus = -1; // -1: killed by a signal or not started
  std::string output;  // its standard output, when captured
};
ChildRun RunBare(const std::vector<std::string>& argv, bool captureOutput = false);

// What a timed call returns when it has timed its own operation, because the operation ends
// before the call returns: at a message the player is shown, say, where the window's work after
// it waits until the player has closed the message.
struct OwnTime {
  double seconds = 0;
};

// Times one call in seconds on the steady clock, or takes the time a call gives as OwnTime.
template <typename F> double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  if constexpr (std::is_same_v<std::invoke_result_t<F&>, OwnTime>) {
    return f().seconds;
  } else {
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
}

// The times of one benchmark: Zavex's operation and the floor beside it, one sample of each
// per iteration, taken in alternating order so a drift of the machine hits both alike.
class PairedTimes {
public:
  // Runs both once per iteration of `state`. The reported iteration time is Zavex's.
  template <typename Z, typename F> void Run(benchmark::State& state, Z&& zavex, F&& floor) {
    Run(state, zavex, floor, [] {});
  }
  // The same, with `aside` run after each pair, outside both times.
  template <typename Z, typename F, typename A>
  void Run(benchmark::State& state, Z&& zavex, F&& floor, A&& aside) {
    bool zavexFirst = true;
    for (auto _ : state) {
      double z = 0, f = 0;
      if (zavexFirst) {
        z = Seconds(zavex);
        f = Seconds(floor);
      } else {
        f = Seconds(floor);
        z = Seconds(zavex);
      }
      zavexFirst = !zavexFirst;
      Add(z, f);
      state.SetIterationTime(z);
      aside();
    }
    Report(state);
  }

  void Add(double zavexSeconds, double floorSeconds);
  // Sets the counters the results table reads: the median times, and the median and quartiles
  // of the ratios of the pairs.
  void Report(benchmark::State& state) const;

private:
  std::vector<double> m_zavex;
  std::vector<double> m_floor;
};

double Median(std::vector<double> values);

// The value below which a `fraction` of `values` lie (0.25, 0.5, 0.75), interpolated between
// the two nearest when it falls between them.
double Quantile(std::vector<double> values, double fraction);

// Sets the counters of a row from its pairs: the median of each side's samples, and the median
// and quartiles of the ratio within each pair. A pair is taken at one moment of the machine, so
// its ratio is what a busy machine leaves of the comparison; the medians of the two sides alone
// could come from different moments.
void ReportPairs(benchmark::State& state, const std::vector<double>& zavex,
                 const std::vector<double>& floor);

// The counter names shared by the benchmarks and the results table.
inline constexpr const char* kZavexSeconds = "zavex_s";
inline constexpr const char* kFloorSeconds = "floor_s";
inline constexpr const char* kRatio = "ratio"; // the median of the paired ratios
inline constexpr const char* kRatioLow = "ratio_q1";
inline constexpr const char* kRatioHigh = "ratio_q3";
inline constexpr const char* kZavexMiB = "zavex_MiB";
inline constexpr const char* kFloorMiB = "floor_MiB";
// The median and quartiles of the paired differences of the peaks.
inline constexpr const char* kExtraMiB = "extra_MiB";
inline constexpr const char* kExtraMiBLow = "extra_MiB_q1";
inline constexpr const char* kExtraMiBHigh = "extra_MiB_q3";

// The private argument that makes this binary a start-up child instead of a benchmark run.
inline constexpr const char* kStartupChildArg = "--zavex-startup-child";
// Runs the main window once on `programFolder` up to its first exposure, prints how long that
// took inside the process, and ends the process.
[[noreturn]] void RunStartupChild(int argc, char** argv, const std::string& programFolder);

} // namespace bench
