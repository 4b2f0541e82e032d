// Create Sprays on 32 mods, as players use it: one spray into every mod, and a different spray
// for each; each beside the tool runs and plain copies that the same files need at the least.
#include "bench/BenchSupport.h"
#include "bench/NoisySpray.h"
#include "bench/ShownWindow.h"

#include "platform/Files.h"
#include "spraybuild/QlumpyScript.h"
#include "spraybuild/SprayInstaller.h"
#include "tests/support/TestWindow.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::CScriptedPrompts;
using testsupport::CTempFolder;
using testsupport::CTestWindow;

namespace {

constexpr int kMods = 32;
constexpr int kSprayWidth = 112;
constexpr int kSprayHeight = 96;

// One mod's assignment and what the floor does for it.
struct ModSpray {
  std::string mod;
  std::string spray; // its file name in the spray folder
  std::string wad;   // the WAD that ends up in the mod: the tool's output or the WAD spray
  bool bitmap = false;
};

// Runs Create Sprays on 32 mods. With `distinctSprays` 1 every mod gets the same bitmap;
// otherwise mod i gets spray i, a bitmap for even i and a ready-made WAD for odd i.
void RunCreateSprays(benchmark::State& state, int distinctSprays) {
  CTempFolder root;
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
  for (int i = 0; i < kMods; ++i) {
    ModSpray mod;
    mod.mod = "mod" + std::to_string(i);
    root.MakeFolder("Half-Life/" + mod.mod + "/cl_dlls");
    root.MakeFolder("floor/" + mod.mod);
    root.MakeFolder("replaced/" + mod.mod);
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

  // The player's way to a full mod table: each spray selected, then its mod, then Apply.
  CScriptedPrompts prompts;
  auto dlg = bench::StartWindow(prompts, program);
  for (const ModSpray& mod : plan) {
    const std::vector<mods::ModEntry>& entries = dlg->Mods().Entries();
    const auto row = std::find_if(entries.begin(), entries.end(), [&](const mods::ModEntry& entry) {
      return entry.name == mod.mod;
    });
    if (row == entries.end() || !dlg->SelectSpray(mod.spray) || !dlg->Spray().valid) {
      state.SkipWithError(("cannot assign " + mod.spray + " to " + mod.mod).c_str());
      return;
    }
    dlg->SelectMods({static_cast<int>(row - entries.begin())});
    dlg->Button("applyToSelected")->click();
  }
  for (const mods::ModEntry& entry : dlg->Mods().Entries()) {
    if (entry.spray.empty()) {
      state.SkipWithError(("no spray was assigned to " + entry.name).c_str());
      return;
    }
  }

  // Both files of every mod: the plain copies of the floor, and the same 64 writes through the
  // program's durable replacement, timed aside in the same run.
  const std::vector<std::string> fileNames = {spraybuild::kOriginalSprayFile,
                                              spraybuild::kSteamSprayFile};
  const auto plainCopies = [&](const std::string& under) {
    for (const ModSpray& mod : plan)
      for (const std::string& file : fileNames)
        bench::CopyBare(mod.wad, under + "/" + mod.mod + "/" + file);
  };
  std::vector<platform::Replacement> replacements;
  for (const ModSpray& mod : plan)
    for (const std::string& file : fileNames)
      replacements.push_back({.destination = root.Path() + "/replaced/" + mod.mod + "/" + file,
                              .content = platform::SourceFile{mod.wad},
                              .options = {.replaceReadOnly = true, .makeReadOnly = true}});

  bool allCreated = true;
  std::vector<double> safeWrites, plainWrites, toolRuns;
  bench::CPairedTimes times;
  times.Run(
      state,
      [&] {
        prompts.messages.clear();
        dlg->Button("createSprays")->click();
        dlg->WaitForCreateSprays(); // the run goes on on its worker
        allCreated = allCreated && prompts.Texts() == std::vector<std::string>{"Spray(s) created!"};
      },
      [&] {
        toolRuns.push_back(bench::Seconds([&] {
          for (const std::string& script : floorScripts)
            allCreated = allCreated && bench::RunBare({tool, script}).exitStatus == 0;
        }));
        plainCopies(floorFolder);
      },
      [&] {
        safeWrites.push_back(bench::Seconds([&] {
          for (const int error : platform::ReplaceFiles(replacements))
            allCreated = allCreated && error == 0;
        }));
        plainWrites.push_back(bench::Seconds([&] { plainCopies(root.Path() + "/replaced"); }));
      });
  if (!allCreated) state.SkipWithError("a spray was not created");
  for (const ModSpray& mod : plan) {
    const std::string installed =
        testsupport::ReadFile(halfLife + "/" + mod.mod + "/tempdecal.wad");
    if (installed.empty() || installed != testsupport::ReadFile(mod.wad)) {
      state.SkipWithError(("the WAD in " + mod.mod + " is not the tool's").c_str());
      break;
    }
  }
  state.counters["safe_writes_s"] = bench::Median(safeWrites);
  state.counters["plain_writes_s"] = bench::Median(plainWrites);
  // One run of the tool on such a spray, as the floor timed it.
  state.counters["tool_run_s"] = bench::Median(toolRuns) / static_cast<double>(floorScripts.size());
}

void BM_CreateSpraysOneIntoAll(benchmark::State& state) {
  state.SetLabel("32 mods, one " + std::to_string(kSprayWidth) + " x " +
                 std::to_string(kSprayHeight) + " bitmap (" + bench::kNoisySprayFixture + ")");
  RunCreateSprays(state, 1);
}
BENCHMARK(BM_CreateSpraysOneIntoAll)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_CreateSprays(benchmark::State& state) {
  state.SetLabel("32 mods: 16 bitmaps of " + std::to_string(kSprayWidth) + " x " +
                 std::to_string(kSprayHeight) + " (" + bench::kNoisySprayFixture +
                 ") and 16 WADs the tool made of such pictures");
  RunCreateSprays(state, kMods);
}
BENCHMARK(BM_CreateSprays)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
