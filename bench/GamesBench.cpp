// The mod list as a table: building it with every mod's game name and the installed spray of
// the rows on the first screen, beside the least the host needs to read the same files.
#include "bench/BenchSupport.h"
#include "bench/Collections.h"
#include "bench/ShownWindow.h"

#include "tests/support/SprayWad.h"
#include "tests/support/TestWindow.h"

#include <QCoreApplication>

#include <fstream>
#include <string>

using testsupport::ScriptedPrompts;
using testsupport::TempFolder;

namespace {

void BM_BuildModListWithGames(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  TempFolder root;
  const std::string halfLife = root.MakeFolder("Half-Life");
  bench::WriteScaledHalfLife(halfLife, scale);
  // Every mod names its game, and each has a spray of the game's: a 96 x 64 logo.
  const std::string spray = testsupport::SprayWadBytes("logo", 96, 64);
  const int mods = bench::kHalfLifeModsPerScale * scale;
  for (int i = 0; i < mods; ++i) {
    const std::string folder = halfLife + "/mod" + std::to_string(i);
    std::ofstream(folder + "/liblist.gam", std::ios::binary)
        << "// Valve Game Info file\r\ngame \"Mod Number " << i
        << "\"\r\nstartmap \"c0a0\"\r\ntrainmap \"t0a0\"\r\nmpentity \"info_player_deathmatch\"\r\n"
           "gamedll \"dlls\\mod.dll\"\r\ngamedll_linux \"dlls/mod.so\"\r\n";
    std::ofstream(folder + "/tempdecal.wad", std::ios::binary) << spray;
  }
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, "", halfLife, bench::kRetailModsPerScale * scale,
                       root.Path() + "/retail");
  state.SetLabel(bench::Count(mods) + " mod folders with liblist.gam and tempdecal.wad + " +
                 bench::Count(bench::kOtherFoldersPerScale * scale) + " others + " +
                 bench::Count(bench::kRetailModsPerScale * scale) + " retail mods");

  ScriptedPrompts prompts;
  const auto dlg = bench::StartWindow(prompts, program);
  // The rows of the first screen: the view reads those and no others.
  const auto shownRows = [&] {
    std::size_t rows = 0;
    while (rows < dlg->Mods().size() && dlg->Mods().InstalledRead(rows))
      ++rows;
    return rows;
  };
  const std::size_t shown = shownRows();

  int floorCount = 0;
  bench::PairedTimes times;
  times.Run(
      state,
      [&] {
        dlg->BuildModList();
        QCoreApplication::processEvents();
      },
      [&] {
        floorCount = bench::ScanMods(halfLife);
        for (std::size_t i = 0; i < shown; ++i)
          bench::ReadSmallFileBare(halfLife + "/mod" + std::to_string(i) + "/tempdecal.wad");
      });
  if (dlg->Mods().size() != static_cast<std::size_t>(bench::kModsPerScale * scale) ||
      floorCount != mods || dlg->Mods()[0].game.empty())
    state.SkipWithError("the mod list is not complete");
  else if (shown == 0 || shownRows() != shown || dlg->Mods().InstalledRead(shown))
    state.SkipWithError("the installed column was not read for the first screen alone");
  state.counters["rows_shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_BuildModListWithGames)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);
BENCHMARK(BM_BuildModListWithGames)
    ->Arg(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(150);
BENCHMARK(BM_BuildModListWithGames)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

} // namespace
