// Spray building: the qlumpy run, Create Sprays, Compile To Wad and the start-up clean-up,
// with small shell scripts standing in for qlumpy.
#include "tests/support/TestDlg.h"

#include "platform/Files.h"

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

using namespace testsupport;
using platform::MsgIcon;

namespace fs = std::filesystem;

namespace {

// What every stand-in WAD begins with: a WAD3 header with no lumps, enough for the program's
// "is this a WAD" test. The stand-in appends the bitmap path it was given, so a test can tell
// which spray ended up where.
const std::string kWadHeader("WAD3\0\0\0\0\x0c\0\0\0", 12);

const std::string kOldSpray = "the player's old pldecal.wad";

} // namespace

class BuildTest : public QObject {
  Q_OBJECT

  std::unique_ptr<CTempFolder> root;
  std::string program; // with a space in its name, ending with the separator
  std::string records; // where the stand-in tools note what they were given
  CScriptedPrompts prompts;
  std::unique_ptr<CTestZavexDlg> dlg;

  std::string Tool() const { return program + "qlumpy"; }

  void InstallTool(const std::string& body, fs::perms perms = fs::perms(0755)) {
    root->WriteFile("Zavex Program/qlumpy", "#!/bin/sh\n" + body);
    fs::permissions(Tool(), perms);
  }

  // Notes its arguments and script, then writes a WAD for the $DEST of the script, unless the
  // bitmap's name holds "broken", which it refuses like the real tool does.
  void InstallCopyingTool() {
    root->WriteFile("records/header.wad", kWadHeader);
    InstallTool(
        "echo \"$#\" >> '" + records +
        "/args'\n"
        "cat \"$1\" >> '" +
        records +
        "/scripts'\n"
        "script=$(tr -d '\\r' < \"$1\")\n"
        "dest=$(printf '%s\\n' \"$script\" | sed -n 's/^\\$DEST    \"\\(.*\\)\"$/\\1/p')\n"
        "bmp=$(printf '%s\\n' \"$script\" | sed -n 's/^\\$loadbmp    \"\\(.*\\)\"$/\\1/p')\n"
        "case \"$bmp\" in *broken*) echo 'qlumpy: cannot read the bitmap' >&2; exit 1;; esac\n"
        "{ cat '" +
        records + "/header.wad'; printf '%s' \"$bmp\"; } > \"$dest\"\n");
  }

  int ToolRuns() const {
    const std::string args = ReadFile(records + "/args");
    return static_cast<int>(std::count(args.begin(), args.end(), '\n'));
  }

  // Everything the program folder holds, sorted: after any compile only the fixture's own
  // files may be left.
  std::vector<std::string> ProgramFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(program))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Spray(const std::string& name) const {
    return root->WriteFile("my sprays/" + name, "BM");
  }
  // A mod's pldecal.wad that already holds the player's old spray.
  std::string OldDestination(const std::string& mod) const {
    return root->WriteFile("hl/" + mod + "/pldecal.wad", kOldSpray);
  }

  // A fresh program folder and window; the table tests start one per case.
  void Fresh() {
    // A message callback may capture the last case's locals; the closing window must not call it.
    prompts.onMessage = {};
    dlg.reset();
    platform::SetRefuseWriteForTests({});
    root = std::make_unique<CTempFolder>();
    program = root->MakeFolder("Zavex Program") + "/";
    records = root->MakeFolder("records");
    root->WriteFile("Zavex Program/Zavex.ini", "");
    prompts = CScriptedPrompts();
    dlg = std::make_unique<CTestZavexDlg>(prompts, program);
    dlg->OnInitDialog();
    QVERIFY(prompts.messages.empty());
  }

private slots:
  void init() { Fresh(); }
  void cleanup() {
    // The hook may capture a test's locals, and the window still saves its settings when it
    // closes: drop the hook before the window goes.
    platform::SetRefuseWriteForTests({});
    build::SetToolTimeLimitForTests(std::chrono::milliseconds(0));
    prompts.onMessage = {};
    dlg.reset();
    root.reset();
  }

  void compileHandsTheScriptToTheToolAndReplacesTheDestination() {
    InstallCopyingTool();
    const std::string bitmap = Spray("red logo.bmp");
    const std::string destination = OldDestination("cstrike");

    QVERIFY(dlg->CompileBitmap(bitmap, destination));

    QVERIFY(prompts.messages.empty());
    QCOMPARE(ReadFile(destination), kWadHeader + bitmap);
    QCOMPARE(ReadFile(records + "/args"), std::string("1\n"));
    // The four lines, CR LF each, the temporary WAD reserved in the program folder.
    const std::string script = ReadFile(records + "/scripts");
    const std::string head = "$DEST    \"" + program + "wad";
    const std::string tail =
        ".tmp\"\r\n\r\n$loadbmp    \"" + bitmap + "\"\r\nZAVEX  miptex -1 -1 -1 -1\r\n";
    QVERIFY2(script.size() > head.size() + tail.size(), script.c_str());
    QCOMPARE(script.substr(0, head.size()), head);
    QCOMPARE(script.substr(script.size() - tail.size()), tail);
    const std::string number =
        script.substr(head.size(), script.size() - head.size() - tail.size());
    QVERIFY2(!number.empty() && number.find_first_not_of("0123456789ABCDEF") == std::string::npos,
             number.c_str());
    QCOMPARE(ProgramFiles(), (std::vector<std::string>{"Zavex.ini", "qlumpy"}));
  }

  // Every way a compile can fail: the player is told, the bar returns to 0, no summary, the
  // old pldecal.wad stays byte for byte and no temporary file is left behind.
  void failedCompileLeavesTheOldSprayAndNoTemporaryFiles() {
    const auto script = [this](std::string body, fs::perms perms = fs::perms(0755)) {
      return [this, body, perms] { InstallTool(body, perms); };
    };
    struct Case {
      const char* name;
      std::function<void()> installTool;
      bool destinationFolderExists;
      std::string message;
    };
    const std::vector<Case> cases = {
        {"missing tool", [] {}, true,
         "Cannot find \"qlumpy\".\nMake sure it is in the ZAVEX folder."},
        {"tool not executable", script("exit 0\n", fs::perms(0644)), true,
         "An unexpected error occured while trying to execute \"qlumpy\".\nError#: 13"},
        {"fails with a reason", script("echo 'qlumpy: the bitmap is 24-bit' >&2\nexit 1\n"), true,
         "qlumpy could not build the spray:\nthe bitmap is 24-bit"},
        {"fails silently", script("exit 3\n"), true,
         "qlumpy could not build the spray.\nExit status: 3"},
        {"writes nothing", script("exit 0\n"), true,
         "qlumpy finished but did not write the spray's WAD file."},
        {"writes no WAD",
         script("tr -d '\\r' < \"$1\" | sed -n 's/^\\$DEST    \"\\(.*\\)\"$/\\1/p' | "
                "while read -r d; do echo garbage-garbage > \"$d\"; done\n"),
         true, "qlumpy finished but did not write the spray's WAD file."},
        {"hangs", script("sleep 30\n"), true,
         "\"qlumpy\" did not finish within 300 milliseconds and was stopped.\nThe spray was not "
         "created."},
        {"destination folder missing", [this] { InstallCopyingTool(); }, false,
         "An unexpected error occured after executing \"qlumpy\".\nError#: 2"},
    };
    for (const Case& c : cases) {
      Fresh();
      // Only the hanging tool gets a short limit: the others must finish however busy the
      // machine is, under the normal one.
      build::SetToolTimeLimitForTests(
          std::chrono::milliseconds(std::string_view(c.name) == "hangs" ? 300 : 0));
      c.installTool();
      const std::string destination = c.destinationFolderExists
                                          ? OldDestination("cstrike")
                                          : root->Path() + "/hl/gone/pldecal.wad";
      SetModTable(*dlg, {{"cstrike", destination, Spray("red.bmp")}});
      int progressAtMessage = -1;
      prompts.onMessage = [&](const CScriptedPrompts::Shown&) {
        progressAtMessage = dlg->Progress()->value();
      };

      dlg->OnCreateSprays();

      QVERIFY2(prompts.messages.size() == 1, c.name);
      QCOMPARE(prompts.messages[0].text, c.message);
      QCOMPARE(prompts.messages[0].caption, std::string("Error"));
      QVERIFY2(prompts.messages[0].icon == MsgIcon::Stop, c.name);
      QVERIFY2(progressAtMessage == 0 && dlg->Progress()->value() == 0, c.name);
      if (c.destinationFolderExists)
        QCOMPARE(ReadFile(destination), kOldSpray);
      else
        QVERIFY2(!fs::exists(fs::path(destination).parent_path()), c.name);
      std::vector<std::string> expected = {"Zavex.ini"};
      if (fs::exists(Tool())) expected.push_back("qlumpy");
      QCOMPARE(ProgramFiles(), expected);
    }
  }

  void createSpraysCompilesSkipsAndCopies() {
    InstallCopyingTool();
    const std::string bitmap = Spray("red.bmp");
    const std::string wadSpray = root->WriteFile("my sprays/X.WAD", kWadHeader + "ready-made");
    const std::string none = OldDestination("dod");
    SetModTable(*dlg, {{"cstrike", OldDestination("cstrike"), bitmap},
                       {"dod", none, ""},
                       {"valve", OldDestination("valve"), wadSpray}});
    int progressAtSummary = -1, maximumAtSummary = -1;
    prompts.onMessage = [&](const CScriptedPrompts::Shown&) {
      progressAtSummary = dlg->Progress()->value();
      maximumAtSummary = dlg->Progress()->maximum();
    };
    // The bar moves one step for each line, the one without a spray too.
    std::vector<int> steps;
    const QMetaObject::Connection recording = QObject::connect(
        dlg->Progress(), &QProgressBar::valueChanged, [&](int value) { steps.push_back(value); });

    dlg->OnCreateSprays();
    QObject::disconnect(recording);

    QCOMPARE(steps, (std::vector<int>{1, 2, 3, 0}));
    QCOMPARE(prompts.Texts(), std::vector<std::string>{"Spray(s) created!"});
    QCOMPARE(prompts.messages[0].caption, std::string("Success"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Information);
    QCOMPARE(progressAtSummary, 3);
    QCOMPARE(maximumAtSummary, 3);
    QCOMPARE(dlg->Progress()->value(), 0);
    QCOMPARE(ReadFile(root->Path() + "/hl/cstrike/pldecal.wad"), kWadHeader + bitmap);
    QCOMPARE(ReadFile(none), kOldSpray);
    QCOMPARE(ReadFile(root->Path() + "/hl/valve/pldecal.wad"), kWadHeader + "ready-made");
    QCOMPARE(ToolRuns(), 1); // the WAD spray is copied, never compiled
    // The assignments stay for another run.
    QCOMPARE(dlg->m_pMods[2].m_strSpray, wadSpray);
  }

  void failedCompileStopsTheRun() {
    InstallCopyingTool();
    const std::string first = Spray("a.bmp");
    SetModTable(*dlg, {{"cstrike", OldDestination("cstrike"), first},
                       {"dod", OldDestination("dod"), Spray("broken.bmp")},
                       {"valve", OldDestination("valve"), Spray("c.bmp")}});

    dlg->OnCreateSprays();

    QCOMPARE(prompts.Texts(),
             std::vector<std::string>{"qlumpy could not build the spray:\ncannot read the bitmap"});
    QCOMPARE(ReadFile(root->Path() + "/hl/cstrike/pldecal.wad"), kWadHeader + first);
    QCOMPARE(ReadFile(root->Path() + "/hl/dod/pldecal.wad"), kOldSpray);
    QCOMPARE(ReadFile(root->Path() + "/hl/valve/pldecal.wad"), kOldSpray);
    QCOMPARE(ToolRuns(), 2);
    QCOMPARE(dlg->Progress()->value(), 0);
  }

  // A WAD spray that cannot be copied is named with its mod and error; the other mods are still
  // installed, and no success is claimed.
  void failedWadCopiesAreReportedTogetherAndTheRunGoesOn() {
    InstallCopyingTool();
    const std::string bitmap = Spray("red.bmp");
    const std::string good = root->WriteFile("my sprays/good.wad", kWadHeader + "good");
    const std::string missing = root->Path() + "/my sprays/missing.wad";
    const std::string locked = OldDestination("gearbox");
    platform::SetRefuseWriteForTests([&](const std::string& to) { return to == locked; });
    SetModTable(*dlg, {{"cstrike", OldDestination("cstrike"), missing},
                       {"dod", OldDestination("dod"), bitmap},
                       {"gearbox", locked, good},
                       {"valve", OldDestination("valve"), good}});

    dlg->OnCreateSprays();

    QCOMPARE(prompts.Texts(),
             std::vector<std::string>{"The WAD spray \"" + missing +
                                      "\" could not be copied to cstrike.\nError#: 2\n\n"
                                      "The WAD spray \"" +
                                      good + "\" could not be copied to gearbox.\nError#: 13"});
    QCOMPARE(prompts.messages[0].caption, std::string("Error"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Stop);
    QCOMPARE(ReadFile(root->Path() + "/hl/cstrike/pldecal.wad"), kOldSpray);
    QCOMPARE(ReadFile(root->Path() + "/hl/dod/pldecal.wad"), kWadHeader + bitmap);
    QCOMPARE(ReadFile(locked), kOldSpray);
    QCOMPARE(ReadFile(root->Path() + "/hl/valve/pldecal.wad"), kWadHeader + "good");
    QCOMPARE(dlg->Progress()->value(), 0);
  }

  // A quote or line break would end the script's quoted text early: refused before any file
  // is made and before the tool runs.
  void pathsTheScriptCannotCarryAreRefused() {
    struct Case {
      std::string programSubfolder; // empty: the fixture's program folder
      std::string bitmapName;
      bool programRefused;
    };
    const std::vector<Case> cases = {
        {"", "say \"hi\".bmp", false},
        {"", "two\nlines.bmp", false},
        {"odd\"place", "red.bmp", true},
    };
    for (const Case& c : cases) {
      Fresh();
      InstallCopyingTool();
      if (!c.programSubfolder.empty())
        dlg->m_strProgramFolder = root->MakeFolder(c.programSubfolder) + "/";
      const std::string bitmap = root->Path() + "/my sprays/" + c.bitmapName;
      const std::string destination = OldDestination("cstrike");
      dlg->Progress()->setRange(0, 3);
      dlg->Progress()->setValue(2);

      QVERIFY(!dlg->CompileBitmap(bitmap, destination));

      const std::string expected =
          c.programRefused
              ? "The ZAVEX folder\n" + dlg->m_strProgramFolder +
                    "\nholds a double quote or a line break in its path, which cannot be handed "
                    "to \"qlumpy\".\nMove ZAVEX to a folder without them."
              : "The spray\n" + bitmap +
                    "\ncannot be compiled: its path holds a double quote or a line break, which "
                    "cannot be handed to \"qlumpy\".\nRename the file or its folder.";
      QCOMPARE(prompts.Texts(), std::vector<std::string>{expected});
      QCOMPARE(prompts.messages[0].caption, std::string("Error"));
      QVERIFY(prompts.messages[0].icon == MsgIcon::Stop);
      QCOMPARE(ToolRuns(), 0);
      QCOMPARE(ReadFile(destination), kOldSpray);
      QCOMPARE(dlg->Progress()->value(), 0);
      QCOMPARE(ProgramFiles(), (std::vector<std::string>{"Zavex.ini", "qlumpy"}));
      if (c.programRefused) QVERIFY(fs::is_empty(dlg->m_strProgramFolder));
    }
  }

  void compileToWadProposesTheNameAndShowsNothingWhenCancelled() {
    InstallCopyingTool();
    dlg->m_strSprayFile = "logo.bmp";
    dlg->m_strSprayPath = Spray("logo.bmp");

    dlg->OnCompileToWad();

    QCOMPARE(prompts.saveRequests.size(), std::size_t(1));
    const platform::SaveRequest& request = prompts.saveRequests[0];
    QCOMPARE(request.title, std::string("Compile To Wad..."));
    QCOMPARE(request.filterName, std::string("Wad File (*.wad)"));
    QCOMPARE(request.proposedName, std::string("logo.wad"));
    QCOMPARE(request.defaultExtension, std::string("wad"));
    QVERIFY(prompts.messages.empty());
    QCOMPARE(ToolRuns(), 0);
  }

  void compileToWadCompilesIntoAnExistingFolderOnly() {
    struct Case {
      const char* name;
      std::string chosen; // relative to the fixture's root
      std::string message;
      MsgIcon icon;
    };
    const std::vector<Case> cases = {
        {"existing folder", "out/red.wad", "Spray created!", MsgIcon::Information},
        {"missing folder", "gone/red.wad", "Cannot find specified path.", MsgIcon::Exclamation},
        {"folder is a file", "notes.txt/red.wad", "An unexpected error occured.\nError#: 20",
         MsgIcon::Stop},
    };
    for (const Case& c : cases) {
      Fresh();
      InstallCopyingTool();
      root->MakeFolder("out");
      root->WriteFile("notes.txt", "");
      // A selected WAD spray is named to the tool as the bitmap to load, unchanged.
      dlg->m_strSprayFile = "red.wad";
      dlg->m_strSprayPath = root->WriteFile("my sprays/red.wad", kWadHeader);
      const std::string chosen = root->Path() + "/" + c.chosen;
      prompts.saveFiles.push_back(chosen);

      dlg->OnCompileToWad();

      QCOMPARE(prompts.saveRequests.at(0).proposedName, std::string("red.wad"));
      QCOMPARE(prompts.Texts(), std::vector<std::string>{c.message});
      QVERIFY2(prompts.messages[0].icon == c.icon, c.name);
      QCOMPARE(prompts.messages[0].caption,
               std::string(c.icon == MsgIcon::Information ? "Success" : "Error"));
      if (c.icon == MsgIcon::Information) {
        QCOMPARE(ReadFile(chosen), kWadHeader + dlg->m_strSprayPath);
      } else {
        QCOMPARE(ToolRuns(), 0);
      }
    }
  }

  void cleanUpRemovesOnlyTheCompilesLeftovers() {
    for (const char* name :
         {"scr1A.tmp", "WAD2F.TMP", "notes.tmp", "scr3.txt", "wadding.wad", "sub/scr9.tmp"})
      root->WriteFile(std::string("Zavex Program/") + name, "x");
    root->MakeFolder("Zavex Program/scrX.tmp");

    dlg->DeleteLeftoverTempFiles();

    QCOMPARE(ProgramFiles(), (std::vector<std::string>{"Zavex.ini", "notes.tmp", "scr3.txt",
                                                       "scrX.tmp", "sub", "wadding.wad"}));
    QVERIFY(fs::exists(program + "sub/scr9.tmp"));

    // Without a known program folder nothing is searched, least of all the folder the program
    // was started from, which may hold the player's own files.
    root->WriteFile("Zavex Program/scr4.tmp", "x");
    const fs::path started = fs::current_path();
    fs::current_path(program);
    dlg->m_strProgramFolder.clear();
    dlg->DeleteLeftoverTempFiles();
    fs::current_path(started);
    QVERIFY(fs::exists(program + "scr4.tmp"));
  }
};

QTEST_MAIN(BuildTest)
#include "BuildTest.moc"
