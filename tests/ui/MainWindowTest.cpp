// The main window: start-up order, stored settings, menus and the ways the run ends.
#include "app/HelpWindow.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/TestWindow.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace testsupport;
using widgets::MsgAnswer;
using widgets::MsgIcon;
using Lines = std::vector<std::string>;

namespace {

const std::string kNoSettingsNotice =
    "Thank you for using ZAVEX!\nBefore the first use, you must set up your paths in the "
    "\"Locations\" menu.\nSee the ZAVEX documentation for help.";

// Zavex.ini as the program writes it at the end of a run.
std::string Written(const std::string& sprayFolder, const std::string& halfLifeFolder,
                    std::vector<std::pair<std::string, std::string>> retailMods = {}) {
  IniText ini;
  ini.sprayFolder = sprayFolder;
  ini.halfLifeFolder = halfLifeFolder;
  ini.retailMods = std::move(retailMods);
  return ini.Text();
}

} // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  TempFolder program;
  ScriptedPrompts prompts;
  std::unique_ptr<TestWindow> dlg;

  void Start() {
    dlg = std::make_unique<TestWindow>(prompts,
                                       MainWindowOptions{.programFolder = program.WithSeparator()});
    dlg->StartUp();
  }
  std::string Settings() const { return ReadFile(program / "Zavex.ini"); }
  bool Enabled(const char* action) const { return dlg->Action(action)->isEnabled(); }

private slots:
  void init() {
    std::filesystem::remove_all(program.Path());
    std::filesystem::create_directories(program.Path());
    prompts = ScriptedPrompts();
    dlg.reset();
  }
  void cleanup() { dlg.reset(); }

  // A Steam library in the player's home holds Half-Life: the first start offers it.
  void firstStartOffersTheHalfLifeOfASteamLibrary() {
    TempFolder home;
    const std::string library = home.MakeFolder("games/SteamLibrary");
    const std::string halfLife = library + "/steamapps/common/Half-Life";
    home.MakeFolder("games/SteamLibrary/steamapps/common/Half-Life/valve/cl_dlls");
    home.MakeFolder("games/SteamLibrary/steamapps/common/Half-Life/cstrike/cl_dlls");
    home.WriteFile(".local/share/Steam/steamapps/libraryfolders.vdf",
                   "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + home.Path() +
                       "/.local/share/Steam\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + library +
                       "\"\n\t}\n}\n");
    const auto startWithHome = [&] {
      dlg = std::make_unique<TestWindow>(
          prompts,
          MainWindowOptions{.programFolder = program.WithSeparator(), .homeFolder = home.Path()});
      dlg->StartUp();
    };
    const std::string found = "Zavex found Half-Life in:\n" + halfLife + "\n\nUse this folder?";

    // No: nothing is set, and the next start asks again.
    prompts.answers = {MsgAnswer::Ok, MsgAnswer::No};
    startWithHome();
    QCOMPARE(prompts.Texts(), (Lines{kNoSettingsNotice, found}));
    QCOMPARE(prompts.messages[1].caption, std::string("Half-Life Found"));
    QVERIFY(prompts.messages[1].buttons == widgets::MsgButtons::YesNo);
    QVERIFY(prompts.messages[1].defaultAnswer == MsgAnswer::Yes);
    QVERIFY(dlg->ModLines().empty());
    // Set Half-Life Folder... opens its picker where Steam keeps Half-Life.
    dlg->Action("changeHalfLifeFolder")->trigger();
    QCOMPARE(prompts.folderStarts, Lines{halfLife});
    dlg.reset();
    std::filesystem::remove(program / "Zavex.ini");

    // Yes: the folder is set, its mods listed at once and stored at exit.
    prompts = ScriptedPrompts();
    startWithHome();
    QCOMPARE(prompts.Texts(), (Lines{kNoSettingsNotice, found}));
    QCOMPARE(dlg->HalfLifeFolder(), halfLife);
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "valve"}));
    dlg.reset();
    QCOMPARE(Settings(), Written("", halfLife));

    // With settings stored, nothing is asked.
    prompts = ScriptedPrompts();
    startWithHome();
    QVERIFY(prompts.messages.empty());
  }

  void firstRunNoticeComesAfterTheCleanUpAndBeforeTheLists() {
    const std::string leftover = program.WriteFile("scr1A.tmp", "");
    bool leftoverGoneAtNotice = false;
    QString folderLineAtNotice = QStringLiteral("not shown");
    QPoint centreAtNotice;
    prompts.onMessage = [&](const ScriptedPrompts::Shown& shown) {
      if (shown.text != kNoSettingsNotice) return;
      leftoverGoneAtNotice = !std::filesystem::exists(leftover);
      folderLineAtNotice = dlg->FolderLine()->text();
      centreAtNotice = dlg->geometry().center();
    };
    Start();
    // The window already stands where it will appear, in the middle of the screen, so the
    // notice is centred there and not in the screen's corner.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((centreAtNotice - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(centreAtNotice.x()).arg(centreAtNotice.y())));
    QCOMPARE(prompts.Texts(), Lines{kNoSettingsNotice});
    QCOMPARE(prompts.messages[0].caption, std::string("No Stored Settings Detected"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Information);
    QVERIFY(leftoverGoneAtNotice);
    // The folder line was still blank: nothing had been shown or listed yet.
    QCOMPARE(folderLineAtNotice, QString());
    QVERIFY(dlg->SubfolderEntries().empty());
    QVERIFY(!dlg->Button("open")->isEnabled());
    QCOMPARE(dlg->FolderLine()->text(), QStringLiteral("<Please set your spray folder>"));
  }

  void storedFolderThatExistsEnablesOpen() {
    TempFolder sprays;
    program.WriteFile("Zavex.ini", Written(sprays.Path(), ""));
    Start();
    QVERIFY(prompts.messages.empty());
    QVERIFY(dlg->Button("open")->isEnabled());
    QCOMPARE(dlg->FolderLine()->text().toStdString(), sprays.Path());

    // Enter presses the button that has the focus, and only that one; the window stays.
    dlg->show();
    dlg->Button("open")->setFocus();
    QTest::keyClick(dlg->Button("open"), Qt::Key_Return);
    QCOMPARE(prompts.openedFolders, Lines{sprays.Path()});
    dlg->SprayList()->setFocus();
    QTest::keyClick(dlg->SprayList(), Qt::Key_Return);
    QCOMPARE(prompts.openedFolders.size(), std::size_t{1});
    QVERIFY(!dlg->IsEnded());
  }

  void missingStoredFoldersAreReportedSprayFolderFirst() {
    program.WriteFile("Zavex.ini", "halflifefolder=/no/such/hl\r\nSprayFolder=/no/such/sprays\r\n");
    Start();
    QCOMPARE(prompts.Texts(),
             (Lines{"The stored spray folder path does not exist. Please set your spray folder "
                    "location.",
                    "The stored Half-Life folder path does not exist. Please set your Half-Life "
                    "folder location."}));
    for (const auto& shown : prompts.messages) {
      QCOMPARE(shown.caption, std::string("Path Not Found"));
      QVERIFY(shown.icon == MsgIcon::Exclamation);
    }
    QVERIFY(dlg->Collection().Folder().empty());
    QVERIFY(dlg->HalfLifeFolder().empty());
  }

  void closingRightAfterStartUpWritesTheSixLines() {
    TempFolder sprays, halfLife;
    // A hand-edited file: other letter case, extra lines and comments, no quotes.
    program.WriteFile("Zavex.ini",
                      "/ my notes\nHALFLIFEFOLDER=" + halfLife.Path() + "\nsprayfolder = \"" +
                          sprays.Path() +
                          "\"\nExtra=1\nRetailModCount=2\nRetailMods=Red,/r/pldecal.wad;"
                          "Blue,/b/pldecal.wad;");
    Start();
    QCOMPARE(dlg->RetailMods().size(), std::size_t{2});
    QCOMPARE(dlg->RetailMods()[1].displayName, std::string("Blue"));
    dlg->Action("exit")->trigger();
    QVERIFY(dlg->IsEnded());
    dlg.reset();
    QCOMPARE(Settings(), Written(sprays.Path(), halfLife.Path(),
                                 {{"Red", "/r/pldecal.wad"}, {"Blue", "/b/pldecal.wad"}}));
  }

  void emptySettingsFileIsNoFirstRun() {
    program.WriteFile("Zavex.ini", "");
    Start();
    QVERIFY(prompts.messages.empty());
    dlg.reset();
    QCOMPARE(Settings(), Written("", ""));
  }

  void escapeCtrlQAndTheCloseBoxEndTheRunAndTheSettingsAreWritten() {
    enum class Way { Escape, CtrlQ, CloseBox };
    for (const Way way : {Way::Escape, Way::CtrlQ, Way::CloseBox}) {
      Start();
      dlg->show();
      // A shortcut reaches only the active window.
      dlg->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
      if (way == Way::CloseBox)
        QVERIFY(dlg->close());
      else if (way == Way::CtrlQ)
        QTest::keyClick(dlg.get(), Qt::Key_Q, Qt::ControlModifier);
      else
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
      QVERIFY(dlg->IsEnded());
      // Exit ends the modal run, which hides the window; this test runs none.
      if (way != Way::CtrlQ) QVERIFY(!dlg->isVisible());
      dlg.reset();
      QCOMPARE(Settings(), Written("", ""));
      std::filesystem::remove(program / "Zavex.ini");
    }
  }

  void aDamagedRetailModCountIsToldAndTheRunGoesOn() {
    // A negative count, one past what any player has, or no number: the player is told where,
    // the damaged file is kept beside the new one, and the run starts without the retail mods.
    // Each damaged start keeps a copy of its own, and the message names it.
    const std::string path = program / "Zavex.ini";
    const char* counts[] = {"-1", "100001", "2000000000", "three"};
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* count : counts) {
      prompts = ScriptedPrompts();
      const std::string stored =
          std::string("RetailModCount=") + count + "\r\nRetailMods=\"A,/a/pldecal.wad;\"\r\n";
      program.WriteFile("Zavex.ini", stored);
      const std::string copy =
          path + ".damaged" + (kept.empty() ? "" : "-" + std::to_string(kept.size() + 1));
      kept.emplace_back(copy, stored);
      Start();
      QCOMPARE(prompts.Texts(),
               Lines{"Line 1 of the settings file\n" + path + "\nreads \"RetailModCount=" + count +
                     "\", which is no number of retail mods.\n\nZavex starts with your folders "
                     "and without the retail mods. The damaged file is kept as\n" +
                     copy});
      QCOMPARE(prompts.messages[0].caption, std::string("Damaged Settings"));
      QVERIFY(prompts.messages[0].icon == MsgIcon::Exclamation);
      QVERIFY2(!dlg->IsEnded(), count);
      QVERIFY(dlg->RetailMods().empty());
      dlg.reset();
      QCOMPARE(Settings(), Written("", ""));
    }
    for (const auto& [copy, stored] : kept)
      QCOMPARE(ReadFile(copy), stored);
    // The largest count still taken, with as many records.
    prompts = ScriptedPrompts();
    std::string records;
    for (int i = 0; i < 100000; ++i)
      records += "M" + std::to_string(i) + ",/m/" + std::to_string(i) + "/pldecal.wad;";
    program.WriteFile("Zavex.ini", "RetailModCount=100000\r\nRetailMods=\"" + records + "\"\r\n");
    Start();
    QVERIFY(!dlg->IsEnded());
    QVERIFY(prompts.messages.empty());
    QCOMPARE(dlg->RetailMods().size(), std::size_t{100000});
    QCOMPARE(dlg->RetailMods()[0].displayName, std::string("M0"));
  }

  void settingsFileThatIsAFolderCountsAsAbsentAndStays() {
    std::filesystem::create_directory(program / "Zavex.ini");
    Start();
    QCOMPARE(prompts.Texts(), Lines{kNoSettingsNotice});
    dlg.reset();
    QVERIFY(std::filesystem::is_directory(program / "Zavex.ini"));
  }

  void locationsMenuCaptionsFollowTheFolders() {
    Start();
    QCOMPARE(dlg->Action("changeSprayFolder")->text(), QStringLiteral("Set &Spray Folder..."));
    QCOMPARE(dlg->Action("changeHalfLifeFolder")->text(),
             QStringLiteral("Set &Half-Life Folder..."));

    // An ampersand of a folder name is shown as it is, not taken for an access key.
    TempFolder games;
    const std::string sprays = games.MakeFolder("Sprays & Co");
    const std::string halfLife = games.MakeFolder("Half-Life");
    prompts.folders = {sprays, halfLife};
    dlg->Action("changeSprayFolder")->trigger();
    dlg->Action("changeHalfLifeFolder")->trigger();
    QCOMPARE(dlg->Action("changeSprayFolder")->text().toStdString(),
             "Change &Spray Folder:  \"" + games.Path() + "/Sprays && Co\"");
    QCOMPARE(dlg->Action("changeHalfLifeFolder")->text().toStdString(),
             "Change &Half-Life Folder:  \"" + halfLife + "\"");
    QVERIFY(Enabled("changeSprayFolder"));

    // A folder too long for the screen loses its middle in the menu; its tooltip has it whole.
    std::string deep = "sprays";
    for (int i = 0; i < 30; ++i)
      deep += "/a folder named at some length " + std::to_string(i);
    const std::string longFolder = games.MakeFolder(deep);
    prompts.folders = {longFolder};
    dlg->Action("changeSprayFolder")->trigger();
    const QString caption = dlg->Action("changeSprayFolder")->text();
    QVERIFY(caption.startsWith(QStringLiteral("Change &Spray Folder:  \"")));
    QVERIFY(caption.contains(QChar(0x2026)));
    QVERIFY(caption.endsWith(QStringLiteral("length 29\"")));
    QVERIFY(caption.size() < static_cast<qsizetype>(longFolder.size()));
    QCOMPARE(dlg->Action("changeSprayFolder")->toolTip().toStdString(), longFolder);
  }

  void menuEntriesFollowTheState() {
    TempFolder sprays;
    WriteBmp(sprays / "red.bmp", Bmp(16, 16, 8));
    WriteBmp(sprays / "wide.bmp", Bmp(20, 16, 8));
    program.WriteFile("Zavex.ini", Written(sprays.Path(), ""));
    Start();
    // No spray chosen, no Half-Life folder and no retail mods.
    QVERIFY(!Enabled("compileToWad"));
    QVERIFY(!Enabled("suggestSize"));
    QVERIFY(!Enabled("halfLifeNotInstalled"));
    QVERIFY(!Enabled("removeRetailMod"));
    for (const char* always : {"exit", "changeSprayFolder", "changeHalfLifeFolder", "addRetailMod",
                               "helpContents", "about"})
      QVERIFY2(Enabled(always), always);

    // A spray that meets the rules can be compiled; one of a wrong size gets a suggestion.
    QVERIFY(dlg->SelectSpray("red.bmp"));
    QVERIFY(Enabled("compileToWad"));
    QVERIFY(!Enabled("suggestSize"));
    QVERIFY(dlg->SelectSpray("wide.bmp"));
    QVERIFY(!Enabled("compileToWad"));
    QVERIFY(Enabled("suggestSize"));

    // The entries sit in their menus.
    const auto menuOf = [this](const char* action) {
      for (QAction* menu : dlg->MenuBar()->actions())
        if (menu->menu()->actions().contains(dlg->Action(action))) return menu->text();
      return QString();
    };
    QCOMPARE(menuOf("compileToWad"), QStringLiteral("&File"));
    QCOMPARE(menuOf("exit"), QStringLiteral("&File"));
    QCOMPARE(menuOf("removeRetailMod"), QStringLiteral("&Locations"));
    QCOMPARE(menuOf("about"), QStringLiteral("&Help"));
  }

  void statusIconsAllGoWithTheBitmapTheyBelongTo() {
    TempFolder sprays;
    WriteBmp(sprays / "red.bmp", Bmp(16, 16, 8));
    WriteBmp(sprays / "wrong.bmp", Bmp(200, 100, 24)); // breaks all four rules
    program.WriteFile("Zavex.ini", Written(sprays.Path(), ""));
    Start();
    dlg->show();
    const char* icons[] = {"heightIcon", "widthIcon", "areaIcon", "bitsIcon"};
    const auto allShown = [&](bool shown) {
      for (const char* icon : icons)
        if (dlg->Icon(icon)->isVisible() != shown || dlg->Icon(icon)->isEnabled() != shown)
          return false;
      return true;
    };
    QVERIFY(allShown(false));
    QVERIFY(dlg->SelectSpray("wrong.bmp"));
    QVERIFY(allShown(true));
    QVERIFY(dlg->SelectSpray("red.bmp"));
    QVERIFY(allShown(false));
    QVERIFY(dlg->SelectSpray("wrong.bmp"));
    QTest::mouseClick(dlg->Button("refresh"), Qt::LeftButton);
    QVERIFY(allShown(false));
  }

  void controlsFitTheWindowWithoutOverlap() {
    Start();
    dlg->show();
    const QRect client = dlg->Button("open")->parentWidget()->rect();
    std::vector<std::pair<const char*, QRect>> placed;
    for (const char* name :
         {"open", "folderLine", "subfolderBox", "sprayList", "refresh", "modList", "progress",
          "preview", "infoLine", "heightIcon", "widthIcon", "areaIcon", "bitsIcon",
          "applyToSelected", "clearSelected", "createSprays"}) {
      const QRect area = dlg->Find<QWidget>(name)->geometry();
      QVERIFY2(!area.isEmpty() && client.contains(area), name);
      for (const auto& [other, otherArea] : placed)
        QVERIFY2(!area.intersects(otherArea),
                 qPrintable(QStringLiteral("%1 overlaps %2")
                                .arg(QString::fromUtf8(name), QString::fromUtf8(other))));
      placed.emplace_back(name, area);
    }
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Zavex"));
    QVERIFY(!dlg->windowIcon().isNull());
  }

  // Tab goes from the subfolder box to the spray list, Refresh, the mod list and the buttons,
  // passing over what is disabled or hidden (Cancel, until a run starts); the folder line, the
  // preview and the icons take no stop.
  void tabGoesThroughTheControlsInOrder() {
    TempFolder sprays;
    program.WriteFile("Zavex.ini", Written(sprays.Path(), ""));
    Start();
    std::vector<QString> chain;
    for (QWidget* w = dlg->nextInFocusChain(); w != dlg.get(); w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && dlg->isAncestorOf(w) && !w->isHidden())
        chain.push_back(w->objectName());
    QCOMPARE(chain, (std::vector<QString>{"open", "subfolderBox", "sprayList", "refresh", "modList",
                                          "applyToSelected", "clearSelected", "createSprays"}));

    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    dlg->SubfolderBox()->setFocus();
    std::vector<QString> visited;
    for (int i = 0; i < 5; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.push_back(QApplication::focusWidget()->objectName());
    }
    // No spray and no mod is selected: the three buttons are disabled, and Tab goes round.
    QCOMPARE(visited,
             (std::vector<QString>{"sprayList", "refresh", "modList", "open", "subfolderBox"}));
  }

  void aboutBoxAndHelp() {
    Start();
    QString version;
    prompts.dialogs.push_back([&version](QDialog& about) {
      if (const auto* label = about.findChild<QLabel*>(QStringLiteral("version")))
        version = label->text();
      return QDialog::Accepted;
    });
    dlg->Action("about")->trigger();
    QCOMPARE(version, QStringLiteral("Version 1.0.162"));
    QCOMPARE(prompts.dialogTitles, Lines{"About ZAVEX"});
    QVERIFY(prompts.dialogs.empty());

    // No help file in this program folder: the help window says so, no message box.
    dlg->Action("helpContents")->trigger();
    QVERIFY(dlg->Help());
    QVERIFY(!dlg->Help()->HasDocument());
    QVERIFY(dlg->Help()->Text().contains(QStringLiteral("Zavex.html")));
    QCOMPARE(prompts.messages.size(), std::size_t{1}); // only the first-run notice

    program.WriteFile("Zavex.html", "<html><body><h1>Zavex Help</h1></body></html>");
    dlg->Action("helpContents")->trigger();
    QVERIFY(dlg->Help()->HasDocument());
    QVERIFY(dlg->Help()->Text().contains(QStringLiteral("Zavex Help")));
    // Esc closes the help window from the keyboard, and leaves the main window.
    QVERIFY(dlg->Help()->isVisible());
    QTest::keyClick(dlg->Help(), Qt::Key_Escape);
    QVERIFY(!dlg->Help()->isVisible());
    QVERIFY(!dlg->IsEnded());
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
