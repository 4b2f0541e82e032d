// The window's own operations on large fixtures: filling the spray list, building the mod list,
// selecting a bitmap and Create Sprays, each beside the least the host needs for the same job.
#include "bench/BenchSupport.h"

#include "collection/SprayCollection.h"
#include "platform/Files.h"
#include "spraybuild/QlumpyScript.h"
#include "tests/support/TestWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <strings.h>

#include <dirent.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testsupport::CScriptedPrompts;
using testsupport::CTempFolder;
using testsupport::CTestWindow;

namespace {

// The window as a player has it: started from its settings and shown.
std::unique_ptr<CTestWindow> StartWindow(CScriptedPrompts& prompts, const std::string& program) {
  auto dlg = std::make_unique<CTestWindow>(
      prompts,
      MainWindowOptions{.programFolder = program, .toolTimeLimit = spraybuild::kToolTimeLimit});
  dlg->OnInitDialog();
  dlg->show();
  QCoreApplication::processEvents();
  return dlg;
}

bool HasSuffixNoCase(const char* name, const char* suffix) {
  const std::size_t n = std::strlen(name), s = std::strlen(suffix);
  return n >= s && ::strcasecmp(name + n - s, suffix) == 0;
}

void BM_FillSprayList(benchmark::State& state) {
  CTempFolder root;
  const std::string sprays = root.MakeFolder("sprays");
  // Players' collections mix the letter case of extensions too.
  bench::WriteNamedFiles(sprays, 4500, "bmp", 1);
  bench::WriteNamedFiles(sprays, 500, "BMP", 2);
  bench::WriteNamedFiles(sprays, 4500, "wad", 3);
  bench::WriteNamedFiles(sprays, 500, "WAD", 4);
  bench::WriteNamedFiles(sprays, 600, "txt", 5);
  bench::WriteNamedFiles(sprays, 400, "jpg", 6);
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, sprays, "", 0, "");

  CScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);

  // The folder is read when the player chooses what to list: choosing the favourites again
  // reads it afresh and refills the spray list, the same work FillSprayList once did alone.
  bench::CPairedTimes times;
  times.Run(
      state, [&] { dlg->ChooseSubfolder(collection::kFavoritesText); },
      [&] {
        // The floor: one pass over the folder and a case-insensitive sort of what it found.
        std::vector<std::string> names;
        DIR* dir = ::opendir(sprays.c_str());
        while (const dirent* entry = ::readdir(dir)) {
          if (entry->d_type == DT_REG &&
              (HasSuffixNoCase(entry->d_name, ".bmp") || HasSuffixNoCase(entry->d_name, ".wad")))
            names.emplace_back(entry->d_name);
        }
        ::closedir(dir);
        std::stable_sort(names.begin(), names.end(),
                         [](const std::string& a, const std::string& b) {
                           return ::strcasecmp(a.c_str(), b.c_str()) < 0;
                         });
        benchmark::DoNotOptimize(names.data());
      });
  if (dlg->SprayLines().size() != 10000) state.SkipWithError("the spray list is not complete");
}
BENCHMARK(BM_FillSprayList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_BuildModList(benchmark::State& state) {
  CTempFolder root;
  const std::string halfLife = root.MakeFolder("Half-Life");
  bench::WriteHalfLifeFolder(halfLife, 200, 100);
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, "", halfLife, 50, root.Path() + "/retail");

  CScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);

  bench::CPairedTimes times;
  times.Run(
      state, [&] { dlg->BuildModList(); },
      [&] {
        // The floor: one pass over the folder and one folder test per entry.
        int mods = 0;
        DIR* dir = ::opendir(halfLife.c_str());
        while (const dirent* entry = ::readdir(dir)) {
          if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
          const std::string clientFolder = halfLife + "/" + entry->d_name + "/cl_dlls";
          struct stat st {};
          if (::stat(clientFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ++mods;
        }
        ::closedir(dir);
        benchmark::DoNotOptimize(mods);
      });
  if (dlg->ModLines().size() != 250) state.SkipWithError("the mod list is not complete");
}
BENCHMARK(BM_BuildModList)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_SelectBitmap(benchmark::State& state) {
  CTempFolder root;
  const std::string sprays = root.MakeFolder("sprays");
  const std::string bitmap = sprays + "/red.bmp";
  bench::WriteSprayBitmap(bitmap);
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, sprays, "", 0, "");

  CScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);
  if (!dlg->SelectSpray("red.bmp")) {
    state.SkipWithError("the bitmap is not listed");
    return;
  }
  const QString qtPath = QString::fromStdString(bitmap);

  bench::CPairedTimes times;
  times.Run(
      state, [&] { dlg->OnSelchangeSprayList(); },
      [&] {
        QImageReader reader(qtPath);
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
      });
  if (dlg->InfoLine()->text() != QStringLiteral("96 x 112 x 8-bits") || !dlg->Spray().valid)
    state.SkipWithError("the bitmap was not checked as a valid spray");
}
BENCHMARK(BM_SelectBitmap)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(4000);

void BM_CreateSprays(benchmark::State& state) {
  constexpr int kBitmaps = 16;
  constexpr int kWads = 16;
  CTempFolder root;
  const std::string program = root.MakeFolder("program") + "/";
  const std::string tool = program + spraybuild::QlumpyFileName();
  fs::copy_file(bench::OwnFolder() + spraybuild::QlumpyFileName(), tool);
  const std::string sprays = root.MakeFolder("sprays");
  const std::string halfLife = root.MakeFolder("Half-Life");
  const std::string floorFolder = root.MakeFolder("floor");
  bench::WriteSettings(program, sprays, halfLife, 0, "");

  // One WAD made by the tool, so the WAD sprays have a real spray's size.
  const std::string madeWad = floorFolder + "/made.wad";
  bench::WriteSprayBitmap(sprays + "/source.bmp");
  root.WriteFile("floor/made.scr", spraybuild::QlumpyScriptText(madeWad, sprays + "/source.bmp"));
  if (bench::RunBare({tool, floorFolder + "/made.scr"}).exitStatus != 0) {
    state.SkipWithError("qlumpy could not make the WAD sprays");
    return;
  }

  // Mod i gets spray i: a bitmap for even i, a WAD for odd i.
  std::vector<std::pair<std::string, std::string>> assignments; // mod, spray's file name
  std::vector<std::string> floorScripts, wadSprays;
  for (int i = 0; i < kBitmaps + kWads; ++i) {
    const std::string name = "mod" + std::to_string(i);
    root.MakeFolder("Half-Life/" + name + "/cl_dlls");
    std::string spray;
    if (i % 2 == 0) {
      spray = sprays + "/spray" + std::to_string(i) + ".bmp";
      bench::WriteSprayBitmap(spray);
      const std::string script = floorFolder + "/" + name + ".scr";
      root.WriteFile("floor/" + name + ".scr",
                     spraybuild::QlumpyScriptText(floorFolder + "/" + name + ".wad", spray));
      floorScripts.push_back(script);
    } else {
      spray = sprays + "/spray" + std::to_string(i) + ".wad";
      fs::copy_file(madeWad, spray);
      wadSprays.push_back(spray);
    }
    assignments.emplace_back(name, fs::path(spray).filename().string());
  }

  // The player's way to a full mod table: each spray selected, then its mod, then Apply.
  CScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);
  for (const auto& [mod, spray] : assignments) {
    const std::vector<mods::ModEntry>& entries = dlg->Mods().Entries();
    const auto row = std::find_if(entries.begin(), entries.end(),
                                  [&](const mods::ModEntry& entry) { return entry.name == mod; });
    if (row == entries.end() || !dlg->SelectSpray(spray) || !dlg->Spray().valid) {
      state.SkipWithError(("cannot assign " + spray + " to " + mod).c_str());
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

  // Where the time beyond the floor goes: every pldecal.wad that Zavex writes (32: the 16 WAD
  // sprays and the 16 compiled ones) replaces the old file through a flushed temporary and a
  // rename, so that no failure leaves a mod with half a spray. Timed in the same run, once
  // through the program's own copy and once as plain copies.
  const std::string replaced = root.MakeFolder("replaced") + "/";
  std::vector<double> safeCopies, plainCopies;
  const auto copyAll = [&](auto copy) {
    for (int i = 0; i < kBitmaps + kWads; ++i)
      copy(madeWad, replaced + "pldecal" + std::to_string(i) + ".wad");
  };

  bool allCreated = true;
  bench::CPairedTimes times;
  times.Run(
      state,
      [&] {
        prompts.messages.clear();
        dlg->Button("createSprays")->click();
        allCreated = allCreated && prompts.Texts() == std::vector<std::string>{"Spray(s) created!"};
      },
      [&] {
        // The floor: the tool run on each bitmap's script, and each WAD spray copied.
        for (const std::string& script : floorScripts)
          allCreated = allCreated && bench::RunBare({tool, script}).exitStatus == 0;
        for (std::size_t i = 0; i < wadSprays.size(); ++i)
          bench::CopyBare(wadSprays[i], floorFolder + "/copy" + std::to_string(i) + ".wad");
      },
      [&] {
        safeCopies.push_back(bench::Seconds([&] {
          copyAll([&](const std::string& from, const std::string& to) {
            allCreated = allCreated && platform::CopyFileReplacing(from, to) == 0;
          });
        }));
        plainCopies.push_back(bench::Seconds([&] { copyAll(bench::CopyBare); }));
      });
  if (!allCreated) state.SkipWithError("a spray was not created");
  state.counters["safe_copies_s"] = bench::Median(safeCopies);
  state.counters["plain_copies_s"] = bench::Median(plainCopies);
}
BENCHMARK(BM_CreateSprays)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
