// The program's start-up to a shown main window, with its peak memory, on collections of three
// sizes, beside an empty start-up and the floors of listing the same collection.
#include "bench/BenchSupport.h"
#include "bench/Collections.h"

#include "spraybuild/QlumpyScript.h"
#include "tests/support/TestWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using testsupport::TempFolder;

namespace {

// The peak resident set of this process since its exec. The rusage a parent gets from wait4
// will not do: a child started with vfork semantics is charged its parent's peak as well.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

} // namespace

namespace bench {

void RunStartupChild(int argc, char** argv, const std::string& programFolder) {
  QElapsedTimer inside;
  inside.start();
  QApplication application(argc, argv);
  testsupport::ScriptedPrompts prompts;
  testsupport::TestWindow dlg(prompts,
                              MainWindowOptions{.programFolder = programFolder,
                                                .toolTimeLimit = spraybuild::kToolTimeLimit});
  // What the program's own exec() does before its modal loop takes over.
  dlg.StartUp();
  dlg.show();
  QElapsedTimer waited;
  waited.start();
  while (!(dlg.windowHandle() && dlg.windowHandle()->isExposed())) {
    QCoreApplication::processEvents();
    if (waited.elapsed() > 30000) {
      std::fprintf(stderr, "the main window was never exposed\n");
      std::_Exit(2);
    }
  }
  // The exposure paints the window; anything it posted is handled before the clock stops.
  QCoreApplication::processEvents();
  std::printf("inside_s=%.6f peak_kib=%ld sprays=%d mods=%d messages=%zu\n",
              static_cast<double>(inside.nsecsElapsed()) / 1e9, PeakResidentKiB(),
              dlg.SprayList()->model()->rowCount(), dlg.ModList()->model()->rowCount(),
              prompts.messages.size());
  std::fflush(stdout);
  // Start-up is what is measured: the run and the shutdown that would follow are not. Leaving
  // at once also keeps this child from rewriting the fixture's Zavex.ini.
  std::_Exit(0);
}

} // namespace bench

namespace {

// What a start-up child saw of itself.
struct StartupReport {
  double seconds = 0;       // spawn to exit, measured by the parent
  double insideSeconds = 0; // first line of main() to the exposed window
  double peakMiB = 0;
};

// One start-up child; fails the benchmark unless the window came up with `expected` in it.
StartupReport StartChild(benchmark::State& state, const std::string& programFolder,
                         const std::string& expected) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const bench::ChildRun run = bench::RunBare({self, bench::kStartupChildArg, programFolder}, true);
  StartupReport report;
  report.seconds = run.seconds;
  long peakKiB = -1;
  std::istringstream words(run.output);
  for (std::string word; words >> word;) {
    if (word.rfind("inside_s=", 0) == 0) report.insideSeconds = std::stod(word.substr(9));
    if (word.rfind("peak_kib=", 0) == 0) peakKiB = std::stol(word.substr(9));
  }
  if (run.exitStatus != 0 || run.output.find(expected) == std::string::npos || peakKiB <= 0)
    state.SkipWithError(("the start-up child failed: " + run.output).c_str());
  report.peakMiB = static_cast<double>(peakKiB) / 1024;
  return report;
}

void BM_StartUp(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  TempFolder root;
  const std::string sprays = root.MakeFolder("sprays");
  bench::WriteSprayFolder(sprays, scale, 11);
  const std::string halfLife = root.MakeFolder("Half-Life");
  bench::WriteScaledHalfLife(halfLife, scale);
  const std::string full = root.MakeFolder("full program") + "/";
  bench::WriteSettings(full, sprays, halfLife, bench::kRetailModsPerScale * scale,
                       root.Path() + "/retail");
  const std::string empty = root.MakeFolder("empty program") + "/";
  bench::WriteSettings(empty, root.MakeFolder("no sprays"), root.MakeFolder("no Half-Life"), 0, "");
  const int spraysListed = bench::kSpraysPerScale * scale;
  const int modsListed = bench::kModsPerScale * scale;
  state.SetLabel(bench::Count(spraysListed) + " sprays + " + bench::Count(modsListed) + " mods (" +
                 bench::Count(bench::kRetailModsPerScale * scale) + " retail)");
  const std::string expected = "sprays=" + std::to_string(spraysListed) +
                               " mods=" + std::to_string(modsListed) + " messages=0";

  std::vector<double> fullSeconds, emptySeconds, sprayFloor, modFloor, bothFloors, fullInside,
      emptyInside, fullPeak, emptyPeak;
  bool fullFirst = true;
  bool floorsRight = true;
  for (auto _ : state) {
    StartupReport fullRun, emptyRun;
    const auto runFull = [&] { fullRun = StartChild(state, full, expected); };
    const auto runEmpty = [&] {
      emptyRun = StartChild(state, empty, "sprays=0 mods=0 messages=0");
      // The floor of the collection: what listing it costs at the least, beside the empty
      // start-up that the same window costs without one. The program reads the spray folder
      // on a thread of its own while it lists the mods; the floor lists them one after the
      // other and side by side, and takes whichever was quicker.
      sprayFloor.push_back(bench::Seconds([&] {
        floorsRight = floorsRight &&
                      bench::ScanAndSortSprays(sprays) == static_cast<std::size_t>(spraysListed);
      }));
      modFloor.push_back(bench::Seconds([&] {
        floorsRight =
            floorsRight && bench::ScanMods(halfLife) == bench::kHalfLifeModsPerScale * scale;
      }));
      bool spraysRight = false, modsRight = false;
      bothFloors.push_back(bench::Seconds([&] {
        std::thread sprayThread([&] {
          spraysRight = bench::ScanAndSortSprays(sprays) == static_cast<std::size_t>(spraysListed);
        });
        modsRight = bench::ScanMods(halfLife) == bench::kHalfLifeModsPerScale * scale;
        sprayThread.join();
      }));
      floorsRight = floorsRight && spraysRight && modsRight;
    };
    if (fullFirst) {
      runFull();
      runEmpty();
    } else {
      runEmpty();
      runFull();
    }
    fullFirst = !fullFirst;
    state.SetIterationTime(fullRun.seconds);
    fullSeconds.push_back(fullRun.seconds);
    emptySeconds.push_back(emptyRun.seconds);
    fullPeak.push_back(fullRun.peakMiB);
    emptyPeak.push_back(emptyRun.peakMiB);
    fullInside.push_back(fullRun.insideSeconds);
    emptyInside.push_back(emptyRun.insideSeconds);
  }
  if (!floorsRight) state.SkipWithError("a floor did not list the whole collection");
  // Each start-up's floor is the empty start-up beside it and the quicker way of the two
  // listings taken with it.
  std::vector<double> floors, extraPeak;
  for (std::size_t i = 0; i < fullSeconds.size(); ++i) {
    floors.push_back(emptySeconds[i] + std::min(sprayFloor[i] + modFloor[i], bothFloors[i]));
    extraPeak.push_back(fullPeak[i] - emptyPeak[i]);
  }
  bench::ReportPairs(state, fullSeconds, floors);
  state.counters[bench::kExtraMiB] = bench::Median(extraPeak);
  state.counters[bench::kExtraMiBLow] = bench::Quantile(extraPeak, 0.25);
  state.counters[bench::kExtraMiBHigh] = bench::Quantile(extraPeak, 0.75);
  state.counters["empty_s"] = bench::Median(emptySeconds);
  state.counters["spray_floor_s"] = bench::Median(sprayFloor);
  state.counters["mod_floor_s"] = bench::Median(modFloor);
  state.counters["listing_floor_s"] = bench::Median(bothFloors);
  state.counters[bench::kZavexMiB] = bench::Median(fullPeak);
  state.counters[bench::kFloorMiB] = bench::Median(emptyPeak);
  // How much of each start-up passes inside main(); the rest is starting the process and
  // loading its libraries, which no code of ours takes part in.
  state.counters["zavex_inside_s"] = bench::Median(fullInside);
  state.counters["floor_inside_s"] = bench::Median(emptyInside);
}
BENCHMARK(BM_StartUp)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartUp)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_StartUp)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

} // namespace
