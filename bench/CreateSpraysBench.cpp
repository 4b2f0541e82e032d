// Create Sprays as players use it: one spray into every mod of 32, 300 and 3,000, and a different
// spray for each of 32 mods; each beside the least that installing the same files durably needs.
#include "bench/BenchSupport.h"
#include "bench/Collections.h"
#include "bench/NoisySpray.h"
#include "bench/ShownWindow.h"

#include "spraybuild/QlumpyScript.h"
#include "spraybuild/SprayInstaller.h"
#include "tests/support/TestWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ScriptedPrompts;
using testsupport::TempFolder;

namespace {

constexpr int kSprayWidth = 112;
constexpr int kSprayHeight = 96;
// The threads the floor may use: as many as the program's durable writes use at the most.
constexpr unsigned kFloorThreads = 16;

// One mod's assignment and what the floor does for it.
struct ModSpray {
  std::string mod;
  std::string spray; // its file name in the spray folder
  std::string wad;   // the WAD that ends up in the mod: the tool's output or the WAD spray
  bool bitmap = false;
};

// Runs work(i) for every i below `count` on up to kFloorThreads threads, the caller's among them.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  const auto take = [&] {
    for (std::size_t i = next++; i < count; i = next++)
      work(i);
  };
  std::vector<std::thread> helpers;
  const std::size_t threads = std::min<std::size_t>(count, kFloorThreads);
  for (std::size_t t = 1; t < threads; ++t)
    helpers.emplace_back(take);
  take();
  for (std::thread& helper : helpers)
    helper.join();
}

// The least a durable install of these files can do: every new file written beside its
// destination, already read-only, one flush of the whole file system, every file renamed over
// its destination, one more flush for the renames. No check, no second open, no per-file flush.
// Returns 0 or the first error number.
struct FloorFile {
  std::string temp;
  std::string destination;
  const std::string* bytes = nullptr;
};
int DurableFloor(const std::vector<FloorFile>& files, int fileSystem) {
  std::atomic<int> failure{0};
  const auto fail = [&](int error) {
    int none = 0;
    failure.compare_exchange_strong(none, error);
  };
  ParallelFor(files.size(), [&](std::size_t i) {
    const FloorFile& f = files[i];
    const int fd = ::open(f.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (fd < 0) return fail(errno);
    std::size_t done = 0;
    while (done < f.bytes->size()) {
      const ssize_t n = ::write(fd, f.bytes->data() + done, f.bytes->size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        fail(n < 0 ? errno : EIO);
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
  if (::syncfs(fileSystem) != 0) fail(errno);
  ParallelFor(files.size(), [&](std::size_t i) {
    if (::rename(files[i].temp.c_str(), files[i].destination.c_str()) != 0) fail(errno);
  });
  if (::syncfs(fileSystem) != 0) fail(errno);
  return failure;
}

// Runs Create Sprays on `modCount` mods. With `distinctSprays` 1 every mod gets the same bitmap;
// otherwise mod i gets spray i, a bitmap for even i and a ready-made WAD for odd i.
void RunCreateSprays(benchmark::State& state, int modCount, int distinctSprays) {
  TempFolder root;
  const std::string program = root.MakeFolder("program") + "/";
  const std::string tool = program + spraybuild::QlumpyFileName();
  fs::copy_file(bench::OwnFolder() + spraybuild::QlumpyFileName(), tool);
  const std::string sprays = root.MakeFolder("sprays");
  const std::string halfLife = root.MakeFolder("Half-Life");
  const std::string floorFolder = root.MakeFolder("floor");
  bench::WriteSettings(program, sprays, halfLife, 0, "");

  // The floor's tool runs, one per distinct bitmap, each writing the WAD its mods get.
  std::vector<std::string> floorScripts;
  const auto addBitmap = [&](int index) {
    const std::string name = "spray" + std::to_string(index);
    const std::string bitmap = sprays + "/" + name + ".bmp";
    bench::WriteNoisySpray(bitmap, kSprayWidth, kSprayHeight, 100 + static_cast<unsigned>(index));
    const std::string wad = floorFolder + "/" + name + ".wad";
    floorScripts.push_back(
        root.WriteFile("floor/" + name + ".scr", spraybuild::QlumpyScriptText(wad, bitmap)));
    return wad;
  };

  std::vector<ModSpray> plan;
  std::string sharedWad;
  if (distinctSprays == 1) sharedWad = addBitmap(0);
  for (int i = 0; i < modCount; ++i) {
    ModSpray mod;
    mod.mod = "mod" + std::to_string(i);
    root.MakeFolder("Half-Life/" + mod.mod + "/cl_dlls");
    root.MakeFolder("floor/Half-Life/" + mod.mod);
    if (distinctSprays == 1) {
      mod.spray = "spray0.bmp";
      mod.wad = sharedWad;
      mod.bitmap = true;
    } else if (i % 2 == 0) {
      mod.wad = addBitmap(i);
      mod.spray = "spray" + std::to_string(i) + ".bmp";
      mod.bitmap = true;
    } else {
      mod.spray = "spray" + std::to_string(i) + ".wad";
      mod.wad = sprays + "/" + mod.spray;
    }
    plan.push_back(mod);
  }
  // The floor's WADs exist before the first run, and the WAD sprays are the tool's work on
  // pictures of their own, so that both have a real spray's size.
  for (const std::string& script : floorScripts) {
    if (bench::RunBare({tool, script}).exitStatus != 0) {
      state.SkipWithError("qlumpy could not compile a fixture");
      return;
    }
  }
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const ModSpray& mod = plan[i];
    if (mod.bitmap) continue;
    const std::string source = "floor/" + mod.mod + "-source";
    bench::WriteNoisySpray(root / (source + ".bmp"), kSprayWidth, kSprayHeight,
                           200 + static_cast<unsigned>(i));
    const std::string script = root.WriteFile(
        source + ".scr", spraybuild::QlumpyScriptText(mod.wad, root / (source + ".bmp")));
    if (bench::RunBare({tool, script}).exitStatus != 0) {
      state.SkipWithError("qlumpy could not make a WAD spray");
      return;
    }
  }

  // The player's way to a full mod table: a spray selected, then its mods, then Apply.
  ScriptedPrompts prompts;
  auto dlg = bench::StartWindow(prompts, program);
  std::map<std::string, int> rowOf;
  for (std::size_t row = 0; row < dlg->Mods().Entries().size(); ++row)
    rowOf[dlg->Mods().Entries()[row].name] = static_cast<int>(row);
  QItemSelectionModel* modSelection = dlg->ModList()->selectionModel();
  for (std::size_t i = 0; i < plan.size();) {
    // The mods that share this spray are selected together, as a player would.
    const ModSpray& mod = plan[i];
    if (!dlg->SelectSpray(mod.spray) || !dlg->Spray().valid) {
      state.SkipWithError(("cannot select " + mod.spray).c_str());
      return;
    }
    QItemSelection mods;
    for (; i < plan.size() && plan[i].spray == mod.spray; ++i) {
      const auto row = rowOf.find(plan[i].mod);
      if (row == rowOf.end()) {
        state.SkipWithError((plan[i].mod + " is not listed").c_str());
        return;
      }
      const QModelIndex index = dlg->ModList()->model()->index(row->second, 0);
      mods.select(index, index);
    }
    modSelection->select(mods, QItemSelectionModel::ClearAndSelect);
    dlg->Button("applyToSelected")->click();
  }
  for (const mods::ModEntry& entry : dlg->Mods().Entries()) {
    if (entry.spray.empty()) {
      state.SkipWithError(("no spray was assigned to " + entry.name).c_str());
      return;
    }
  }

  // The floor installs both files of every mod into a Half-Life folder of its own beside the
  // program's, so that each side finds the files of its own last run to replace.
  std::map<std::string, std::string> wadBytes;
  for (const ModSpray& mod : plan)
    wadBytes.emplace(mod.wad, std::string());
  std::vector<FloorFile> floorFiles;
  for (const ModSpray& mod : plan) {
    for (const char* file : {spraybuild::kOriginalSprayFile, spraybuild::kSteamSprayFile}) {
      const std::string destination = floorFolder + "/Half-Life/" + mod.mod + "/" + file;
      floorFiles.push_back({destination + ".floor.tmp", destination, &wadBytes[mod.wad]});
    }
  }
  const int fileSystem = ::open(root.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

  bool allCreated = fileSystem >= 0;
  std::vector<double> toolRuns;
  bench::PairedTimes times;
  times.Run(
      state,
      [&] {
        using Clock = std::chrono::steady_clock;
        prompts.messages.clear();
        // The run ends for the player when its message appears over the window drawn as the
        // run left it: a message box's own event loop first draws what changed beneath it.
        // What the window does after the message waits until the player has closed it.
        Clock::time_point told{};
        prompts.onMessage = [&](const ScriptedPrompts::Shown&) {
          QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
          if (told == Clock::time_point{}) told = Clock::now();
        };
        const Clock::time_point start = Clock::now();
        dlg->Button("createSprays")->click();
        // Until the run has told the player how it went, however it runs. The window's thread
        // sleeps until an event comes, as in the program's own event loop: processEvents with a
        // time limit would poll without sleeping and take a core from the run it waits for. The
        // timer wakes it now and then, so that a run that never ends still ends the wait.
        QElapsedTimer waited;
        waited.start();
        QTimer wake;
        wake.start(50);
        while (prompts.messages.empty() && waited.elapsed() < 600000)
          QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        prompts.onMessage = {};
        allCreated = allCreated && prompts.Texts() == std::vector<std::string>{"Spray(s) created!"};
        if (told == Clock::time_point{}) told = Clock::now(); // never told: as long as it waited
        return bench::OwnTime{std::chrono::duration<double>(told - start).count()};
      },
      [&] {
        toolRuns.push_back(bench::Seconds([&] {
          for (const std::string& script : floorScripts)
            allCreated = allCreated && bench::RunBare({tool, script}).exitStatus == 0;
        }));
        // What the tool wrote is what the floor installs; reading it is the floor's own work.
        for (auto& [path, bytes] : wadBytes)
          bytes = testsupport::ReadFile(path);
        allCreated = allCreated && DurableFloor(floorFiles, fileSystem) == 0;
      });
  if (fileSystem >= 0) ::close(fileSystem);
  if (!allCreated) state.SkipWithError("a spray was not created");
  for (const ModSpray& mod : plan) {
    const std::string expected = testsupport::ReadFile(mod.wad);
    for (const std::string& under : {halfLife, floorFolder + "/Half-Life"}) {
      if (expected.empty() ||
          testsupport::ReadFile(under + "/" + mod.mod + "/tempdecal.wad") != expected) {
        state.SkipWithError(("the WAD in " + under + "/" + mod.mod + " is not the tool's").c_str());
        return;
      }
    }
  }
  // One run of the tool on such a spray, as the floor timed it.
  state.counters["tool_run_s"] = bench::Median(toolRuns) / static_cast<double>(floorScripts.size());
  state.counters["mods"] = modCount;
}

void BM_CreateSpraysOneIntoAll(benchmark::State& state) {
  const auto mods = static_cast<int>(state.range(0));
  state.SetLabel(bench::Count(mods) + " mods, one " + std::to_string(kSprayWidth) + " x " +
                 std::to_string(kSprayHeight) + " bitmap (" + bench::kNoisySprayFixture + ")");
  RunCreateSprays(state, mods, 1);
}
BENCHMARK(BM_CreateSpraysOneIntoAll)
    ->Arg(32)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_CreateSpraysOneIntoAll)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);
BENCHMARK(BM_CreateSpraysOneIntoAll)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

void BM_CreateSprays(benchmark::State& state) {
  constexpr int kMods = 32;
  state.SetLabel(std::to_string(kMods) + " mods: 16 bitmaps of " + std::to_string(kSprayWidth) +
                 " x " + std::to_string(kSprayHeight) + " (" + bench::kNoisySprayFixture +
                 ") and 16 WADs the tool made of such pictures");
  RunCreateSprays(state, kMods, kMods);
}
BENCHMARK(BM_CreateSprays)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
