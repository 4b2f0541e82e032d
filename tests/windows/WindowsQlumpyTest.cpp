// The Windows qlumpy started as Zavex starts it, where the player's folders have names beyond
// the letters of the system's code page.
#include "platform/Paths.h"
#include "platform/Process.h"

#include "tests/support/BmpWriter.h"
#include "tests/windows/WinScratch.h"

#include <chrono>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testsupport::Long;

class WindowsQlumpyTest : public testsupport::ScratchTest {
protected:
  // Writes the script Zavex writes at `script`, runs the tool on it as Zavex runs it, and checks
  // that it wrote a WAD at `wad`.
  void ExpectCompiles(const std::string& script, const std::string& wad,
                      const std::string& bitmap) {
    Write(script, "$DEST    \"" + wad + "\"\r\n\r\n$loadbmp    \"" + bitmap +
                      "\"\r\nZAVEX  miptex -1 -1 -1 -1\r\n");
    const ProgramRun run = RunProgramHidden({GetProgramFolder() + "qlumpy.exe", script}, 60s);
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exitStatus, 0) << run.errorLine;
    EXPECT_EQ(run.errorLine, "");
    EXPECT_EQ(Read(wad).substr(0, 4), "WAD3");
  }
};

TEST_F(WindowsQlumpyTest, CompilesInFoldersNamedInAnyScript) {
  // Cyrillic and Japanese are in no single Windows code page with each other, nor with "ü".
  const std::string folder = In("Спреи 日本 Jürgen");
  MakeFolder(folder);
  const std::string bitmap = folder + "\\мой спрей.bmp";
  const std::string wad = folder + "\\tempdecal.wad";
  const std::string script = folder + "\\scr1A.tmp";
  testsupport::WriteBmp(std::filesystem::path(testsupport::WideOf(bitmap)),
                        testsupport::Bmp(64, 32, 8));

  ExpectCompiles(script, wad, bitmap);
}

// A mod folder deeper than MAX_PATH: the tool is handed the paths as the player's folders
// give them, without the \\?\ form, and must reach them all the same.
TEST_F(WindowsQlumpyTest, CompilesInAFolderDeeperThanMaxPath) {
  std::string folder = m_root;
  for (const char part : {'a', 'b', 'c'}) {
    folder += "\\" + std::string(100, part);
    MakeFolder(folder);
  }
  ASSERT_GT(folder.size(), 300u);
  const std::string bitmap = folder + "\\spray.bmp";
  const std::string wad = folder + "\\tempdecal.wad";
  const std::string script = folder + "\\scr1B.tmp";
  {
    const std::vector<std::uint8_t> bytes = testsupport::MakeBmp(testsupport::Bmp(64, 32, 8));
    Write(bitmap, std::string(bytes.begin(), bytes.end()));
  }

  ExpectCompiles(script, wad, bitmap);
  // Nothing but the three files: the tool's temporary went with its rename.
  EXPECT_EQ(Names(folder).size(), 3u);
}

} // namespace
} // namespace platform
