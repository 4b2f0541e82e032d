// Tests of SprayInstaller: the script handed to qlumpy, every way a compile fails and what the
// player is told, installing a whole mod table, and the clean-up of leftovers. Small shell
// scripts stand in for qlumpy.
#include "spraybuild/SprayInstaller.h"
#include "platform/TestHooks.h"
#include "tests/support/HostErrors.h"

#include "platform/Files.h"
#include "spraybuild/QlumpyScript.h"
#include "tests/support/SprayWad.h"
#include "tests/support/StandInTool.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/vfs.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::Fails;
using testsupport::Ok;
using namespace std::chrono_literals;
using spraybuild::BuildFailure;
using spraybuild::SprayInstaller;
using Kind = BuildFailure::Kind;
using Names = std::vector<std::string>;

namespace {

using testsupport::StandInWad;

const std::string kOldSpray = "the player's old pldecal.wad";

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class SprayInstallerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    root = m_dir.path().toStdString();
    // A space in the program folder's name: the script and the tool's arguments must carry it.
    program = MakeFolder("Zavex Program") + "/";
    records = MakeFolder("records");
  }
  void TearDown() override { platform::SetRefuseWriteForTests({}); }

  std::string MakeFolder(const std::string& relative) const {
    fs::create_directories(fs::path(root) / relative);
    return root + "/" + relative;
  }
  std::string WriteFile(const std::string& relative, const std::string& bytes) const {
    const fs::path path = fs::path(root) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  std::string Tool(const std::string& folder) const {
    return folder + spraybuild::QlumpyFileName();
  }

  void InstallTool(const std::string& body, fs::perms perms = fs::perms(0755)) const {
    testsupport::WriteShellTool(Tool(program), body, perms);
  }
  // The copying stand-in (see StandInTool.h) in `folder`, by default the program folder.
  void InstallCopyingTool(const std::string& after = {}, const std::string& folder = {}) const {
    testsupport::WriteCopyingTool(Tool(folder.empty() ? program : folder), records, after);
  }
  int ToolRuns() const { return testsupport::StandInRuns(records); }

  // Everything a folder holds, sorted: after any compile only the fixture's own files may be
  // left in the program folder.
  static Names FilesIn(const std::string& folder) {
    Names names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  Names ProgramFiles() const { return FilesIn(program); }

  std::string Spray(const std::string& name) const { return WriteFile("my sprays/" + name, "BM"); }
  // A mod's pldecal.wad that already holds the player's old spray.
  std::string OldDestination(const std::string& mod) const {
    return WriteFile("hl/" + mod + "/pldecal.wad", kOldSpray);
  }
  std::string Destination(const std::string& mod) const {
    return root + "/hl/" + mod + "/pldecal.wad";
  }

  SprayInstaller Installer(std::chrono::milliseconds limit = spraybuild::kToolTimeLimit) const {
    return SprayInstaller(program, limit);
  }

  std::string root;
  std::string program; // ends with the separator
  std::string records; // where the stand-in tools note what they were given

private:
  QTemporaryDir m_dir;
};

// --- one compile ----------------------------------------------------------------------------

TEST_F(SprayInstallerTest, CompileHandsTheScriptToTheToolAndReplacesTheDestination) {
  InstallCopyingTool();
  const std::string bitmap = Spray("red logo.bmp");
  const std::string destination = OldDestination("cstrike");

  EXPECT_EQ(Installer().CompileBitmap(bitmap, destination), std::nullopt);

  EXPECT_EQ(ReadFile(destination), StandInWad(bitmap));
  // One argument, the script, to the tool in the program folder, run by its full path.
  EXPECT_EQ(ReadFile(records + "/args"), "1\n");
  EXPECT_EQ(ReadFile(records + "/tools"), Tool(program) + "\n");
  const std::string scriptPath = ReadFile(records + "/scriptPaths");
  EXPECT_EQ(scriptPath.substr(0, program.size() + 3), program + "scr") << scriptPath;
  EXPECT_TRUE(spraybuild::IsLeftoverTempFileName(
      fs::path(scriptPath.substr(0, scriptPath.size() - 1)).filename().string()))
      << scriptPath;
  // The four lines, CR LF each, the temporary WAD reserved in the program folder under a
  // hexadecimal number.
  const std::string script = ReadFile(records + "/scripts");
  const std::string head = "$DEST    \"" + program + "wad";
  const std::string tail =
      ".tmp\"\r\n\r\n$loadbmp    \"" + bitmap + "\"\r\nZAVEX  miptex -1 -1 -1 -1\r\n";
  ASSERT_GT(script.size(), head.size() + tail.size()) << script;
  EXPECT_EQ(script.substr(0, head.size()), head);
  EXPECT_EQ(script.substr(script.size() - tail.size()), tail);
  const std::string number = script.substr(head.size(), script.size() - head.size() - tail.size());
  EXPECT_TRUE(number.size() <= 8 &&
              number.find_first_not_of("0123456789ABCDEF") == std::string::npos)
      << number;
  // Both temporaries are gone again.
  EXPECT_EQ(ProgramFiles(), Names{spraybuild::QlumpyFileName()});
}

TEST_F(SprayInstallerTest, CompileCreatesAMissingDestinationFile) {
  InstallCopyingTool();
  const std::string bitmap = Spray("red.bmp");
  const std::string destination = MakeFolder("exports") + "/red.wad";

  EXPECT_EQ(Installer().CompileBitmap(bitmap, destination), std::nullopt);

  EXPECT_EQ(ReadFile(destination), StandInWad(bitmap));
  EXPECT_EQ(FilesIn(root + "/exports"), Names{"red.wad"});
}

// Every way the tool's run can fail: the failure names its kind and the text the player reads,
// the old pldecal.wad stays byte for byte and no temporary file is left behind.
struct CompileFailureCase {
  const char* name = "";
  // Writes: a tool that exits cleanly after writing `written` as the WAD.
  enum class Tool { None, Script, Copying, Writes } tool = Tool::None;
  std::string body = {}; // the script's body, or what the copying tool does after writing its WAD
  std::string written = {};
  fs::perms perms = fs::perms(0755);
  bool destinationFolderExists = true;
  std::chrono::milliseconds limit = spraybuild::kToolTimeLimit;
  Kind kind = Kind::ToolFailed;
  std::string message = {};
};

void PrintTo(const CompileFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class CompileFailureTest : public SprayInstallerTest,
                           public ::testing::WithParamInterface<CompileFailureCase> {};

using Tool = CompileFailureCase::Tool;

TEST_P(CompileFailureTest, LeavesTheOldSprayAndNoTemporaryFiles) {
  const CompileFailureCase& c = GetParam();
  if (c.tool == Tool::Script) InstallTool(c.body, c.perms);
  if (c.tool == Tool::Copying) InstallCopyingTool(c.body);
  if (c.tool == Tool::Writes) {
    WriteFile("records/written.wad", c.written);
    InstallTool("tr -d '\\r' < \"$1\" | sed -n 's/^\\$DEST    \"\\(.*\\)\"$/\\1/p' | "
                "while read -r d; do cat '" +
                records + "/written.wad' > \"$d\"; done\n");
  }
  const std::string destination =
      c.destinationFolderExists ? OldDestination("cstrike") : Destination("gone");

  const auto failure = Installer(c.limit).CompileBitmap(Spray("red.bmp"), destination);

  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, c.kind);
  EXPECT_EQ(spraybuild::DescribeFailure(*failure), c.message);
  if (c.destinationFolderExists)
    EXPECT_EQ(ReadFile(destination), kOldSpray);
  else
    EXPECT_FALSE(fs::exists(fs::path(destination).parent_path()));
  EXPECT_EQ(ProgramFiles(), c.tool == Tool::None ? Names{} : Names{spraybuild::QlumpyFileName()});
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CompileFailureTest,
    ::testing::Values(
        CompileFailureCase{
            .name = "MissingTool",
            .tool = Tool::None,
            .kind = Kind::ToolMissing,
            .message = "Cannot find \"qlumpy\".\nMake sure it is in the ZAVEX folder."},
        // Even root cannot start a file without an execute bit.
        CompileFailureCase{.name = "ToolNotExecutable",
                           .tool = Tool::Script,
                           .body = "exit 0\n",
                           .perms = fs::perms(0644),
                           .kind = Kind::ToolNotStarted,
                           .message = "An unexpected error occurred while trying to execute "
                                      "\"qlumpy\".\nError#: 13"},
        CompileFailureCase{.name = "FailsWithItsOwnReason",
                           .tool = Tool::Script,
                           .body = "echo 'qlumpy: the bitmap is 24-bit' >&2\nexit 1\n",
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy could not build the spray:\nthe bitmap is 24-bit"},
        // A complaint not of the tool's making (its loader, its shell) is passed on whole.
        CompileFailureCase{.name = "FailsWithAForeignReason",
                           .tool = Tool::Script,
                           .body = "echo 'error while loading shared libraries' >&2\nexit 127\n",
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy could not build the spray:\nerror while loading "
                                      "shared libraries"},
        CompileFailureCase{.name = "FailsSilently",
                           .tool = Tool::Script,
                           .body = "exit 3\n",
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy could not build the spray.\nExit status: 3"},
        CompileFailureCase{.name = "KilledBySignal",
                           .tool = Tool::Script,
                           .body = "kill -9 $$\n",
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy ended abnormally and did not build the spray."},
        // A WAD that the tool then disowns by its exit status replaces nothing.
        CompileFailureCase{.name = "WritesAWadButFails",
                           .tool = Tool::Copying,
                           .body = "exit 1\n",
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy could not build the spray.\nExit status: 1"},
        CompileFailureCase{.name = "WritesNothing",
                           .tool = Tool::Script,
                           .body = "exit 0\n",
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy finished but did not write the spray's WAD file."},
        // What the tool wrote is checked as the game checks a spray before it replaces
        // anything, whatever the tool's exit status says: bytes after the WAD's directory, a
        // texture wider than the game draws, a file larger than it takes.
        CompileFailureCase{.name = "WritesNoWad",
                           .tool = Tool::Writes,
                           .written = std::string(2048, 'x'),
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy finished, but the game would not load the WAD file "
                                      "it wrote:\nnot a WAD3 file"},
        CompileFailureCase{.name = "WritesBytesAfterTheDirectory",
                           .tool = Tool::Writes,
                           .written = testsupport::SprayWadBytes("red") + "trailing",
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy finished, but the game would not load the WAD file "
                                      "it wrote:\nthe directory is not at the end"},
        CompileFailureCase{.name = "WritesATooWideTexture",
                           .tool = Tool::Writes,
                           .written = testsupport::SprayWadBytes("wide", 272, 16),
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy finished, but the game would not load the WAD file "
                                      "it wrote:\ntexture 272 wide, at most 256"},
        CompileFailureCase{.name = "WritesATooLargeWad",
                           .tool = Tool::Writes,
                           .written = testsupport::SprayWadBytes("large", 128, 128),
                           .kind = Kind::ToolFailed,
                           .message = "qlumpy finished, but the game would not load the WAD file "
                                      "it wrote:\nmore than 20,480 bytes"},
        // Only the hanging tool gets a short limit: the others must finish however busy the
        // machine is, under the normal one.
        CompileFailureCase{.name = "Hangs",
                           .tool = Tool::Script,
                           .body = "sleep 30\n",
                           .limit = 300ms,
                           .kind = Kind::ToolTimedOut,
                           .message = "\"qlumpy\" did not finish within 300 milliseconds and was "
                                      "stopped.\nThe spray was not created."},
        CompileFailureCase{.name = "DestinationFolderMissing",
                           .tool = Tool::Copying,
                           .destinationFolderExists = false,
                           .kind = Kind::ReplaceFailed,
                           .message = "An unexpected error occurred after executing "
                                      "\"qlumpy\".\nError#: 2\nNo such file or directory"}),
    [](const ::testing::TestParamInfo<CompileFailureCase>& info) { return info.param.name; });

TEST_F(SprayInstallerTest, ADestinationThatRefusesTheWriteKeepsItsSpray) {
  InstallCopyingTool();
  const std::string destination = OldDestination("cstrike");
  platform::SetRefuseWriteForTests([&](const std::string& to) { return to == destination; });

  const auto failure = Installer().CompileBitmap(Spray("red.bmp"), destination);

  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, Kind::ReplaceFailed);
  EXPECT_EQ(failure->error, Fails(std::errc::permission_denied));
  EXPECT_EQ(ReadFile(destination), kOldSpray);
  EXPECT_EQ(ProgramFiles(), Names{spraybuild::QlumpyFileName()});
}

// A quote or line break would end the script's quoted text early: refused before any file is
// made and before the tool runs. Without a program folder to make the temporaries in, the
// compile stops before the tool as well.
TEST_F(SprayInstallerTest, CompilesThatCannotReachTheToolMakeNoFile) {
  struct Case {
    const char* name;
    std::string programSubfolder; // empty: the fixture's program folder
    bool programFolderExists;
    std::string bitmapName;
    Kind kind;
  };
  const Case cases[] = {
      {"quote in the bitmap", "", true, "say \"hi\".bmp", Kind::BitmapPathUnsafe},
      {"line break in the bitmap", "", true, "two\nlines.bmp", Kind::BitmapPathUnsafe},
      {"quote in the program folder", "odd\"place", true, "red.bmp", Kind::ProgramFolderUnsafe},
      {"program folder gone", "gone", false, "red.bmp", Kind::ScriptTempFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(records);
    MakeFolder("records");
    std::string folder = program;
    if (!c.programSubfolder.empty()) {
      folder = root + "/" + c.programSubfolder + "/";
      if (c.programFolderExists) MakeFolder(c.programSubfolder);
    }
    if (c.programFolderExists) InstallCopyingTool({}, folder);
    const std::string bitmap = root + "/my sprays/" + c.bitmapName;
    const std::string destination = OldDestination("cstrike");

    const auto failure = SprayInstaller(folder).CompileBitmap(bitmap, destination);

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, c.kind);
    const std::string expected =
        c.kind == Kind::ProgramFolderUnsafe
            ? "The ZAVEX folder\n" + folder +
                  "\nholds a double quote or a line break in its path, which cannot be handed "
                  "to \"qlumpy\".\nMove ZAVEX to a folder without them."
        : c.kind == Kind::BitmapPathUnsafe
            ? "The spray\n" + bitmap +
                  "\ncannot be compiled: its path holds a double quote or a line break, which "
                  "cannot be handed to \"qlumpy\".\nRename the file or its folder."
            : "Error creating temporary script file.";
    EXPECT_EQ(spraybuild::DescribeFailure(*failure), expected);
    EXPECT_EQ(ToolRuns(), 0);
    EXPECT_EQ(ReadFile(destination), kOldSpray);
    if (c.programFolderExists)
      EXPECT_EQ(FilesIn(folder), Names{spraybuild::QlumpyFileName()});
    else
      EXPECT_FALSE(fs::exists(folder));
  }
}

// The failures no stand-in tool can bring about here (a stopped compile ends its run as
// cancelled, untold), and the ways a time limit is told.
TEST(DescribeFailure, TextsOfTheTemporariesAndOfTheLimit) {
  struct Case {
    Kind kind;
    std::chrono::milliseconds limit;
    std::string text;
  };
  const Case cases[] = {
      {Kind::ScriptTempFailed, 0ms, "Error creating temporary script file."},
      {Kind::WadTempFailed, 0ms, "Error creating temporary wad file."},
      {Kind::ScriptWriteFailed, 0ms, "Error writing temporary script file."},
      {Kind::ToolStopped, 0ms,
       "\"qlumpy\" was stopped before it finished.\nThe spray was not created."},
      {Kind::ToolTimedOut, 60s,
       "\"qlumpy\" did not finish within 60 seconds and was stopped.\nThe spray was not created."},
      {Kind::ToolTimedOut, 1s,
       "\"qlumpy\" did not finish within 1 second and was stopped.\nThe spray was not created."},
      {Kind::ToolTimedOut, 1500ms,
       "\"qlumpy\" did not finish within 1500 milliseconds and was stopped.\nThe spray was not "
       "created."},
  };
  for (const Case& c : cases) {
    BuildFailure failure;
    failure.kind = c.kind;
    failure.limit = c.limit;
    EXPECT_EQ(spraybuild::DescribeFailure(failure), c.text);
  }
}

TEST(SprayInstallerLimit, NoLimitMeansTheNormalOne) {
  EXPECT_EQ(SprayInstaller("/p/", 250ms).ToolTimeLimit(), 250ms);
  // A limit of nothing would stop every run before it began.
  EXPECT_EQ(SprayInstaller("/p/", 0ms).ToolTimeLimit(), spraybuild::kToolTimeLimit);
  EXPECT_EQ(SprayInstaller("/p/", -5ms).ToolTimeLimit(), spraybuild::kToolTimeLimit);
  EXPECT_EQ(SprayInstaller("/p/").ToolTimeLimit(), 60s);
}

// --- a whole mod table ----------------------------------------------------------------------

mods::ModEntry Entry(const std::string& name, const std::string& destination,
                     const std::string& spray) {
  mods::ModEntry entry;
  entry.name = name;
  entry.destination = destination;
  entry.spray = spray;
  return entry;
}

std::string Steam(const std::string& destination) {
  return spraybuild::SteamSprayPath(destination);
}

bool HasWriteBit(const std::string& path) {
  return (fs::status(path).permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                            fs::perms::others_write)) != fs::perms::none;
}

TEST_F(SprayInstallerTest, InstallAllPutsBothFilesInPlaceLockedStepByStepThroughTheRenames) {
  InstallCopyingTool();
  const std::string bitmap = Spray("red.bmp");
  // Only the last three letters make a WAD spray, in any case.
  const std::string wadSpray =
      WriteFile("my sprays/X.WAD", testsupport::SprayWadBytes("ready-made"));
  const std::vector<mods::ModEntry> entries = {Entry("cstrike", OldDestination("cstrike"), bitmap),
                                               Entry("dod", OldDestination("dod"), ""),
                                               Entry("valve", OldDestination("valve"), wadSpray)};
  // How many renames had begun at each step.
  std::atomic<int> renames{0};
  platform::SetFileCallObserverForTests([&](platform::FileCall call, const std::string&) {
    if (call == platform::FileCall::Rename) ++renames;
  });
  std::vector<int> renamesAtStep;

  const spraybuild::InstallReport report =
      Installer().InstallAll(entries, [&] { renamesAtStep.push_back(renames); });

  platform::SetFileCallObserverForTests({});
  EXPECT_TRUE(report.Succeeded());
  // One step per entry (the one without a spray too) before any rename, then one per mod once
  // its two files are renamed; the two mods may be renamed side by side.
  ASSERT_EQ(renamesAtStep.size(), spraybuild::InstallSteps(entries));
  ASSERT_EQ(renamesAtStep.size(), 5u);
  EXPECT_EQ(std::vector<int>(renamesAtStep.begin(), renamesAtStep.begin() + 3),
            (std::vector<int>{0, 0, 0}));
  EXPECT_GE(renamesAtStep[3], 2);
  EXPECT_EQ(renamesAtStep[4], 4);
  for (const std::string& file : {Destination("cstrike"), Steam(Destination("cstrike"))}) {
    EXPECT_EQ(ReadFile(file), StandInWad(bitmap)) << file;
    EXPECT_FALSE(HasWriteBit(file)) << file;
  }
  for (const std::string& file : {Destination("valve"), Steam(Destination("valve"))}) {
    EXPECT_EQ(ReadFile(file), testsupport::SprayWadBytes("ready-made")) << file;
    EXPECT_FALSE(HasWriteBit(file)) << file;
  }
  EXPECT_EQ(ReadFile(Destination("dod")), kOldSpray);
  EXPECT_FALSE(fs::exists(Steam(Destination("dod"))));
  EXPECT_EQ(ToolRuns(), 1); // the WAD spray is copied, never compiled
  EXPECT_EQ(report.toolRuns, 1);
  EXPECT_EQ(ProgramFiles(), Names{spraybuild::QlumpyFileName()});
}

// A game that started before the new files were in read the old spray; one started after reads
// the new one. So the running games are looked for once every mod's two files are in place,
// once; a run with nothing to rename looks at its end.
TEST_F(SprayInstallerTest, RunningGamesAreLookedForOnceEveryModsFilesAreIn) {
  InstallCopyingTool();
  const std::string bitmap = Spray("red.bmp");
  std::vector<mods::ModEntry> installed;
  for (const char* mod : {"cstrike", "dod", "valve"})
    installed.push_back(Entry(mod, OldDestination(mod), bitmap));
  const std::vector<mods::ModEntry> nothing = {Entry("tfc", OldDestination("tfc"), "")};
  const std::vector<mods::ModEntry>* const runs[] = {&installed, &nothing};
  for (const std::vector<mods::ModEntry>* entries : runs) {
    int looks = 0;
    bool allNewThen = false;
    const SprayInstaller installer(program, spraybuild::kToolTimeLimit, [&] {
      ++looks;
      allNewThen = true;
      for (const mods::ModEntry& entry : *entries) {
        if (entry.spray.empty()) continue;
        for (const std::string& file : {entry.destination, Steam(entry.destination)})
          allNewThen = allNewThen && ReadFile(file) == StandInWad(bitmap);
      }
      return std::vector<std::string>{"Half-Life"};
    });

    const spraybuild::InstallReport report = installer.InstallAll(*entries, {});

    EXPECT_TRUE(report.Succeeded());
    EXPECT_EQ(looks, 1);
    EXPECT_TRUE(allNewThen);
    EXPECT_EQ(report.runningGames, std::vector<std::string>{"Half-Life"});
  }
  // Without a source nobody looks.
  EXPECT_TRUE(Installer().InstallAll(installed, {}).runningGames.empty());
}

// Players install one spray into many mods: it is compiled once.
TEST_F(SprayInstallerTest, OneBitmapInFiveModsIsCompiledOnce) {
  InstallCopyingTool();
  const std::string bitmap = Spray("red.bmp");
  const std::string other = Spray("blue.bmp");
  std::vector<mods::ModEntry> entries;
  for (const char* mod : {"cstrike", "dod", "gearbox", "tfc", "valve"})
    entries.push_back(Entry(mod, OldDestination(mod), bitmap));
  entries.push_back(Entry("ricochet", OldDestination("ricochet"), other));

  const spraybuild::InstallReport report = Installer().InstallAll(entries, {});

  EXPECT_TRUE(report.Succeeded());
  EXPECT_EQ(ToolRuns(), 2);
  for (const char* mod : {"cstrike", "dod", "gearbox", "tfc", "valve"}) {
    EXPECT_EQ(ReadFile(Destination(mod)), StandInWad(bitmap)) << mod;
    EXPECT_EQ(ReadFile(Steam(Destination(mod))), StandInWad(bitmap)) << mod;
  }
  EXPECT_EQ(ReadFile(Destination("ricochet")), StandInWad(other));
}

// The game keeps a read-only spray; the player asked for the new one, so Zavex replaces it.
// The game's spray cache goes, and nothing else in the mod folder changes.
TEST_F(SprayInstallerTest, ReadOnlySpraysAreReplacedAndTheCacheGoes) {
  InstallCopyingTool();
  const std::string bitmap = Spray("red.bmp");
  const std::string destination = OldDestination("cstrike");
  const std::string steam = WriteFile("hl/cstrike/tempdecal.wad", "the game's logo");
  for (const std::string& file : {destination, steam})
    fs::permissions(file, fs::perms(0444));
  const std::string cache = WriteFile("hl/cstrike/custom.hpk", "old sprays");
  const std::string cache2 = WriteFile("hl/cstrike/custom2.hpk", "old sprays");
  const std::string config = WriteFile("hl/cstrike/config.cfg", "name player");
  WriteFile("hl/cstrike/cl_dlls/client.so", "code");

  const spraybuild::InstallReport report =
      Installer().InstallAll(std::vector{Entry("cstrike", destination, bitmap)}, {});

  EXPECT_TRUE(report.Succeeded());
  EXPECT_EQ(ReadFile(destination), StandInWad(bitmap));
  EXPECT_EQ(ReadFile(steam), StandInWad(bitmap));
  EXPECT_FALSE(HasWriteBit(destination));
  EXPECT_FALSE(HasWriteBit(steam));
  EXPECT_FALSE(fs::exists(cache));
  EXPECT_FALSE(fs::exists(cache2));
  EXPECT_EQ(FilesIn(root + "/hl/cstrike"),
            (Names{"cl_dlls", "config.cfg", "pldecal.wad", "tempdecal.wad"}));
  EXPECT_EQ(ReadFile(config), "name player");
}

// A failed compile ends the run: the entries before it are installed, those after it are left
// as they were; a copy that failed before it is still reported.
TEST_F(SprayInstallerTest, InstallAllStopsAtTheFirstFailedCompile) {
  InstallCopyingTool();
  const std::string first = Spray("a.bmp");
  const std::string missing = root + "/my sprays/missing.wad";
  const std::string good = WriteFile("my sprays/good.wad", testsupport::SprayWadBytes("good"));
  const std::vector<mods::ModEntry> entries = {
      Entry("cstrike", OldDestination("cstrike"), first),
      Entry("dod", OldDestination("dod"), missing),
      Entry("gearbox", OldDestination("gearbox"), Spray("broken.bmp")),
      Entry("ricochet", OldDestination("ricochet"), good),
      Entry("valve", OldDestination("valve"), Spray("c.bmp"))};
  int steps = 0;

  const spraybuild::InstallReport report = Installer().InstallAll(entries, [&] { ++steps; });

  EXPECT_FALSE(report.Succeeded());
  ASSERT_TRUE(report.stoppedBy);
  EXPECT_EQ(spraybuild::DescribeFailure(*report.stoppedBy),
            "qlumpy could not build the spray:\ncannot read the bitmap");
  // dod's spray could not be read: one failure, naming the spray.
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].modName, "dod");
  EXPECT_EQ(report.failures[0].path, missing);
  EXPECT_EQ(steps, 4); // the two entries before the failed compile, and their renames
  EXPECT_EQ(ReadFile(Destination("cstrike")), StandInWad(first));
  EXPECT_EQ(ReadFile(Steam(Destination("cstrike"))), StandInWad(first));
  for (const char* untouched : {"dod", "gearbox", "ricochet", "valve"}) {
    EXPECT_EQ(ReadFile(Destination(untouched)), kOldSpray) << untouched;
    EXPECT_FALSE(fs::exists(Steam(Destination(untouched)))) << untouched;
  }
  EXPECT_EQ(ToolRuns(), 2);
  EXPECT_EQ(ProgramFiles(), Names{spraybuild::QlumpyFileName()});
}

// A file that cannot be written is named with its mod, the file and the system's reason; the
// other mods are still installed, and the run is no success.
TEST_F(SprayInstallerTest, FailedWritesAreCollectedAndTheRunGoesOn) {
  InstallCopyingTool();
  const std::string bitmap = Spray("red.bmp");
  const std::string good = WriteFile("my sprays/good.wad", testsupport::SprayWadBytes("good"));
  const std::string missing = root + "/my sprays/missing.wad";
  const std::string locked = Steam(OldDestination("gearbox"));
  platform::SetRefuseWriteForTests([&](const std::string& to) { return to == locked; });
  const std::vector<mods::ModEntry> entries = {
      Entry("cstrike", OldDestination("cstrike"), missing),
      Entry("dod", OldDestination("dod"), bitmap), Entry("gearbox", Destination("gearbox"), good),
      Entry("Retail Gone", root + "/retail gone/pldecal.wad", bitmap),
      Entry("valve", OldDestination("valve"), good)};
  int steps = 0;

  const spraybuild::InstallReport report = Installer().InstallAll(entries, [&] { ++steps; });

  EXPECT_FALSE(report.Succeeded());
  EXPECT_FALSE(report.stoppedBy);
  // Every step, for the mods that were not renamed too: the run went through.
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(spraybuild::DescribeFileFailures(report.failures),
            "The WAD spray \"" + missing + "\" could not be copied to cstrike.\nError#: 2\n" +
                missing +
                ": No such file or directory\n\n"
                "The WAD spray \"" +
                good +
                "\" could not be copied to gearbox.\nError#: 13\ngearbox, tempdecal.wad: "
                "Permission denied\n\n"
                "An unexpected error occurred after executing \"qlumpy\".\nError#: 2\nRetail Gone, "
                "pldecal.wad: No such file or directory\n\n"
                "An unexpected error occurred after executing \"qlumpy\".\nError#: 2\nRetail Gone, "
                "tempdecal.wad: No such file or directory");
  EXPECT_EQ(ReadFile(Destination("cstrike")), kOldSpray);
  EXPECT_EQ(ReadFile(Destination("dod")), StandInWad(bitmap));
  // Its tempdecal.wad was refused, so gearbox's pldecal.wad did not go in either.
  EXPECT_EQ(ReadFile(Destination("gearbox")), kOldSpray);
  EXPECT_FALSE(fs::exists(locked));
  EXPECT_FALSE(fs::exists(root + "/retail gone"));
  EXPECT_EQ(ReadFile(Destination("valve")), testsupport::SprayWadBytes("good"));
}

// A cache file that cannot be deleted is reported and undoes nothing.
TEST_F(SprayInstallerTest, ACacheThatStaysIsReported) {
  InstallCopyingTool();
  const std::string bitmap = Spray("red.bmp");
  const std::string cache = WriteFile("hl/cstrike/custom.hpk", "old sprays");
  platform::SetRefuseWriteForTests([&](const std::string& path) { return path == cache; });

  const spraybuild::InstallReport report =
      Installer().InstallAll(std::vector{Entry("cstrike", OldDestination("cstrike"), bitmap)}, {});

  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].kind, spraybuild::FileFailure::Kind::CacheDelete);
  EXPECT_EQ(spraybuild::DescribeFileFailures(report.failures),
            "The spray cache of cstrike could not be deleted.\nError#: 13\ncstrike, custom.hpk: "
            "Permission denied");
  EXPECT_TRUE(fs::exists(cache));
  EXPECT_EQ(ReadFile(Destination("cstrike")), StandInWad(bitmap));
}

// A bitmap changed on disk after it was checked and applied is checked again before it is
// compiled: one the game would refuse is not installed.
TEST_F(SprayInstallerTest, ABitmapThatNoLongerMeetsTheRulesIsNotCompiled) {
  InstallCopyingTool();
  // A 4096 x 4096 8-bit header: the area rule fails.
  std::string header(54, '\0');
  header[0] = 'B';
  header[1] = 'M';
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      header[at + i] = static_cast<char>(v >> (8 * i));
  };
  put32(14, 40);
  put32(18, 4096);
  put32(22, 4096);
  header[26] = 1;
  header[28] = 8;
  const std::string bitmap = WriteFile("my sprays/huge.bmp", header);

  const spraybuild::InstallReport report =
      Installer().InstallAll(std::vector{Entry("cstrike", OldDestination("cstrike"), bitmap)}, {});

  ASSERT_TRUE(report.stoppedBy);
  EXPECT_EQ(spraybuild::DescribeFailure(*report.stoppedBy),
            "The spray\n" + bitmap +
                "\nno longer meets the spray rules (4096* x 4096* x 8-bits) and was not "
                "installed.\nSelect it again to see what changed.");
  EXPECT_EQ(ToolRuns(), 0);
  EXPECT_EQ(ReadFile(Destination("cstrike")), kOldSpray);
}

// Restore Game Spray takes Zavex's spray off: tempdecal.wad goes, pldecal.wad is writable again.
TEST_F(SprayInstallerTest, RestoreGameSprayDeletesTempdecalAndUnlocksPldecal) {
  const std::string cstrike = OldDestination("cstrike");
  const std::string steam = WriteFile("hl/cstrike/tempdecal.wad", "zavex's spray");
  for (const std::string& file : {cstrike, steam})
    fs::permissions(file, fs::perms(0444));
  const std::string valve = OldDestination("valve"); // never installed: nothing to undo
  const std::string locked = WriteFile("hl/dod/tempdecal.wad", "zavex's spray");
  OldDestination("dod");
  platform::SetRefuseWriteForTests([&](const std::string& path) { return path == locked; });

  const std::vector<spraybuild::FileFailure> failures = Installer().RestoreGameSpray(
      std::vector{Entry("cstrike", cstrike, ""), Entry("valve", valve, ""),
                  Entry("dod", Destination("dod"), "")});

  EXPECT_FALSE(fs::exists(steam));
  EXPECT_TRUE(HasWriteBit(cstrike));
  EXPECT_EQ(ReadFile(cstrike), kOldSpray);
  EXPECT_EQ(ReadFile(valve), kOldSpray);
  EXPECT_EQ(spraybuild::DescribeFileFailures(failures),
            "The game's own spray could not be restored for dod.\nError#: 13\ndod, "
            "tempdecal.wad: Permission denied");
  EXPECT_TRUE(fs::exists(locked));
}

// Bytes read by this process so far, as the kernel counts them.
std::uint64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// A WAD spray is read at Create Sprays, once however many mods have it, and checked again:
// one replaced after Apply by bytes the game would refuse, or grown past what the game takes,
// stops the run like a changed bitmap, and the mods keep their old files. Compile To Wad's copy
// of one reads and checks it the same way and keeps the file it would have replaced.
TEST_F(SprayInstallerTest, AWadSprayIsReadOnceBoundedAndCheckedBeforeItIsInstalled) {
  std::string noise(100, '\0');
  std::uint32_t seed = 12345;
  for (char& c : noise)
    c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  struct Case {
    const char* what;
    std::uintmax_t sparseSize; // a file of this size made with ftruncate, else `bytes`
    std::string bytes;
    std::string detail; // why it was refused ("*": whatever the check says); empty: installed
  };
  const Case cases[] = {
      {"a whole spray", 0, testsupport::SprayWadBytes("mine"), ""},
      {"100 random bytes", 0, noise, "*"},
      {"one byte past the limit", spraybuild::kMaxSprayWadBytes + 1, "", "more than 20,480 bytes"},
      {"1 GB", std::uintmax_t(1) << 30, "", "more than 20,480 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root + "/hl");
    const std::string spray = WriteFile("my sprays/mine.wad", c.bytes);
    if (c.sparseSize != 0) fs::resize_file(spray, c.sparseSize);
    std::vector<mods::ModEntry> entries;
    for (const char* mod : {"cstrike", "dod", "valve"})
      entries.push_back(Entry(mod, OldDestination(mod), spray));
    const std::string copied = WriteFile("out/copy.wad", "the player's own copy.wad");
    int opens = 0;
    platform::SetFileCallObserverForTests([&](platform::FileCall call, const std::string& path) {
      if (call == platform::FileCall::Open && path == spray) ++opens;
    });
    std::uint64_t readBefore = BytesReadSoFar();

    const spraybuild::WadSprayCopy copy = Installer().CopyWadSpray(spray, copied);

    EXPECT_LE(opens, 1);
    EXPECT_LE(BytesReadSoFar() - readBefore, spraybuild::kMaxSprayWadBytes + 1 + 16 * 1024);
    EXPECT_EQ(copy.error, Ok());
    EXPECT_EQ(copy.Succeeded(), c.detail.empty());
    EXPECT_EQ(ReadFile(copied), c.detail.empty() ? c.bytes : "the player's own copy.wad");
    opens = 0;
    readBefore = BytesReadSoFar();

    const spraybuild::InstallReport report = Installer().InstallAll(entries, {});

    const std::uint64_t read = BytesReadSoFar() - readBefore;
    platform::SetFileCallObserverForTests({});
    EXPECT_LE(opens, 1);
    EXPECT_LE(read, spraybuild::kMaxSprayWadBytes + 1 + 16 * 1024); // the spray, a little else
    EXPECT_TRUE(report.failures.empty());
    if (c.detail.empty()) {
      EXPECT_TRUE(report.Succeeded());
      for (const char* mod : {"cstrike", "dod", "valve"}) {
        EXPECT_EQ(ReadFile(Destination(mod)), c.bytes) << mod;
        EXPECT_EQ(ReadFile(Steam(Destination(mod))), c.bytes) << mod;
      }
      continue;
    }
    ASSERT_TRUE(report.stoppedBy);
    ASSERT_TRUE(copy.refused);
    EXPECT_EQ(spraybuild::DescribeFailure(*copy.refused),
              spraybuild::DescribeFailure(*report.stoppedBy));
    const std::string told = spraybuild::DescribeFailure(*report.stoppedBy);
    const std::string head = "The spray\n" + spray + "\nno longer meets the spray rules (";
    const std::string tail = ") and was not installed.\nSelect it again to see what changed.";
    if (c.detail == "*") {
      EXPECT_TRUE(told.starts_with(head) && told.ends_with(tail) &&
                  told.size() > head.size() + tail.size())
          << told;
    } else {
      EXPECT_EQ(told, head + c.detail + tail);
    }
    for (const char* mod : {"cstrike", "dod", "valve"}) {
      EXPECT_EQ(ReadFile(Destination(mod)), kOldSpray) << mod;
      EXPECT_FALSE(fs::exists(Steam(Destination(mod)))) << mod;
    }
  }
}

TEST_F(SprayInstallerTest, CompileToWadsCopyOfAWadSprayThatCannotBeReadOrWrittenIsAnError) {
  // A spray that is gone, and a folder that is gone, are the host's errors; nothing is written.
  const std::string spray = WriteFile("my sprays/mine.wad", testsupport::SprayWadBytes("mine"));
  const std::string out = MakeFolder("out");
  EXPECT_EQ(Installer().CopyWadSpray(root + "/my sprays/gone.wad", out + "/gone.wad").error,
            Fails(std::errc::no_such_file_or_directory));
  EXPECT_TRUE(fs::is_empty(out));
  EXPECT_EQ(Installer().CopyWadSpray(spray, root + "/absent/copy.wad").error,
            Fails(std::errc::no_such_file_or_directory));
}

// The temporaries a replacement leaves beside the mods' files while it runs.
int TemporariesIn(const std::string& folder) {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".tmp") ++count;
  return count;
}

// A mod's two files go in together or not at all: one that cannot be written (a folder where
// tempdecal.wad should be, a disk that stays full for it) leaves both old files, and the mod
// is reported. On a disk that fills up, the mods go in one at a time, each freeing the space
// of the files it replaced, so that every mod that fits gets its spray.
TEST_F(SprayInstallerTest, AModsTwoFilesGoInTogetherAndAFullDiskTakesTheModsThatFit) {
  const std::string spray = WriteFile("my sprays/mine.wad", testsupport::SprayWadBytes("mine"));
  std::vector<mods::ModEntry> entries;
  std::vector<std::string> mods;
  for (int i = 0; i < 12; ++i) {
    mods.push_back("mod" + std::to_string(i));
    entries.push_back(Entry(mods.back(), OldDestination(mods.back()), spray));
  }
  MakeFolder("hl/mod3/tempdecal.wad");
  const std::string full = Steam(Destination("mod7"));
  // Room for one mod's two new files at a time; never for mod7's tempdecal.wad.
  platform::SetWriteErrorForTests([&](const std::string& path) {
    if (!path.ends_with(".tmp")) return Ok();
    if (path.rfind(full, 0) == 0) return Fails(std::errc::no_space_on_device);
    return TemporariesIn(root + "/hl") >= 2 ? Fails(std::errc::no_space_on_device) : Ok();
  });

  const spraybuild::InstallReport report = Installer().InstallAll(entries, {});

  platform::SetWriteErrorForTests({});
  EXPECT_EQ(spraybuild::DescribeFileFailures(report.failures),
            "The WAD spray \"" + spray +
                "\" could not be copied to mod3.\nmod3, tempdecal.wad is not a regular file\n\n"
                "The WAD spray \"" +
                spray +
                "\" could not be copied to mod7.\nError#: 28\nmod7, tempdecal.wad: No space left "
                "on device");
  EXPECT_EQ(report.modsInstalled, 10);
  for (const std::string& mod : mods) {
    SCOPED_TRACE(mod);
    if (mod == "mod3" || mod == "mod7") {
      EXPECT_EQ(ReadFile(Destination(mod)), kOldSpray);
      EXPECT_EQ(fs::exists(Steam(Destination(mod))), mod == "mod3");
    } else {
      EXPECT_EQ(ReadFile(Destination(mod)), testsupport::SprayWadBytes("mine"));
      EXPECT_EQ(ReadFile(Steam(Destination(mod))), testsupport::SprayWadBytes("mine"));
    }
  }
  EXPECT_EQ(TemporariesIn(root + "/hl"), 0);
}

// A cancel between renames or while the new files are written: the mods renamed by then have
// both new files, every other mod both old ones, no temporary is left, and the run says it was
// cancelled.
TEST_F(SprayInstallerTest, ACancelLeavesEachModAllOldOrAllNew) {
  const std::string spray = WriteFile("my sprays/mine.wad", testsupport::SprayWadBytes("mine"));
  struct Case {
    const char* what;
    platform::FileCall call; // the cancel comes with the nth call of this kind
    int nth;
    int fewest; // mods installed
    int most;
  };
  const Case cases[] = {
      {"between renames", platform::FileCall::Rename, 6, 3, 39},
      // Every temporary of a batch is written before the first rename: none goes in.
      {"while the files are written", platform::FileCall::Open, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root + "/hl");
    std::vector<mods::ModEntry> entries;
    for (int i = 0; i < 40; ++i) {
      const std::string mod = "mod" + std::to_string(i);
      entries.push_back(Entry(mod, OldDestination(mod), spray));
      WriteFile("hl/" + mod + "/tempdecal.wad", "the game's logo");
    }
    std::atomic<int> calls{0};
    std::stop_source cancel;
    platform::SetFileCallObserverForTests([&](platform::FileCall call, const std::string& path) {
      if (call == c.call && (call != platform::FileCall::Open || path.ends_with(".tmp")) &&
          ++calls == c.nth)
        cancel.request_stop();
    });

    const spraybuild::InstallReport report =
        Installer().InstallAll(entries, {}, cancel.get_token());

    platform::SetFileCallObserverForTests({});
    EXPECT_TRUE(report.cancelled);
    EXPECT_FALSE(report.Succeeded());
    EXPECT_TRUE(report.failures.empty());
    int installed = 0;
    for (const mods::ModEntry& entry : entries) {
      SCOPED_TRACE(entry.name);
      const bool isNew = ReadFile(entry.destination) == testsupport::SprayWadBytes("mine");
      EXPECT_EQ(ReadFile(Steam(entry.destination)),
                isNew ? testsupport::SprayWadBytes("mine") : "the game's logo");
      if (!isNew) {
        EXPECT_EQ(ReadFile(entry.destination), kOldSpray);
      }
      installed += isNew ? 1 : 0;
    }
    EXPECT_EQ(installed, report.modsInstalled);
    EXPECT_GE(installed, c.fewest);
    EXPECT_LE(installed, c.most);
    EXPECT_EQ(TemporariesIn(root + "/hl"), 0);
  }
}

// Whether this machine flushes the test's files with one syncfs of their file system: a kernel
// that reports write errors to syncfs, on a local file system whose own sync commits all of it.
bool FlushedWholeHere(const std::string& path) {
  struct utsname host {};
  unsigned major = 0, minor = 0;
  if (::uname(&host) != 0 || std::sscanf(host.release, "%u.%u", &major, &minor) != 2 ||
      (major < 5 || (major == 5 && minor < 8)))
    return false;
  struct statfs fs {};
  if (::statfs(path.c_str(), &fs) != 0) return false;
  switch (static_cast<std::uint32_t>(fs.f_type)) {
  case EXT4_SUPER_MAGIC:
  case XFS_SUPER_MAGIC:
  case BTRFS_SUPER_MAGIC:
  case F2FS_SUPER_MAGIC:
  case TMPFS_MAGIC: return true;
  default: return false;
  }
}

// What durability needs and no more: each temporary created once with its final mode (a
// change of mode only where the umask would cut it), one look at each destination and each
// folder; then either one syncfs of the file system after the writes and one after the renames,
// or, where the file system cannot be flushed whole, every temporary and each folder flushed
// once. The replaced files keep who may read them whatever the umask.
TEST_F(SprayInstallerTest, OneSprayIntoTenModsMakesOnlyTheCallsItNeeds) {
  const std::string spray = WriteFile("my sprays/mine.wad", testsupport::SprayWadBytes("mine"));
  for (const bool flushWhole : {true, false}) {
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
      const bool whole = flushWhole && FlushedWholeHere(root);
      SCOPED_TRACE(std::string(whole ? "one flush of the file system" : "a flush of each file") +
                   ", umask 0" + std::to_string(mask == 022 ? 22 : 77));
      fs::remove_all(root + "/hl");
      std::vector<mods::ModEntry> entries;
      for (int i = 0; i < 10; ++i) {
        const std::string mod = "mod" + std::to_string(i);
        entries.push_back(Entry(mod, OldDestination(mod), spray));
        WriteFile("hl/" + mod + "/tempdecal.wad", "the game's logo");
        for (const std::string& file : {Destination(mod), Steam(Destination(mod))})
          fs::permissions(file, fs::perms(0644));
      }
      std::map<std::string, int> opens, stats, chmods, flushes;
      int fileSystemFlushes = 0;
      platform::SetFileCallObserverForTests([&](platform::FileCall call, const std::string& path) {
        using platform::FileCall;
        if (path.rfind(root + "/hl", 0) != 0) return;
        switch (call) {
        case FileCall::Open: ++opens[path]; break;
        case FileCall::Stat: ++stats[path]; break;
        case FileCall::Chmod: ++chmods[path]; break;
        case FileCall::Flush: ++flushes[path]; break;
        case FileCall::FlushFileSystem: ++fileSystemFlushes; break;
        case FileCall::Rename: break;
        }
      });
      platform::SetFileSystemFlushForTests(flushWhole);
      const mode_t before = ::umask(mask);

      const spraybuild::InstallReport report = Installer().InstallAll(entries, {});

      ::umask(before);
      platform::SetFileSystemFlushForTests(true);
      platform::SetFileCallObserverForTests({});
      EXPECT_TRUE(report.Succeeded());
      int temporaries = 0, folders = 0;
      for (const auto& [path, count] : opens) {
        EXPECT_EQ(count, 1) << path;
        ++(path.ends_with(".tmp") ? temporaries : folders);
      }
      EXPECT_EQ(temporaries, 20);
      // Opened to flush the file system, or each folder to flush it.
      EXPECT_EQ(folders, whole ? 1 : 10);
      EXPECT_EQ(fileSystemFlushes, whole ? 2 : 0);
      int flushedTemporaries = 0;
      for (const auto& [path, count] : flushes) {
        EXPECT_EQ(count, 1) << path;
        flushedTemporaries += path.ends_with(".tmp") ? 1 : 0;
      }
      EXPECT_EQ(flushedTemporaries, whole ? 0 : 20);
      for (const mods::ModEntry& entry : entries) {
        const std::string folder = entry.destination.substr(0, entry.destination.rfind('/') + 1);
        EXPECT_EQ(stats[entry.destination], 1) << entry.destination;
        EXPECT_EQ(stats[Steam(entry.destination)], 1) << entry.destination;
        EXPECT_EQ(stats[folder], 1) << folder;
        EXPECT_EQ(flushes[folder], whole ? 0 : 1) << folder;
        for (const std::string& file : {entry.destination, Steam(entry.destination)}) {
          EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444)) << file;
          EXPECT_EQ(ReadFile(file), testsupport::SprayWadBytes("mine")) << file;
        }
      }
      // Under 022 the mode given at creation is whole; under 077 it must be set again.
      EXPECT_EQ(chmods.size(), mask == 022 ? 0u : 20u);
    }
  }
}

// What a file of the mod or the spray turned out to be is said in words: not a regular file,
// or a link that is never written through.
TEST(DescribeFileFailures, SaysWhatTheFileIs) {
  using spraybuild::FileFailure;
  const FileFailure failures[] = {
      {FileFailure::Kind::Copy, "/s/a.wad", "cstrike", "/hl/cstrike/pldecal.wad",
       Fails(std::errc::invalid_argument)},
      {FileFailure::Kind::CompiledWrite, "/s/b.bmp", "dod", "/hl/dod/tempdecal.wad",
       Fails(std::errc::is_a_directory)},
      {FileFailure::Kind::Restore, "", "valve", "/hl/valve/pldecal.wad",
       Fails(std::errc::too_many_symbolic_link_levels)},
      {.kind = FileFailure::Kind::Copy,
       .spray = "/s/pipe.wad",
       .modName = "tfc",
       .path = "/s/pipe.wad",
       .error = Fails(std::errc::invalid_argument),
       .sprayUnreadable = true},
  };
  EXPECT_EQ(spraybuild::DescribeFileFailures(failures),
            "The WAD spray \"/s/a.wad\" could not be copied to cstrike.\ncstrike, pldecal.wad is "
            "not a regular file\n\n"
            "An unexpected error occurred after executing \"qlumpy\".\ndod, tempdecal.wad is not a "
            "regular file\n\n"
            "The game's own spray could not be restored for valve.\nvalve, pldecal.wad is a link; "
            "Zavex replaces links but never writes through them\n\n"
            "The WAD spray \"/s/pipe.wad\" could not be copied to tfc.\n/s/pipe.wad is not a "
            "regular file");
}

// A bitmap that became a pipe or a device is named as such, never opened for reading.
TEST_F(SprayInstallerTest, ABitmapThatIsNoRegularFileIsSaidToBeOne) {
  InstallCopyingTool();
  const std::string pipe = root + "/my sprays/pipe.bmp";
  MakeFolder("my sprays");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string device = root + "/my sprays/zero.bmp";
  fs::create_symlink("/dev/zero", device);
  for (const std::string& bitmap : {pipe, device}) {
    SCOPED_TRACE(bitmap);
    const spraybuild::InstallReport report = Installer().InstallAll(
        std::vector{Entry("cstrike", OldDestination("cstrike"), bitmap)}, {});
    ASSERT_TRUE(report.stoppedBy);
    EXPECT_EQ(spraybuild::DescribeFailure(*report.stoppedBy),
              "The spray\n" + bitmap + "\nis not a regular file.");
    const auto compiled = Installer().CompileBitmap(bitmap, root + "/out.wad");
    ASSERT_TRUE(compiled);
    EXPECT_EQ(compiled->kind, Kind::SprayNotRegular);
  }
  EXPECT_EQ(ToolRuns(), 0);
  EXPECT_EQ(ReadFile(Destination("cstrike")), kOldSpray);
}

// Restore never writes through a link: a pldecal.wad that is one is removed itself, and the
// file it pointed to stays as it was.
TEST_F(SprayInstallerTest, RestoreRemovesALinkItself) {
  const std::string elsewhere = WriteFile("elsewhere/spray.wad", "the player's file");
  fs::permissions(elsewhere, fs::perms(0444));
  MakeFolder("hl/cstrike");
  fs::create_symlink(elsewhere, Destination("cstrike"));

  EXPECT_TRUE(Installer()
                  .RestoreGameSpray(std::vector{Entry("cstrike", Destination("cstrike"), "")})
                  .empty());

  EXPECT_FALSE(fs::is_symlink(Destination("cstrike")));
  EXPECT_FALSE(fs::exists(Destination("cstrike")));
  EXPECT_EQ(ReadFile(elsewhere), "the player's file");
  EXPECT_FALSE(HasWriteBit(elsewhere));
}

TEST_F(SprayInstallerTest, InstallAllOfNothingSucceedsWithoutASingleStep) {
  int steps = 0;
  const spraybuild::InstallReport report = Installer().InstallAll({}, [&] { ++steps; });
  EXPECT_TRUE(report.Succeeded());
  EXPECT_EQ(steps, 0);
}

// --- the start-up clean-up ------------------------------------------------------------------

TEST_F(SprayInstallerTest, CleanUpRemovesOnlyTheCompilesLeftovers) {
  // Only the exact names a compile reserves go; the player's look-alikes stay.
  for (const char* name :
       {"scr1A.tmp", "wad2F.tmp", "WAD2F.TMP", "Scrapbook.TMP", "screenshot notes.tmp", "notes.tmp",
        "scr3.txt", "wadding.wad", "sub/scr9.tmp"})
    WriteFile(std::string("Zavex Program/") + name, "x");
  MakeFolder("Zavex Program/scrA.tmp");

  Installer().DeleteLeftoverTempFiles();

  EXPECT_EQ(ProgramFiles(), (Names{"Scrapbook.TMP", "WAD2F.TMP", "notes.tmp", "scr3.txt",
                                   "scrA.tmp", "screenshot notes.tmp", "sub", "wadding.wad"}));
  EXPECT_TRUE(fs::exists(program + "sub/scr9.tmp"));
}

// Without a known program folder nothing is searched, least of all the folder the program was
// started from, which may hold the player's own files.
TEST_F(SprayInstallerTest, CleanUpWithoutAProgramFolderSearchesNothing) {
  WriteFile("Zavex Program/scr4.tmp", "x");
  const fs::path started = fs::current_path();
  fs::current_path(program);
  SprayInstaller("").DeleteLeftoverTempFiles();
  fs::current_path(started);
  EXPECT_TRUE(fs::exists(program + "scr4.tmp"));
}

} // namespace
