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
using testsupport::TempFolder;

namespace {

void BM_QlumpyProcess(benchmark::State& state) {
  TempFolder root;
  const std::string tool = bench::OwnFolder() + spraybuild::QlumpyFileName();
  // A typical spray, 112 x 96 in 255 colours of clouds, a gradient and noise: nearly every block
  // of the mip levels has a mean colour of its own, so the tool searches the palette for each.
  const std::string bitmap = root / "spray.bmp";
  bench::WriteSprayBitmap(bitmap);
  const std::string wad = root / "spray.wad";
  const std::string script = root.WriteFile("spray.scr", spraybuild::QlumpyScriptText(wad, bitmap));
  // The program runs the tool into an empty file it has just reserved, never over a WAD that
  // is there already: before each run the destination is such a file again, outside the times.
  const auto reserveDestination = [&] {
    fs::remove(wad);
    std::ofstream(wad, std::ios::binary);
  };
  reserveDestination();

  bool allRan = true;
  bench::PairedTimes times;
  times.Run(
      state,
      [&] {
        allRan = allRan && bench::RunBare({tool, script}).exitStatus == 0;
      },
      [&] { allRan = allRan && bench::RunBare({"/bin/true"}).exitStatus == 0; },
      [&] {
        allRan = allRan && fs::file_size(wad) > 0;
        reserveDestination();
      });
  if (!allRan) state.SkipWithError("a process failed");
}
BENCHMARK(BM_QlumpyProcess)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace
