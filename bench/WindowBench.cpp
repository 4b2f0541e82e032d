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
#include <QLabel>
#include <QPainter>

#include <algorithm>

#include <string>

using testsupport::ScriptedPrompts;
using testsupport::TempFolder;
using testsupport::TestWindow;

namespace {

using bench::StartWindow;

void BM_FillSprayList(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  TempFolder root;
  const std::string sprays = root.MakeFolder("sprays");
  bench::WriteSprayFolder(sprays, scale, 1);
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, sprays, "", 0, "");
  state.SetLabel(bench::Count(bench::kSpraysPerScale * scale) +
                 " sprays (.bmp, .BMP, .wad, .WAD) + " +
                 bench::Count(bench::kOtherFilesPerScale * scale) + " other files");

  ScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);

  // The folder is read when the player chooses what to list: choosing the favourites again
  // reads it afresh and refills the spray list. The time runs until the list is laid out and
  // drawn, as the player sees it.
  std::size_t floorCount = 0;
  bench::PairedTimes times;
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
  TempFolder root;
  const std::string halfLife = root.MakeFolder("Half-Life");
  bench::WriteScaledHalfLife(halfLife, scale);
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, "", halfLife, bench::kRetailModsPerScale * scale,
                       root.Path() + "/retail");
  state.SetLabel(bench::Count(bench::kHalfLifeModsPerScale * scale) + " mod folders + " +
                 bench::Count(bench::kOtherFoldersPerScale * scale) + " others + " +
                 bench::Count(bench::kRetailModsPerScale * scale) + " retail mods");

  ScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);

  int floorCount = 0;
  bench::PairedTimes times;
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

// Counts the paint events of a widget and of every widget inside it, whichever of them draws
// the picture.
class PaintCounter : public QObject {
public:
  void Watch(QWidget& widget) {
    widget.installEventFilter(this);
    for (QWidget* child : widget.findChildren<QWidget*>())
      child->installEventFilter(this);
  }
  int Count() const { return m_count; }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++m_count;
    return false;
  }

private:
  int m_count = 0;
};

// Selecting a bitmap, as the player sees it: from the selection change until the preview and
// the info line are painted anew. Two sprays of the same size take turns, so each selection
// shows a new picture.
void BM_SelectBitmap(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  TempFolder root;
  const std::string sprays = root.MakeFolder("sprays");
  const std::string names[2] = {"first.bmp", "second.bmp"};
  QString paths[2];
  for (int i = 0; i < 2; ++i) {
    const std::string path = sprays + "/" + names[i];
    bench::WriteNoisySpray(path, width, height, 7 + static_cast<unsigned>(i));
    paths[i] = QString::fromStdString(path);
  }
  const std::string program = root.MakeFolder("program") + "/";
  bench::WriteSettings(program, sprays, "", 0, "");
  state.SetLabel(std::to_string(width) + " x " + std::to_string(height) + ", " +
                 bench::kNoisySprayFixture);

  ScriptedPrompts prompts;
  const auto dlg = StartWindow(prompts, program);
  QModelIndex rows[2];
  const std::vector<std::string> lines = dlg->SprayLines();
  for (int i = 0; i < 2; ++i) {
    const auto line = std::find(lines.begin(), lines.end(), names[i]);
    if (line == lines.end()) {
      state.SkipWithError("the bitmaps are not listed");
      return;
    }
    rows[i] = dlg->SprayList()->model()->index(static_cast<int>(line - lines.begin()), 0);
  }
  QWidget& preview = dlg->Preview();
  QLabel& info = *dlg->InfoLine();
  PaintCounter previewPaints, infoPaints;
  previewPaints.Watch(preview);
  infoPaints.Watch(info);
  // The floor draws into a surface of the preview's size, as the screen would show it.
  QImage surface(preview.contentsRect().size() * preview.devicePixelRatioF(), QImage::Format_RGB32);
  surface.fill(Qt::white);
  dlg->SprayList()->setCurrentIndex(rows[1]);
  QCoreApplication::processEvents();

  int shown = 1; // the second is selected: the first run selects the first
  int unpainted = 0;
  bench::PairedTimes times;
  times.Run(
      state,
      [&] {
        const int previewBefore = previewPaints.Count();
        const int infoBefore = infoPaints.Count();
        dlg->SprayList()->setCurrentIndex(rows[shown ^= 1]);
        // The window's next frame, painted now instead of at the display's next refresh: the
        // repaint of the info line paints everything the change left to draw with it (the
        // list's two lines, the preview, the icons). The line itself is painted even where its
        // text stays, as for two sprays of one size: a frame that holds it costs no less.
        info.repaint();
        QCoreApplication::processEvents();
        if (previewPaints.Count() == previewBefore || infoPaints.Count() == infoBefore) ++unpainted;
      },
      [&] {
        QImageReader reader(paths[shown]);
        const QImage image = reader.read();
        QPainter painter(&surface);
        painter.drawImage(0, 0, image);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
      });
  // The info line marks each side that breaks a rule with a star; the size is what counts.
  std::string infoText = info.text().toStdString();
  std::erase(infoText, '*');
  if (infoText.find(std::to_string(height) + " x " + std::to_string(width)) == std::string::npos)
    state.SkipWithError(("the bitmap was not shown: " + infoText).c_str());
  else if (unpainted > 0)
    state.SkipWithError("a selection was not painted");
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
