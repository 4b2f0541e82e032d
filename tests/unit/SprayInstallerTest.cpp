// Tests of SprayInstaller: the script handed to qlumpy, every way a compile fails and what the
// player is told, installing a whole mod table, and the clean-up of leftovers. Small shell
// scripts stand in for qlumpy.
#include "spraybuild/SprayInstaller.h"
#include "platform/TestHooks.h"

#include "platform/Files.h"
#include "spraybuild/QlumpyScript.h"
#include "tests/support/StandInTool.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using spraybuild::BuildFailure;
using spraybuild::SprayInstaller;
using Kind = BuildFailure::Kind;
using Names = std::vector<std::string>;

namespace {

using testsupport::kStandInWadHeader;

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

  EXPECT_EQ(ReadFile(destination), kStandInWadHeader + bitmap);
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

  EXPECT_EQ(ReadFile(destination), kStandInWadHeader + bitmap);
  EXPECT_EQ(FilesIn(root + "/exports"), Names{"red.wad"});
}

// Every way the tool's run can fail: the failure names its kind and the text the player reads,
// the old pldecal.wad stays byte for byte and no temporary file is left behind.
struct CompileFailureCase {
  const char* name = "";
  enum class Tool { None, Script, Copying } tool = Tool::None;
  std::string body = {}; // the script's body, or what the copying tool does after writing its WAD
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
                           .message = "An unexpected error occured while trying to execute "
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
        CompileFailureCase{
            .name = "WritesNoWad",
            .tool = Tool::Script,
            .body = "tr -d '\\r' < \"$1\" | sed -n 's/^\\$DEST    \"\\(.*\\)\"$/\\1/p' | "
                    "while read -r d; do echo garbage-garbage > \"$d\"; done\n",
            .kind = Kind::ToolFailed,
            .message =
                "qlumpy finished, but the WAD file it wrote cannot be read:\nnot a WAD3 file"},
        // The whole WAD is read before it replaces anything: a header whose one lump lies
        // beyond the end of the file is no spray, whatever the tool's exit status says.
        CompileFailureCase{
            .name = "WritesATruncatedWad",
            .tool = Tool::Script,
            .body = "tr -d '\r' < \"$1\" | sed -n 's/^\\$DEST    \"\\(.*\\)\"$/\\1/p' | "
                    "while read -r d; do printf 'WAD3\\001\\000\\000\\000\\014\\000\\000\\000' > "
                    "\"$d\"; "
                    "done\n",
            .kind = Kind::ToolFailed,
            .message = "qlumpy finished, but the WAD file it wrote cannot be read:\nthe WAD "
                       "directory lies outside the file"},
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
                           .message = "An unexpected error occured after executing "
                                      "\"qlumpy\".\nError#: 2\nNo such file or directory"}),
    [](const ::testing::TestParamInfo<CompileFailureCase>& info) { return info.param.name; });

TEST_F(SprayInstallerTest, ADestinationThatRefusesTheWriteKeepsItsSpray) {
  InstallCopyingTool();
  const std::string destination = OldDestination("cstrike");
  platform::SetRefuseWriteForTests([&](const std::string& to) { return to == destination; });

  const auto failure = Installer().CompileBitmap(Spray("red.bmp"), destination);

  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, Kind::ReplaceFailed);
  EXPECT_EQ(failure->error, 13);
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

// The failures no stand-in tool can bring about here, and the ways a time limit is told.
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

TEST_F(SprayInstallerTest, InstallAllPutsBothFilesInPlaceLockedOneStepPerEntry) {
  InstallCopyingTool();
  const std::string bitmap = Spray("red.bmp");
  // Only the last three letters make a WAD spray, in any case.
  const std::string wadSpray = WriteFile("my sprays/X.WAD", kStandInWadHeader + "ready-made");
  const std::vector<mods::ModEntry> entries = {Entry("cstrike", OldDestination("cstrike"), bitmap),
                                               Entry("dod", OldDestination("dod"), ""),
                                               Entry("valve", OldDestination("valve"), wadSpray)};
  int steps = 0;

  const spraybuild::InstallReport report = Installer().InstallAll(entries, [&] { ++steps; });

  EXPECT_TRUE(report.Succeeded());
  EXPECT_EQ(steps, 3); // the entry without a spray too
  for (const std::string& file : {Destination("cstrike"), Steam(Destination("cstrike"))}) {
    EXPECT_EQ(ReadFile(file), kStandInWadHeader + bitmap) << file;
    EXPECT_FALSE(HasWriteBit(file)) << file;
  }
  for (const std::string& file : {Destination("valve"), Steam(Destination("valve"))}) {
    EXPECT_EQ(ReadFile(file), kStandInWadHeader + "ready-made") << file;
    EXPECT_FALSE(HasWriteBit(file)) << file;
  }
  EXPECT_EQ(ReadFile(Destination("dod")), kOldSpray);
  EXPECT_FALSE(fs::exists(Steam(Destination("dod"))));
  EXPECT_EQ(ToolRuns(), 1); // the WAD spray is copied, never compiled
  EXPECT_EQ(report.toolRuns, 1);
  EXPECT_EQ(ProgramFiles(), Names{spraybuild::QlumpyFileName()});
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
    EXPECT_EQ(ReadFile(Destination(mod)), kStandInWadHeader + bitmap) << mod;
    EXPECT_EQ(ReadFile(Steam(Destination(mod))), kStandInWadHeader + bitmap) << mod;
  }
  EXPECT_EQ(ReadFile(Destination("ricochet")), kStandInWadHeader + other);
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
  EXPECT_EQ(ReadFile(destination), kStandInWadHeader + bitmap);
  EXPECT_EQ(ReadFile(steam), kStandInWadHeader + bitmap);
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
  const std::string good = WriteFile("my sprays/good.wad", kStandInWadHeader + "good");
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
  ASSERT_EQ(report.failures.size(), 2u); // both of dod's files
  EXPECT_EQ(report.failures[0].modName, "dod");
  EXPECT_EQ(report.failures[1].path, Steam(Destination("dod")));
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(ReadFile(Destination("cstrike")), kStandInWadHeader + first);
  EXPECT_EQ(ReadFile(Steam(Destination("cstrike"))), kStandInWadHeader + first);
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
  const std::string good = WriteFile("my sprays/good.wad", kStandInWadHeader + "good");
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
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(spraybuild::DescribeFileFailures(report.failures),
            "The WAD spray \"" + missing +
                "\" could not be copied to cstrike.\nError#: 2\ncstrike, pldecal.wad: No such "
                "file or directory\n\n"
                "The WAD spray \"" +
                missing +
                "\" could not be copied to cstrike.\nError#: 2\ncstrike, tempdecal.wad: No such "
                "file or directory\n\n"
                "The WAD spray \"" +
                good +
                "\" could not be copied to gearbox.\nError#: 13\ngearbox, tempdecal.wad: "
                "Permission denied\n\n"
                "An unexpected error occured after executing \"qlumpy\".\nError#: 2\nRetail Gone, "
                "pldecal.wad: No such file or directory\n\n"
                "An unexpected error occured after executing \"qlumpy\".\nError#: 2\nRetail Gone, "
                "tempdecal.wad: No such file or directory");
  EXPECT_EQ(ReadFile(Destination("cstrike")), kOldSpray);
  EXPECT_EQ(ReadFile(Destination("dod")), kStandInWadHeader + bitmap);
  // The pldecal.wad of gearbox went in; its tempdecal.wad was refused.
  EXPECT_EQ(ReadFile(Destination("gearbox")), kStandInWadHeader + "good");
  EXPECT_FALSE(fs::exists(locked));
  EXPECT_FALSE(fs::exists(root + "/retail gone"));
  EXPECT_EQ(ReadFile(Destination("valve")), kStandInWadHeader + "good");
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
  EXPECT_EQ(ReadFile(Destination("cstrike")), kStandInWadHeader + bitmap);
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

TEST_F(SprayInstallerTest, InstallAllOfNothingSucceedsWithoutASingleStep) {
  int steps = 0;
  const spraybuild::InstallReport report = Installer().InstallAll({}, [&] { ++steps; });
  EXPECT_TRUE(report.Succeeded());
  EXPECT_EQ(steps, 0);
}

// --- the start-up clean-up ------------------------------------------------------------------

TEST_F(SprayInstallerTest, CleanUpRemovesOnlyTheCompilesLeftovers) {
  for (const char* name : {"scr1A.tmp", "WAD2F.TMP", "ScR9.TmP", "notes.tmp", "scr3.txt",
                           "wadding.wad", "sub/scr9.tmp"})
    WriteFile(std::string("Zavex Program/") + name, "x");
  MakeFolder("Zavex Program/scrX.tmp");

  Installer().DeleteLeftoverTempFiles();

  EXPECT_EQ(ProgramFiles(), (Names{"notes.tmp", "scr3.txt", "scrX.tmp", "sub", "wadding.wad"}));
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
