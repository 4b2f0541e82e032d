// Whole processes: the qlumpy tool compiling one spray, beside a process doing as little as it
// can.
#include "bench/BenchSupport.h"

#include "platform/Paths.h"
#include "spraybuild/QlumpyScript.h"
#include "tests/support/TestWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::CTempFolder;

namespace {

void BM_QlumpyProcess(benchmark::State& state) {
  CTempFolder root;
  const std::string tool = bench::OwnFolder() + spraybuild::QlumpyFileName();
  // A typical spray, 112 x 96 in 255 colours of clouds, a gradient and noise: nearly every block
  // of the mip levels has a mean colour of its own, so the tool searches the palette for each.
  const std::string bitmap = root / "spray.bmp";
  bench::WriteSprayBitmap(bitmap);
  const std::string script =
      root.WriteFile("spray.scr", spraybuild::QlumpyScriptText(root / "spray.wad", bitmap));

  bool allRan = true;
  bench::CPairedTimes times;
  times.Run(
      state,
      [&] {
        allRan = allRan && bench::RunBare({tool, script}).exitStatus == 0;
      },
      [&] { allRan = allRan && bench::RunBare({"/bin/true"}).exitStatus == 0; });
  if (!allRan) state.SkipWithError("a process failed");
}
BENCHMARK(BM_QlumpyProcess)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace
