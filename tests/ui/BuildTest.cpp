// The window's spray building: Create Sprays and Compile To Wad through their button and menu
// entry, with the messages, the progress bar and the command states they leave, and the
// start-up clean-up. A shell script stands in for qlumpy; the rules of compiling and installing
// themselves are tested on SprayInstaller.
#include "platform/TestHooks.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/SprayWad.h"
#include "tests/support/StandInGame.h"
#include "tests/support/StandInTool.h"
#include "tests/support/TestWindow.h"

#include "platform/Files.h"
#include "wad/GameSpray.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

using namespace testsupport;
using namespace std::chrono_literals;
using widgets::MsgIcon;
using Lines = std::vector<std::string>;

namespace fs = std::filesystem;

namespace {

const std::string kOldSpray = "the player's old pldecal.wad";

// The Half-Life mods of the fixture, in the order the mod list shows them.
const char* const kMods[] = {"cstrike", "dod", "ricochet", "valve"};

std::string CannotCompile(const std::string& bitmap) {
  return "The spray\n" + bitmap +
         "\ncannot be compiled: its path holds a double quote or a line break, which cannot be "
         "handed to \"qlumpy\".\nRename the file or its folder.";
}

} // namespace

class BuildTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempFolder> root;
  std::string program; // with a space in its name, ending with the separator
  std::string records; // where the stand-in tool notes what it was given
  std::string sprays;
  std::optional<std::string> processes; // the window's process table; none: no game runs
  std::string halfLife;
  ScriptedPrompts prompts;
  std::unique_ptr<TestWindow> window;

  std::string Tool() const { return program + "qlumpy"; }
  std::string Destination(const std::string& mod) const {
    return halfLife + "/" + mod + "/pldecal.wad";
  }
  // A 16 x 16 8-bit bitmap, a valid spray, in the spray folder.
  std::string Bitmap(const std::string& name, std::uint16_t bits = 8) const {
    const std::string path = sprays + "/" + name;
    WriteBmp(path, Bmp(16, 16, bits));
    return path;
  }
  std::string WadSpray(const std::string& name, const std::string& tail) const {
    return root->WriteFile("my sprays/" + name, SprayWadBytes(tail));
  }

  // Everything the program folder holds, sorted: a compile must leave none of its files.
  Lines ProgramFiles() const {
    Lines names;
    for (const auto& entry : fs::directory_iterator(program))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The window started on the fixture's settings, as the player starts it.
  void Start(std::chrono::milliseconds toolTimeLimit = spraybuild::kToolTimeLimit,
             std::size_t modLines = std::size(kMods)) {
    IniText ini;
    ini.sprayFolder = sprays;
    ini.halfLifeFolder = halfLife;
    root->WriteFile("Zavex Program/Zavex.ini", ini.Text());
    window = std::make_unique<TestWindow>(prompts, MainWindowOptions{.programFolder = program,
                                                                     .toolTimeLimit = toolTimeLimit,
                                                                     .processTable = processes});
    window->StartUp();
    window->show();
    QVERIFY2(prompts.messages.empty(),
             prompts.messages.empty() ? "" : prompts.messages[0].text.c_str());
    if (modLines == std::size(kMods)) {
      QCOMPARE(window->ModLines(), Lines(std::begin(kMods), std::end(kMods)));
    } else {
      QCOMPARE(window->ModLines().size(), modLines);
    }
  }

  // Selects the spray and the mod lines at `rows`, then presses Apply to Selected.
  void ApplyTo(const std::string& spray, std::initializer_list<int> rows) {
    QVERIFY2(window->SelectSpray(spray), spray.c_str());
    QVERIFY2(window->Spray().valid, spray.c_str());
    window->SelectMods(rows);
    QVERIFY(window->Button("applyToSelected")->isEnabled());
    QTest::mouseClick(window->Button("applyToSelected"), Qt::LeftButton);
  }

  void CreateSprays() {
    QVERIFY(window->Button("createSprays")->isEnabled());
    QTest::mouseClick(window->Button("createSprays"), Qt::LeftButton);
    QVERIFY(window->WaitForCreateSpraysToEnd());
  }

private slots:
  // The player's world: the stand-in tool in the program folder, an empty spray folder, and a
  // Half-Life folder with four mods that each hold an old pldecal.wad.
  void init() {
    root = std::make_unique<TempFolder>();
    program = root->MakeFolder("Zavex Program") + "/";
    records = root->MakeFolder("records");
    sprays = root->MakeFolder("my sprays");
    halfLife = root->MakeFolder("hl");
    for (const char* mod : kMods) {
      root->MakeFolder(std::string("hl/") + mod + "/cl_dlls");
      root->WriteFile(std::string("hl/") + mod + "/pldecal.wad", kOldSpray);
    }
    WriteCopyingTool(Tool(), records);
    prompts = ScriptedPrompts();
    processes.reset();
  }
  void cleanup() {
    // The hooks may capture a test's locals, and the window still saves its settings when it
    // closes: drop them before the window goes.
    platform::SetRefuseWriteForTests({});
    prompts.onMessage = {};
    window.reset();
    root.reset();
  }
  // Today's game reads tempdecal.wad and rewrites it unless it is read-only: both files go in,
  // locked; a locked tempdecal.wad already there is replaced; the spray cache goes; nothing
  // else in the mod folder changes. One bitmap into every mod is compiled once.
  void createSpraysInstallsBothFilesLockedAndClearsTheCache() {
    const std::string bitmap = Bitmap("red.bmp");
    const std::string steam = root->WriteFile("hl/dod/tempdecal.wad", "the game's logo");
    fs::permissions(steam, fs::perms(0444));
    root->WriteFile("hl/dod/custom.hpk", "old sprays");
    root->WriteFile("hl/dod/config.cfg", "name player");
    Start();
    ApplyTo("red.bmp", {0, 1, 2, 3});

    CreateSprays();

    QCOMPARE(prompts.Texts(), Lines{"Spray(s) created!"});
    QCOMPARE(StandInRuns(records), 1);
    for (const char* mod : kMods) {
      for (const char* file : {"pldecal.wad", "tempdecal.wad"}) {
        const std::string path = halfLife + "/" + mod + "/" + file;
        QCOMPARE(ReadFile(path), StandInWad(bitmap));
        QVERIFY2((fs::status(path).permissions() &
                  (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
                     fs::perms::none,
                 path.c_str());
      }
    }
    Lines dod;
    for (const auto& entry : fs::directory_iterator(halfLife + "/dod"))
      dod.push_back(entry.path().filename().string());
    std::sort(dod.begin(), dod.end());
    QCOMPARE(dod, (Lines{"cl_dlls", "config.cfg", "pldecal.wad", "tempdecal.wad"}));
    QCOMPARE(ReadFile(halfLife + "/dod/config.cfg"), std::string("name player"));
  }

  // Players install one spray into many mods: five mods, one qlumpy run.
  void aSprayUsedByFiveModsIsCompiledOnce() {
    const std::string bitmap = Bitmap("red.bmp");
    const std::string retail = root->MakeFolder("retail tfc") + "/pldecal.wad";
    IniText ini;
    ini.sprayFolder = sprays;
    ini.halfLifeFolder = halfLife;
    ini.retailMods = {{"tfc", retail}};
    root->WriteFile("Zavex Program/Zavex.ini", ini.Text());
    window = std::make_unique<TestWindow>(prompts, MainWindowOptions{.programFolder = program});
    window->StartUp();
    QCOMPARE(window->ModLines().size(), std::size_t(5));
    ApplyTo("red.bmp", {0, 1, 2, 3, 4});

    CreateSprays();

    QCOMPARE(prompts.Texts(), Lines{"Spray(s) created!"});
    QCOMPARE(StandInRuns(records), 1);
    for (const char* mod : kMods)
      QCOMPARE(ReadFile(Destination(mod)), StandInWad(bitmap));
    QCOMPARE(ReadFile(retail), StandInWad(bitmap));
    QCOMPARE(ReadFile(root->Path() + "/retail tfc/tempdecal.wad"), StandInWad(bitmap));
  }

  // Restore Game Spray asks once; Yes deletes tempdecal.wad of the selected mods only and makes
  // their pldecal.wad writable again; No does nothing.
  void restoreGameSprayUndoesTheInstallOfTheSelectedMods() {
    Bitmap("red.bmp");
    Start();
    QVERIFY(!window->Action("restoreGameSpray")->isEnabled());
    ApplyTo("red.bmp", {0, 1, 2, 3});
    CreateSprays();
    prompts = ScriptedPrompts();
    window->SelectMods({1, 3});
    QVERIFY(window->Action("restoreGameSpray")->isEnabled());

    prompts.answers = {widgets::MsgAnswer::No};
    window->Action("restoreGameSpray")->trigger();
    for (const char* mod : kMods)
      QVERIFY(fs::exists(halfLife + "/" + mod + "/tempdecal.wad"));

    prompts.answers = {widgets::MsgAnswer::Yes};
    window->Action("restoreGameSpray")->trigger();

    const std::string question = "Restore the game's own spray for the selected mods?";
    QCOMPARE(prompts.Texts(),
             (Lines{question, question,
                    "The game's own spray is back for the selected mods: the game makes a new "
                    "tempdecal.wad from its logo choice when it next starts."}));
    QCOMPARE(prompts.messages[0].caption, std::string("Restore Game Spray"));
    QVERIFY(prompts.messages[0].buttons == widgets::MsgButtons::YesNo);
    const auto writable = [&](const char* mod) {
      return (fs::status(Destination(mod)).permissions() & fs::perms::owner_write) !=
             fs::perms::none;
    };
    for (const char* mod : {"dod", "valve"}) {
      QVERIFY2(!fs::exists(halfLife + "/" + mod + "/tempdecal.wad"), mod);
      QVERIFY2(writable(mod), mod);
      QVERIFY(fs::exists(Destination(mod)));
    }
    for (const char* mod : {"cstrike", "ricochet"}) {
      QVERIFY2(fs::exists(halfLife + "/" + mod + "/tempdecal.wad"), mod);
      QVERIFY2(!writable(mod), mod);
    }
  }

  // A spray that is one of a mod's own spray files, by either name or through a link, is not
  // assigned to that mod.
  void aModsOwnSprayFilesAreNotAssignedToIt() {
    root->WriteFile("hl/dod/tempdecal.wad", SprayWadBytes("the game's logo"));
    root->WriteFile("hl/dod/pldecal.wad", SprayWadBytes("an old spray"));
    // The spray folder is the Half-Life folder reached through a link, as ~/.steam/steam is.
    fs::create_directory_symlink(halfLife + "/dod", root->Path() + "/linked dod");
    IniText ini;
    ini.sprayFolder = root->Path() + "/linked dod";
    ini.halfLifeFolder = halfLife;
    root->WriteFile("Zavex Program/Zavex.ini", ini.Text());
    window = std::make_unique<TestWindow>(prompts, MainWindowOptions{.programFolder = program});
    window->StartUp();
    for (const char* own : {"pldecal.wad", "tempdecal.wad"}) {
      prompts = ScriptedPrompts();
      QVERIFY(window->SelectSpray(own));
      window->SelectMods({0, 1});
      QTest::mouseClick(window->Button("applyToSelected"), Qt::LeftButton);
      QCOMPARE(window->ModLines()[1], std::string("dod"));
      QCOMPARE(window->ModLines()[0], "cstrike -- " + std::string(own));
      QCOMPARE(prompts.messages.size(), std::size_t(1));
      QCOMPARE(prompts.messages[0].caption, std::string("Source And Destination Are The Same"));
    }
  }

  void createSpraysInstallsEveryAssignmentStepByStep() {
    const std::string bitmap = Bitmap("red.bmp");
    // Only the last three letters make a WAD spray, in any case: it is copied, not compiled.
    const std::string wadSpray = WadSpray("X.WAD", "ready-made");
    Start();
    QVERIFY(!window->Button("createSprays")->isEnabled());
    ApplyTo("red.bmp", {0});
    ApplyTo("X.WAD", {3});
    const Lines assigned = {"cstrike -- red.bmp", "dod", "ricochet", "valve -- X.WAD"};
    QCOMPARE(window->ModLines(), assigned);
    int progressAtSummary = -1, maximumAtSummary = -1;
    prompts.onMessage = [&](const ScriptedPrompts::Shown&) {
      progressAtSummary = window->Progress()->value();
      maximumAtSummary = window->Progress()->maximum();
    };
    // The bar counts one step for each line, those without a spray too, and one for each mod's
    // renames: it only rises, reaches the end, and is emptied once the outcome was told.
    std::vector<int> steps;
    const QMetaObject::Connection recording =
        QObject::connect(window->Progress(), &QProgressBar::valueChanged,
                         [&](int value) { steps.push_back(value); });

    CreateSprays();
    QObject::disconnect(recording);

    QVERIFY(steps.size() >= 2);
    QVERIFY(std::is_sorted(steps.begin(), steps.end() - 1));
    QCOMPARE(steps.front() > 0, true);
    QCOMPARE(*(steps.end() - 2), 6);
    QCOMPARE(steps.back(), 0);
    QCOMPARE(prompts.Texts(), Lines{"Spray(s) created!"});
    QCOMPARE(prompts.messages[0].caption, std::string("Success"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Information);
    QCOMPARE(progressAtSummary, 6);
    QCOMPARE(maximumAtSummary, 6);
    QCOMPARE(window->Progress()->value(), 0);
    QCOMPARE(ReadFile(Destination("cstrike")), StandInWad(bitmap));
    QCOMPARE(ReadFile(Destination("dod")), kOldSpray);
    QCOMPARE(ReadFile(Destination("ricochet")), kOldSpray);
    QCOMPARE(ReadFile(Destination("valve")), SprayWadBytes("ready-made"));
    QCOMPARE(StandInRuns(records), 1);
    QCOMPARE(ProgramFiles(), (Lines{"Zavex.ini", "qlumpy"}));
    // The assignments stay for another run.
    QCOMPARE(window->ModLines(), assigned);
    QCOMPARE(window->Mods()[3].spray, wadSpray);
    QVERIFY(window->Button("createSprays")->isEnabled());
  }

  // The compile's message comes first, once its two temporaries are gone; the copies that
  // failed before it follow; the mods after it are left as they were and the bar is emptied.
  void failedCompileStopsTheRunAndIsToldFirst() {
    const std::string first = Bitmap("a.bmp");
    const std::string lost = WadSpray("lost.wad", "");
    Bitmap("broken.bmp");
    Bitmap("c.bmp");
    Start();
    ApplyTo("a.bmp", {0});
    ApplyTo("lost.wad", {1});
    ApplyTo("broken.bmp", {2});
    ApplyTo("c.bmp", {3});
    // The player deletes the WAD spray after assigning it.
    fs::remove(lost);
    std::vector<Lines> programFilesAtMessage;
    prompts.onMessage = [&](const ScriptedPrompts::Shown&) {
      programFilesAtMessage.push_back(ProgramFiles());
    };

    CreateSprays();

    QCOMPARE(prompts.Texts(),
             (Lines{"qlumpy could not build the spray:\ncannot read the bitmap",
                    "The WAD spray \"" + lost + "\" could not be copied to dod.\nError#: 2\n" +
                        lost + ": No such file or directory"}));
    for (const ScriptedPrompts::Shown& shown : prompts.messages) {
      QCOMPARE(shown.caption, std::string("Error"));
      QVERIFY(shown.icon == MsgIcon::Stop);
    }
    QCOMPARE(programFilesAtMessage.at(0), (Lines{"Zavex.ini", "qlumpy"}));
    QCOMPARE(window->Progress()->value(), 0);
    QCOMPARE(ReadFile(Destination("cstrike")), StandInWad(first));
    for (const char* mod : {"dod", "ricochet", "valve"})
      QCOMPARE(ReadFile(Destination(mod)), kOldSpray);
    QCOMPARE(StandInRuns(records), 2);
    QVERIFY(window->Button("createSprays")->isEnabled());
  }

  // WAD sprays that cannot be copied are told in one message; the other mods are still
  // installed, and no success is claimed.
  void failedWadCopiesAreToldTogetherWithoutASuccess() {
    const std::string good = WadSpray("good.wad", "good");
    const std::string lost = WadSpray("lost.wad", "");
    const std::string bitmap = Bitmap("red.bmp");
    Start();
    ApplyTo("good.wad", {0, 2});
    ApplyTo("red.bmp", {1});
    ApplyTo("lost.wad", {3});
    fs::remove(lost);
    const std::string locked = Destination("ricochet");
    platform::SetRefuseWriteForTests([&](const std::string& to) { return to == locked; });

    CreateSprays();

    QCOMPARE(prompts.Texts(),
             Lines{"The WAD spray \"" + good +
                   "\" could not be copied to ricochet.\nError#: 13\nricochet, pldecal.wad: "
                   "Permission denied\n\nThe WAD spray \"" +
                   lost + "\" could not be copied to valve.\nError#: 2\n" + lost +
                   ": No such file or directory"});
    QCOMPARE(prompts.messages[0].caption, std::string("Error"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Stop);
    QCOMPARE(window->Progress()->value(), 0);
    QCOMPARE(ReadFile(Destination("cstrike")), SprayWadBytes("good"));
    QCOMPARE(ReadFile(Destination("dod")), StandInWad(bitmap));
    QCOMPARE(ReadFile(Destination("ricochet")), kOldSpray);
    QCOMPARE(ReadFile(Destination("valve")), kOldSpray);
  }

  // The window hands its tool limit to every compile.
  void theWindowsToolLimitStopsAHangingTool() {
    WriteShellTool(Tool(), "sleep 30\n");
    Bitmap("red.bmp");
    Start(300ms);
    ApplyTo("red.bmp", {0});

    CreateSprays();

    QCOMPARE(prompts.Texts(), Lines{"\"qlumpy\" did not finish within 300 milliseconds and was "
                                    "stopped.\nThe spray was not created."});
    QCOMPARE(prompts.messages[0].caption, std::string("Error"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Stop);
    QCOMPARE(ReadFile(Destination("cstrike")), kOldSpray);
    QCOMPARE(window->Progress()->value(), 0);
    QCOMPARE(ProgramFiles(), (Lines{"Zavex.ini", "qlumpy"}));
  }

  // The window of a Half-Life folder with `count` more mods, "mod000" on, each with its old
  // spray, every line assigned `sprayFor(line)`.
  void StartWithManyMods(int count, const std::function<std::string(int)>& sprayFor) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "mod%03d", i);
      root->MakeFolder(std::string("hl/") + name + "/cl_dlls");
      root->WriteFile(std::string("hl/") + name + "/pldecal.wad", kOldSpray);
    }
    Start(spraybuild::kToolTimeLimit, 4 + count);
    const int lines = static_cast<int>(window->ModLines().size());
    for (int line = 0; line < lines; ++line) {
      const std::string spray = sprayFor(line);
      QVERIFY2(window->SelectSpray(spray), spray.c_str());
      QItemSelectionModel* selection = window->ModList()->selectionModel();
      selection->select(window->ModList()->model()->index(line, 0),
                        QItemSelectionModel::ClearAndSelect);
      QTest::mouseClick(window->Button("applyToSelected"), Qt::LeftButton);
    }
  }
  // Every mod folder of the fixture, by the name the mod list shows.
  Lines ModFolders() const {
    Lines names;
    for (const auto& entry : fs::directory_iterator(halfLife))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // While qlumpy works (here a stand-in that takes its time), the window answers: it paints
  // when asked, the bar moves, and Cancel stands in Create Sprays' place with every command
  // that would change the mods waiting; afterwards all is as before.
  void createSpraysKeepsTheWindowAnsweringWhileItRuns() {
    WriteCopyingTool(Tool(), records, "sleep 0.3\n");
    for (int b = 0; b < 6; ++b)
      Bitmap("spray" + std::to_string(b) + ".bmp");
    StartWithManyMods(300, [](int line) { return "spray" + std::to_string(line % 6) + ".bmp"; });
    struct PaintCounter : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
      }
    } counter;
    window->InfoLine()->installEventFilter(&counter);
    std::vector<int> valuesWhileRunning;
    const QMetaObject::Connection recording =
        QObject::connect(window->Progress(), &QProgressBar::valueChanged, [&](int value) {
          if (window->IsCreatingSprays()) valuesWhileRunning.push_back(value);
        });

    QTest::mouseClick(window->Button("createSprays"), Qt::LeftButton);

    QVERIFY(window->IsCreatingSprays());
    QVERIFY(window->Button("cancelCreateSprays")->isVisible());
    QVERIFY(window->Button("cancelCreateSprays")->isEnabled());
    QVERIFY(!window->Button("createSprays")->isVisible());
    QVERIFY(!window->Button("refresh")->isEnabled());
    QVERIFY(!window->Button("applyToSelected")->isEnabled());
    QVERIFY(!window->Action("restoreGameSpray")->isEnabled());
    QVERIFY(!window->Action("changeHalfLifeFolder")->isEnabled());
    int asked = 0, answered = 0;
    while (window->IsCreatingSprays() && asked < 5) {
      const int before = counter.paints;
      ++asked;
      window->InfoLine()->update();
      QElapsedTimer waited;
      waited.start();
      while (counter.paints == before && waited.elapsed() < 250)
        QTest::qWait(5);
      if (counter.paints > before) ++answered;
      QTest::qWait(50);
    }
    QVERIFY(window->IsCreatingSprays()); // all of that while the run went on
    QCOMPARE(answered, asked);
    QVERIFY(window->WaitForCreateSpraysToEnd());
    QObject::disconnect(recording);

    QCOMPARE(prompts.Texts(), Lines{"Spray(s) created!"});
    QVERIFY(std::any_of(valuesWhileRunning.begin(), valuesWhileRunning.end(),
                        [](int value) { return value > 0 && value < 608; }));
    QVERIFY(std::is_sorted(valuesWhileRunning.begin(), valuesWhileRunning.end()));
    QCOMPARE(StandInRuns(records), 6);
    QVERIFY(window->Button("createSprays")->isVisible());
    QVERIFY(!window->Button("cancelCreateSprays")->isVisible());
    QVERIFY(window->Button("refresh")->isEnabled());
    for (const std::string& mod : ModFolders())
      QVERIFY2(IsStandInWad(ReadFile(halfLife + "/" + mod + "/tempdecal.wad")), mod.c_str());
  }

  // Presses Create Sprays and, when the run makes its `n`th rename, Cancel, as the player would;
  // that rename waits until the window has handled the press. True once the run has ended.
  bool CreateSpraysCancelledAtRename(int n) {
    QPushButton* cancel = window->Button("cancelCreateSprays");
    std::promise<void> pressed;
    std::future<void> pressedSeen = pressed.get_future();
    const QMetaObject::Connection afterCancel =
        QObject::connect(cancel, &QPushButton::clicked, [&] { pressed.set_value(); });
    std::atomic<int> renames{0};
    platform::SetFileCallObserverForTests([&](platform::FileCall call, const std::string&) {
      if (call != platform::FileCall::Rename || ++renames != n) return;
      QMetaObject::invokeMethod(
          cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); }, Qt::QueuedConnection);
      pressedSeen.wait_for(std::chrono::seconds(20));
    });
    QTest::mouseClick(window->Button("createSprays"), Qt::LeftButton);
    const bool ended = window->WaitForCreateSpraysToEnd();
    platform::SetFileCallObserverForTests({});
    QObject::disconnect(afterCancel);
    return ended;
  }

  // Cancel in the middle of the renames: the mods renamed by then have both new files, every
  // other mod both of its old ones, and the player hears how many got the spray.
  void cancelInTheMiddleLeavesEveryModAllOldOrAllNew() {
    const std::string spray = WadSpray("ready.wad", "ready");
    StartWithManyMods(300, [](int) { return std::string("ready.wad"); });
    for (const std::string& mod : ModFolders())
      root->WriteFile("hl/" + mod + "/tempdecal.wad", "the game's logo");
    QVERIFY(CreateSpraysCancelledAtRename(100));

    int installed = 0;
    for (const std::string& mod : ModFolders()) {
      const std::string pldecal = ReadFile(halfLife + "/" + mod + "/pldecal.wad");
      const std::string tempdecal = ReadFile(halfLife + "/" + mod + "/tempdecal.wad");
      const bool isNew = pldecal == SprayWadBytes("ready");
      QCOMPARE(tempdecal, isNew ? SprayWadBytes("ready") : std::string("the game's logo"));
      if (!isNew) QCOMPARE(pldecal, kOldSpray);
      installed += isNew ? 1 : 0;
      for (const auto& entry : fs::directory_iterator(halfLife + "/" + mod))
        QVERIFY2(entry.path().extension() != ".tmp", entry.path().c_str());
    }
    QVERIFY2(installed >= 50 && installed < 250, std::to_string(installed).c_str());
    QCOMPARE(prompts.Texts(),
             Lines{"Create Sprays was cancelled. " + std::to_string(installed) +
                   " mods have the new spray; every other mod keeps its old spray files."});
    QCOMPARE(window->Progress()->value(), 0);
    QVERIFY(window->Button("createSprays")->isEnabled());
  }

  // A run cancelled after a file could not be written tells both: the failure, and that the run
  // stopped, so the player knows the mods it never reached keep their old sprays.
  void aCancelledRunWithAFailureStillSaysItWasCancelled() {
    WadSpray("ready.wad", "ready");
    root->MakeFolder("hl/cstrike/tempdecal.wad"); // cstrike's files cannot be replaced
    StartWithManyMods(300, [](int) { return std::string("ready.wad"); });
    QVERIFY(CreateSpraysCancelledAtRename(100));

    int installed = 0;
    for (const std::string& mod : ModFolders())
      installed += ReadFile(halfLife + "/" + mod + "/pldecal.wad") == SprayWadBytes("ready");
    QVERIFY2(installed > 0 && installed < 250, std::to_string(installed).c_str());
    const Lines texts = prompts.Texts();
    QCOMPARE(texts.size(), std::size_t{2});
    QVERIFY2(texts[0].find("cstrike, tempdecal.wad") != std::string::npos, texts[0].c_str());
    QCOMPARE(texts[1], "Create Sprays was cancelled. " + std::to_string(installed) +
                           " mods have the new spray; every other mod keeps its old spray files.");
    QCOMPARE(ReadFile(Destination("cstrike")), kOldSpray);
  }

  // During a run Esc is Cancel and leaves the window; the close box cancels the run, waits for
  // it and tells its outcome before the window goes. A cancel between compiles installs
  // nothing.
  void escCancelsARunAndClosingTheWindowCancelsItFirst() {
    WriteCopyingTool(Tool(), records, "sleep 0.3\n");
    for (const char* mod : kMods)
      Bitmap(std::string(mod) + ".bmp");
    Start();
    for (int row = 0; row < 4; ++row)
      ApplyTo(std::string(kMods[row]) + ".bmp", {row});
    const std::string cancelled = "Create Sprays was cancelled. 0 mods have the new spray; every "
                                  "other mod keeps its old spray files.";

    QTest::mouseClick(window->Button("createSprays"), Qt::LeftButton);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(window->WaitForCreateSpraysToEnd());
    QVERIFY(!window->IsEnded());
    QCOMPARE(prompts.Texts(), Lines{cancelled});
    QVERIFY(StandInRuns(records) < 4);

    QTest::mouseClick(window->Button("createSprays"), Qt::LeftButton);
    QVERIFY(window->IsCreatingSprays());
    window->close();

    QVERIFY(window->IsEnded());
    QVERIFY(!window->IsCreatingSprays());
    QCOMPARE(prompts.Texts(), (Lines{cancelled, cancelled}));
    for (const char* mod : kMods) {
      QCOMPARE(ReadFile(Destination(mod)), kOldSpray);
      QVERIFY(!fs::exists(halfLife + "/" + mod + "/tempdecal.wad"));
    }
    QCOMPARE(ProgramFiles(), (Lines{"Zavex.ini", "qlumpy"}));
  }

  // Cancel while qlumpy works on a spray (here a stand-in that would take minutes) ends that
  // compile at once, long before the tool's limit of a minute: the run ends, every mod keeps both
  // of its old files, and neither the compile's temporaries nor the tool are left behind.
  void cancelEndsTheCompileThatRuns() {
    const std::string started = records + "/slow started";
    WriteCopyingTool(Tool(), records,
                     "case \"$bmp\" in *slow*) echo $$ > '" + started + "'; sleep 120;; esac\n");
    Bitmap("quick.bmp");
    Bitmap("slow.bmp");
    Start();
    for (const char* mod : kMods)
      root->WriteFile(std::string("hl/") + mod + "/tempdecal.wad", "the game's logo");
    ApplyTo("quick.bmp", {0, 2});
    ApplyTo("slow.bmp", {1});

    QTest::mouseClick(window->Button("createSprays"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ReadFile(started).ends_with("\n"), 20000);
    QTest::mouseClick(window->Button("cancelCreateSprays"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsCreatingSprays(), 20000);

    QCOMPARE(prompts.Texts(), Lines{"Create Sprays was cancelled. 0 mods have the new spray; every "
                                    "other mod keeps its old spray files."});
    QCOMPARE(StandInRuns(records), 2);
    const pid_t tool = static_cast<pid_t>(std::stol(ReadFile(started)));
    QCOMPARE(::kill(tool, 0), -1); // ended and reaped
    for (const char* mod : kMods) {
      QCOMPARE(ReadFile(Destination(mod)), kOldSpray);
      QCOMPARE(ReadFile(halfLife + "/" + mod + "/tempdecal.wad"), std::string("the game's logo"));
    }
    for (const std::string& mod : ModFolders())
      for (const auto& entry : fs::directory_iterator(halfLife + "/" + mod))
        QVERIFY2(entry.path().extension() != ".tmp", entry.path().c_str());
    QCOMPARE(ProgramFiles(), (Lines{"Zavex.ini", "qlumpy"}));
    QCOMPARE(window->Progress()->value(), 0);
    QVERIFY(window->Button("createSprays")->isEnabled());
  }

  void compileToWadIsOfferedForAValidSprayAndProposesItsName() {
    Bitmap("logo.bmp");
    Bitmap("deep.bmp", 24);
    Start();
    QAction* compile = window->Action("compileToWad");
    QVERIFY(!compile->isEnabled());
    QVERIFY(window->SelectSpray("deep.bmp"));
    QVERIFY(!compile->isEnabled());
    QVERIFY(window->SelectSpray("logo.bmp"));
    QVERIFY(compile->isEnabled());

    compile->trigger(); // and the save dialog is cancelled

    QCOMPARE(prompts.saveRequests.size(), std::size_t(1));
    const widgets::SaveRequest& request = prompts.saveRequests[0];
    QCOMPARE(request.title, std::string("Compile To Wad..."));
    QCOMPARE(request.filterName, std::string("Wad File (*.wad)"));
    QCOMPARE(request.proposedName, std::string("logo.wad"));
    QCOMPARE(request.defaultExtension, std::string("wad"));
    QVERIFY(prompts.messages.empty());
    QCOMPARE(StandInRuns(records), 0);
  }

  void compileToWadCompilesIntoAnExistingFolderOnly_data() {
    QTest::addColumn<QString>("spray");
    QTest::addColumn<QString>("chosen"); // relative to the fixture's root
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("toolRuns");
    // What the spray became after it was selected: that many bytes of the WAD, or none.
    QTest::addColumn<int>("sprayCutTo");
    QTest::addColumn<int>("sprayGrownTo");
    // A WAD spray is a WAD already: it is copied as it is, the tool is not asked.
    QTest::newRow("existing folder, a WAD spray")
        << "red.wad"
        << "out/red.wad"
        << "Spray created!" << int(MsgIcon::Information) << 0 << 0 << 0;
    QTest::newRow("existing folder, a bitmap")
        << "red.bmp"
        << "out/red.wad"
        << "Spray created!" << int(MsgIcon::Information) << 1 << 0 << 0;
    QTest::newRow("missing folder")
        << "red.wad"
        << "gone/red.wad"
        << "Cannot find specified path." << int(MsgIcon::Exclamation) << 0 << 0 << 0;
    QTest::newRow("folder is a file")
        << "red.wad"
        << "notes.txt/red.wad"
        << "An unexpected error occurred.\nError#: 20" << int(MsgIcon::Stop) << 0 << 0 << 0;
    QTest::newRow("tool fails") << "broken.bmp"
                                << "out/broken.wad"
                                << "qlumpy could not build the spray:\ncannot read the bitmap"
                                << int(MsgIcon::Stop) << 1 << 0 << 0;
    QTest::newRow("path the script cannot carry") << "say \"hi\".bmp"
                                                  << "out/hi.wad"
                                                  << "" << int(MsgIcon::Stop) << 0 << 0 << 0;
    // The WAD spray is read again, bounded, and checked as the game checks it: what changed
    // since it was selected is not copied.
    QTest::newRow("WAD spray grown past what the game takes")
        << "red.wad"
        << "out/red.wad"
        << "The spray\n%1\nno longer meets the spray rules (more than 20,480 bytes) and was not "
           "copied.\nSelect it again to see what changed."
        << int(MsgIcon::Stop) << 0 << 0 << (1 << 30);
    QTest::newRow("WAD spray cut short")
        << "red.wad"
        << "out/red.wad"
        << "The spray\n%1\nno longer meets the spray rules (%2) and was not copied.\nSelect it "
           "again to see what changed."
        << int(MsgIcon::Stop) << 0 << 1024 << 0;
  }
  void compileToWadCompilesIntoAnExistingFolderOnly() {
    QFETCH(QString, spray);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(int, toolRuns);
    QFETCH(int, sprayCutTo);
    QFETCH(int, sprayGrownTo);
    root->MakeFolder("out");
    root->WriteFile("notes.txt", "");
    const std::string name = spray.toStdString();
    const std::string sprayPath = name.ends_with(".wad") ? WadSpray(name, "") : Bitmap(name);
    const std::string cut = ReadFile(sprayPath).substr(0, static_cast<std::size_t>(sprayCutTo));
    // %1 the spray, %2 why the game refuses what is left of it.
    if (message.contains(QStringLiteral("%2")))
      message = message.arg(QString::fromStdString(sprayPath),
                            QString::fromStdString(wad::Describe(wad::CheckGameSpray(
                                {reinterpret_cast<const std::uint8_t*>(cut.data()), cut.size()}))));
    else if (message.contains(QStringLiteral("%1")))
      message = message.arg(QString::fromStdString(sprayPath));
    const std::string expected =
        message.isEmpty() ? CannotCompile(sprayPath) : message.toStdString();
    const std::string chosenPath = root->Path() + "/" + chosen.toStdString();
    Start();
    QVERIFY(window->SelectSpray(name));
    QVERIFY(window->Action("compileToWad")->isEnabled());
    if (sprayCutTo != 0) fs::resize_file(sprayPath, static_cast<std::uintmax_t>(sprayCutTo));
    if (sprayGrownTo != 0) fs::resize_file(sprayPath, static_cast<std::uintmax_t>(sprayGrownTo));
    prompts.saveFiles.push_back(chosenPath);

    window->Action("compileToWad")->trigger();

    QCOMPARE(prompts.Texts(), Lines{expected});
    QVERIFY(prompts.messages[0].icon == MsgIcon(icon));
    QCOMPARE(prompts.messages[0].caption,
             std::string(icon == int(MsgIcon::Information) ? "Success" : "Error"));
    QCOMPARE(StandInRuns(records), toolRuns);
    if (icon == int(MsgIcon::Information))
      QCOMPARE(ReadFile(chosenPath),
               name.ends_with(".wad") ? ReadFile(sprayPath) : StandInWad(sprayPath));
    else
      QVERIFY(!fs::exists(chosenPath));
    QCOMPARE(ProgramFiles(), (Lines{"Zavex.ini", "qlumpy"}));
  }

  // A spray whose name is no UTF-8 shows with replacement marks, in the list and in the save
  // dialog alike. The proposal taken as shown, in its folder as shown, is the spray's own name
  // beside it; a file of that name is replaced only after the same question the dialog asks.
  void compileToWadKeepsTheOwnBytesOfANameTheDialogCannotShow() {
    const std::string folder = root->MakeFolder("my sprays/vieux\xE9");
    WriteBmp(folder + "/caf\xE9.bmp", Bmp(16, 16, 8));
    const std::string wadFile = folder + "/caf\xE9.wad";
    const std::string shownFolder = sprays + "/vieux\xEF\xBF\xBD";
    const std::string shownName = "caf\xEF\xBF\xBD.wad";
    Start();
    QVERIFY(window->ChooseSubfolder("vieux\xE9"));
    QVERIFY(window->SelectSpray("caf\xE9.bmp"));
    const auto compile = [&] {
      prompts.saveFiles.push_back(shownFolder + "/" + shownName);
      window->Action("compileToWad")->trigger();
      QCOMPARE(prompts.saveRequests.back().proposedName, shownName);
    };

    compile();

    QCOMPARE(prompts.Texts(), Lines{"Spray created!"});
    QCOMPARE(ReadFile(wadFile), StandInWad(folder + "/caf\xE9.bmp"));
    Lines files;
    for (const auto& entry : fs::directory_iterator(folder))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    QCOMPARE(files, (Lines{"caf\xE9.bmp", "caf\xE9.wad"}));
    QVERIFY(!fs::exists(shownFolder));

    const std::string replace = shownName + " already exists.\nDo you want to replace it?";
    root->WriteFile("my sprays/vieux\xE9/caf\xE9.wad", "the player's own caf\xE9.wad");
    prompts = ScriptedPrompts();
    prompts.answers = {widgets::MsgAnswer::No};
    compile();
    QCOMPARE(prompts.Texts(), Lines{replace});
    QVERIFY(prompts.messages[0].buttons == widgets::MsgButtons::YesNo);
    QVERIFY(prompts.messages[0].defaultAnswer == widgets::MsgAnswer::No);
    QCOMPARE(ReadFile(wadFile), std::string("the player's own caf\xE9.wad"));
    QCOMPARE(StandInRuns(records), 1);

    prompts = ScriptedPrompts();
    prompts.answers = {widgets::MsgAnswer::Yes};
    compile();
    QCOMPARE(prompts.Texts(), (Lines{replace, "Spray created!"}));
    QCOMPARE(ReadFile(wadFile), StandInWad(folder + "/caf\xE9.bmp"));

    // A name the player typed is written as typed, a mark among its letters too; the proposal
    // in another folder is the spray's own name there.
    prompts = ScriptedPrompts();
    prompts.saveFiles.push_back(shownFolder + "/other \xEF\xBF\xBD.wad");
    window->Action("compileToWad")->trigger();
    root->MakeFolder("out");
    prompts.saveFiles.push_back(root->Path() + "/out/" + shownName);
    window->Action("compileToWad")->trigger();
    QCOMPARE(prompts.Texts(), (Lines{"Spray created!", "Spray created!"}));
    QVERIFY(fs::exists(folder + "/other \xEF\xBF\xBD.wad"));
    QVERIFY(fs::exists(root->Path() + "/out/caf\xE9.wad"));
  }

  // The compile runs on a worker: the window's own events go on while the tool works (here a
  // stand-in that takes its time), before the WAD is in place.
  void compileToWadLetsTheWindowWorkWhileTheToolRuns() {
    WriteCopyingTool(Tool(), records, "sleep 0.3\n");
    Bitmap("red.bmp");
    root->MakeFolder("out");
    const std::string chosen = root->Path() + "/out/red.wad";
    Start();
    QVERIFY(window->SelectSpray("red.bmp"));
    prompts.saveFiles.push_back(chosen);
    int handledWhileCompiling = 0;
    QTimer::singleShot(0, window.get(), [&] {
      if (!fs::exists(chosen)) ++handledWhileCompiling;
    });

    window->Action("compileToWad")->trigger();

    QCOMPARE(handledWhileCompiling, 1);
    QCOMPARE(prompts.Texts(), Lines{"Spray created!"});
    QCOMPARE(ReadFile(chosen), StandInWad(sprays + "/red.bmp"));
  }

  // What an interrupted compile left in the program folder, and an interrupted install beside
  // the mods' spray files, goes at the next start; the player's own files stay.
  // A game of the engine that runs read the old spray when it started: the success tells the
  // player to restart it. A stand-in under Half-Life's program name is such a game while it
  // runs; the window reads a process table that holds it alone.
  void aRunningGameIsToldToRestart() {
    Bitmap("red.bmp");
    processes = root->MakeFolder("processes");
    Start();
    ApplyTo("red.bmp", {0});
    CreateSprays();
    QCOMPARE(prompts.Texts(), Lines{"Spray(s) created!"});

    StandInGame game(root->MakeFolder("game"), "hl_linux");
    QVERIFY(game.Started());
    const std::string pid = std::to_string(game.Pid());
    fs::create_directory_symlink("/proc/" + pid, *processes + "/" + pid);
    prompts.messages.clear();
    CreateSprays();
    QCOMPARE(prompts.Texts(), Lines{"Spray(s) created!\nHalf-Life is running: it shows the new "
                                    "spray after you restart it."});
  }

  void startUpDeletesTheLeftoversOfAnInterruptedRun() {
    for (const char* name : {"scr1A.tmp", "wad2F.tmp", "WAD2F.TMP", "notes.tmp"})
      root->WriteFile(std::string("Zavex Program/") + name, "x");
    for (const char* name : {"pldecal.wad.1A.tmp", "tempdecal.wad.FF.tmp", "pldecal.wad.tmp",
                             "pldecal.wad.01.tmp", "other.wad.1A.tmp", "notes.tmp"})
      root->WriteFile(std::string("hl/valve/") + name, "x");
    root->WriteFile("hl/cstrike/pldecal.wad.2B.tmp", "x");

    Start();

    QCOMPARE(ProgramFiles(), (Lines{"WAD2F.TMP", "Zavex.ini", "notes.tmp", "qlumpy"}));
    Lines valve;
    for (const auto& entry : fs::directory_iterator(halfLife + "/valve"))
      valve.push_back(entry.path().filename().string());
    std::sort(valve.begin(), valve.end());
    QCOMPARE(valve, (Lines{"cl_dlls", "notes.tmp", "other.wad.1A.tmp", "pldecal.wad",
                           "pldecal.wad.01.tmp", "pldecal.wad.tmp"}));
    QVERIFY(!fs::exists(halfLife + "/cstrike/pldecal.wad.2B.tmp"));
  }

  // A second copy started while the first runs leaves the temporaries alone: they may be the
  // first one's run in the making. Once no other copy runs, a start cleans them up again.
  void aSecondCopyLeavesTheTemporariesOfTheFirstAlone() {
    Start();
    const std::string compiling = root->WriteFile("Zavex Program/scr1A.tmp", "x");
    const std::string installing = root->WriteFile("hl/valve/tempdecal.wad.1A.tmp", "x");
    {
      TestWindow second(prompts,
                        MainWindowOptions{.programFolder = program, .processTable = processes});
      QVERIFY(second.StartUp());
      QVERIFY(fs::exists(compiling));
      QVERIFY(fs::exists(installing));
    }
    window.reset();
    Start();
    QVERIFY(!fs::exists(compiling));
    QVERIFY(!fs::exists(installing));
  }
};

QTEST_MAIN(BuildTest)
#include "BuildTest.moc"
