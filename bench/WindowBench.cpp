// The window's own operations on large fixtures: filling the spray list, building the mod list
// and selecting a bitmap, each beside the least the host needs for the same job.
#include "bench/BenchSupport.h"
#include "bench/Collections.h"
#include "bench/NoisySpray.h"
#include "bench/ShownWindow.h"

#include "collection/SprayCollection.h"
#include "spraybuild/QlumpyScript.h"
#include "tests/support/TestWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <string>

using testsupport::CScriptedPrompts;
using testsupport::CTempFolder;
using testsupport::CTestWindow;

namespace {

using bench::StartWindow;

void BM_FillSprayList(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  CTempFolder root;
  const std::string sprays = root.MakeFolder("sprays");
  bench::WriteSprayFolder(sprays, scale, 1);
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, sprays, "", 0, "");
  state.SetLabel(bench::Count(bench::kSpraysPerScale * scale) +
                 " sprays (.bmp, .BMP, .wad, .WAD) + " +
                 bench::Count(bench::kOtherFilesPerScale * scale) + " other files");

  CScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);

  // The folder is read when the player chooses what to list: choosing the favourites again
  // reads it afresh and refills the spray list. The time runs until the list is laid out and
  // drawn, as the player sees it.
  std::size_t floorCount = 0;
  bench::CPairedTimes times;
  times.Run(
      state,
      [&] {
        dlg->ChooseSubfolder(collection::kFavoritesText);
        QCoreApplication::processEvents();
      },
      [&] { floorCount = bench::ScanAndSortSprays(sprays); });
  const auto expected = static_cast<std::size_t>(bench::kSpraysPerScale * scale);
  if (dlg->Collection().Sprays().size() != expected || floorCount != expected ||
      dlg->SprayList()->model()->rowCount() != static_cast<int>(expected))
    state.SkipWithError("the spray list is not complete");
}
BENCHMARK(BM_FillSprayList)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_FillSprayList)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FillSprayList)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

void BM_BuildModList(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  CTempFolder root;
  const std::string halfLife = root.MakeFolder("Half-Life");
  bench::WriteScaledHalfLife(halfLife, scale);
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, "", halfLife, bench::kRetailModsPerScale * scale,
                       root.Path() + "/retail");
  state.SetLabel(bench::Count(bench::kHalfLifeModsPerScale * scale) + " mod folders + " +
                 bench::Count(bench::kOtherFoldersPerScale * scale) + " others + " +
                 bench::Count(bench::kRetailModsPerScale * scale) + " retail mods");

  CScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);

  int floorCount = 0;
  bench::CPairedTimes times;
  times.Run(
      state,
      [&] {
        dlg->BuildModList();
        QCoreApplication::processEvents();
      },
      [&] { floorCount = bench::ScanMods(halfLife); });
  if (dlg->Mods().size() != static_cast<std::size_t>(bench::kModsPerScale * scale) ||
      floorCount != bench::kHalfLifeModsPerScale * scale)
    state.SkipWithError("the mod list is not complete");
}
BENCHMARK(BM_BuildModList)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_BuildModList)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_BuildModList)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_SelectBitmap(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  CTempFolder root;
  const std::string sprays = root.MakeFolder("sprays");
  const std::string bitmap = sprays + "/spray.bmp";
  bench::WriteNoisySpray(bitmap, width, height, 7);
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, sprays, "", 0, "");
  state.SetLabel(std::to_string(width) + " x " + std::to_string(height) + ", " +
                 bench::kNoisySprayFixture);

  CScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);
  if (!dlg->SelectSpray("spray.bmp")) {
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
  const std::string info = dlg->InfoLine()->text().toStdString();
  if (info.find(std::to_string(height) + " x " + std::to_string(width)) == std::string::npos ||
      dlg->Preview().GetImageWidth() != width)
    state.SkipWithError(("the bitmap was not shown: " + info).c_str());
}
BENCHMARK(BM_SelectBitmap)
    ->Args({112, 96})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(4000);
BENCHMARK(BM_SelectBitmap)
    ->Args({1120, 960})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

} // namespace
