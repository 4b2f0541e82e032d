// The mod list: the table built from the Half-Life folder and the retail mods, assigning and
// clearing sprays, the Half-Life folder commands and the two retail mod dialogs.
#include "mods/RetailModDialogs.h"
#include "platform/DialogUnits.h"
#include "res/Resource.h"
#include "tests/support/TestDlg.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTest>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

using namespace testsupport;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using Lines = std::vector<std::string>;

namespace {

std::string Settings(const std::string& halfLife,
                     const std::vector<std::pair<std::string, std::string>>& retail) {
  std::string records;
  for (const auto& [name, wadPath] : retail)
    records += name + "," + wadPath + ";";
  return "SprayFolder=\"\"\r\nHalfLifeFolder=\"" + halfLife +
         "\"\r\nRetailModCount=" + std::to_string(retail.size()) + "\r\nRetailMods=\"" + records +
         "\"\r\n";
}

template <typename Control> Control* Find(const QWidget& parent, int nID) {
  auto* control = parent.findChild<Control*>(QString::number(nID));
  if (control == nullptr) qFatal("control %d is missing", nID);
  return control;
}

std::vector<int> SelectedRows(const QListWidget& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) rows.push_back(i);
  return rows;
}

// The object names of the controls that Tab visits, in order, starting at the first one.
std::vector<QString> TabOrder(QWidget& dialog) {
  std::vector<QWidget*> all;
  for (QWidget* w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) all.push_back(w);
  std::vector<QString> names;
  for (QWidget* w : all)
    names.push_back(w->objectName());
  return names;
}

// Stands in for the spray checks, which are tested elsewhere: the spray list shows `file`,
// it is selected, and the checks found it as `valid` at `path`.
void PretendSpraySelected(CTestZavexDlg& dlg, const std::string& path, const std::string& file,
                          bool valid = true) {
  QListWidget* sprays = dlg.SprayList();
  const QSignalBlocker blocker(sprays);
  sprays->clear();
  sprays->addItem(QString::fromStdString(file));
  sprays->item(0)->setSelected(true);
  dlg.m_strSprayPath = path;
  dlg.m_strSprayFile = file;
  dlg.m_bSprayValid = valid;
}

const std::string kSameFileWarning =
    "One or more mods have not been set because the source and destination would be the same "
    "file.Check your Locations settings to find the conflict.";
const std::string kAddFolderTitle =
    "Select location of retail mod's \"pldecal.wad\".\nSee the ZAVEX documentation if you need "
    "help.";

} // namespace

class ModsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<CTempFolder> program;
  std::unique_ptr<CTempFolder> games;
  CScriptedPrompts prompts;
  std::unique_ptr<CTestZavexDlg> dlg;
  std::string halfLife;

  // A Steam install on Linux keeps its mods in the Half-Life folder just as on Windows.
  std::string MakeHalfLife(std::initializer_list<const char*> mods) {
    halfLife = games->MakeFolder("steamapps/common/Half-Life");
    for (const char* mod : mods)
      games->MakeFolder(std::string("steamapps/common/Half-Life/") + mod + "/cl_dlls");
    return halfLife;
  }
  std::string Destination(const std::string& mod) const {
    return halfLife + "/" + mod + "/pldecal.wad";
  }

  void Start(const std::string& settings) {
    // The window of the run before writes its own settings when it closes.
    dlg.reset();
    program->WriteFile("Zavex.ini", settings);
    Restart();
  }
  void Restart() {
    dlg.reset();
    dlg = std::make_unique<CTestZavexDlg>(prompts, program->WithSeparator());
    dlg->OnInitDialog();
  }

  Lines Destinations() const {
    Lines destinations;
    for (int i = 0; i < dlg->m_nModCount; ++i)
      destinations.push_back(dlg->m_pMods[i].m_strDestination);
    return destinations;
  }
  bool Enabled(int nID) const { return dlg->Button(nID)->isEnabled(); }
  std::vector<std::pair<std::string, std::string>> RetailMods() const {
    std::vector<std::pair<std::string, std::string>> mods;
    for (int i = 0; i < dlg->m_nRetailModCount; ++i)
      mods.emplace_back(dlg->m_pRetailMods[i].m_strDisplayName, dlg->m_pRetailMods[i].m_strWadPath);
    return mods;
  }

  // The player's part in one Add Retail Mod dialog: Browse... to `folder`, type `name`, Add.
  void QueueAdd(const std::string& folder, const std::string& name) {
    prompts.folders.push_back(folder);
    prompts.dialogs.push_back([name](QDialog& dialog) {
      Find<QPushButton>(dialog, res::IDC_BROWSE)->click();
      Find<QLineEdit>(dialog, res::IDC_NAME_BOX)->setText(QString::fromStdString(name));
      Find<QPushButton>(dialog, res::IDC_ADD)->click();
      return dialog.result();
    });
  }
  // The player's part in one Remove Retail Mod dialog: choose entry `index`, Remove.
  void QueueRemove(int index) {
    prompts.dialogs.push_back([index](QDialog& dialog) {
      Find<QComboBox>(dialog, res::IDC_RETAIL_MOD_BOX)->setCurrentIndex(index);
      Find<QPushButton>(dialog, res::IDC_REMOVE)->click();
      return dialog.result();
    });
  }
  bool MenuCommandEnabled(int nID) {
    for (QAction* action : dlg->MenuBar()->actions())
      if (action->text() == QStringLiteral("&Locations")) emit action->menu()->aboutToShow();
    return dlg->CommandAction(nID)->isEnabled();
  }

private slots:
  void init() {
    program = std::make_unique<CTempFolder>();
    games = std::make_unique<CTempFolder>();
    prompts = CScriptedPrompts();
    halfLife.clear();
  }
  void cleanup() { dlg.reset(); }

  void foldersWithClientLibrariesAndRetailModsMakeTheTable() {
    MakeHalfLife({"valve", "cstrike"});
    games->MakeFolder("steamapps/common/Half-Life/maps");
    games->WriteFile("steamapps/common/Half-Life/Gearbox/cl_dlls", "not a folder");
    games->WriteFile("steamapps/common/Half-Life/readme.txt", "a file");
    games->MakeFolder("steamapps/common/Half-Life/valve/deeper/cl_dlls"); // never searched
    Start(Settings(halfLife, {{"Retail One", "/mnt/retail/one/pldecal.wad"}}));

    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "Retail One", "valve"}));
    QCOMPARE(dlg->m_nModCount, 3);
    QCOMPARE(dlg->m_pMods[1].m_strModName, std::string("Retail One"));
    QCOMPARE(Destinations(),
             (Lines{Destination("cstrike"), "/mnt/retail/one/pldecal.wad", Destination("valve")}));
    for (int i = 0; i < 3; ++i)
      QVERIFY(dlg->m_pMods[i].m_strSpray.empty());
    QVERIFY(prompts.messages.empty());
  }

  void linesSortWithoutRegardToCaseAndTheTableFollows() {
    MakeHalfLife({"gamma", "Beta"});
    Start(Settings(halfLife, {{"alpha", "/r/alpha/pldecal.wad"}, {"Delta", "/r/d/pldecal.wad"}}));
    QCOMPARE(dlg->ModLines(), (Lines{"alpha", "Beta", "Delta", "gamma"}));
    QCOMPARE(Destinations(), (Lines{"/r/alpha/pldecal.wad", Destination("Beta"), "/r/d/pldecal.wad",
                                    Destination("gamma")}));
  }

  void withoutHalfLifeFolderOnlyRetailModsAreListed() {
    // A Half-Life folder that vanished while the program runs is no error either.
    const struct {
      std::string halfLife;
      std::vector<std::pair<std::string, std::string>> retail;
      Lines lines;
    } cases[] = {
        {"", {{"Red", "/r/pldecal.wad"}, {"blue", "/b/pldecal.wad"}}, {"blue", "Red"}},
        {"", {}, {}},
        {"/no/such/Half-Life", {}, {}},
    };
    for (const auto& c : cases) {
      prompts = CScriptedPrompts();
      Start(Settings("", c.retail));
      dlg->m_strHalfLifeFolder = c.halfLife;
      dlg->BuildModList();
      QCOMPARE(dlg->ModLines(), c.lines);
      QCOMPARE(dlg->m_nModCount, static_cast<int>(c.lines.size()));
      QVERIFY(dlg->m_pMods); // a valid table of zero entries
      QVERIFY(prompts.messages.empty());
      QVERIFY(!Enabled(res::IDC_APPLY_TO_SELECTED));
      QVERIFY(!Enabled(res::IDC_CLEAR_SELECTED));
      QVERIFY(!Enabled(res::IDC_CREATE_SPRAYS));
    }
  }

  void retailModNamedLikeAFolderModGetsItsOwnLine() {
    // Exactly the same name: both lines go to the retail mod. Other letter case: each its own.
    const struct {
      const char* retailName;
      Lines lines;
      Lines destinations;
    } cases[] = {
        {"valve", {"valve", "valve"}, {"/r/pldecal.wad", "/r/pldecal.wad"}},
        {"Valve", {"valve", "Valve"}, {"", "/r/pldecal.wad"}},
    };
    for (const auto& c : cases) {
      MakeHalfLife({"valve"});
      Start(Settings(halfLife, {{c.retailName, "/r/pldecal.wad"}}));
      Lines destinations = c.destinations;
      for (std::string& d : destinations)
        if (d.empty()) d = Destination("valve");
      QCOMPARE(dlg->ModLines(), c.lines);
      QCOMPARE(Destinations(), destinations);
    }
  }

  void applyAssignsInPlaceAndKeepsTheSelection() {
    MakeHalfLife({"valve", "cstrike"});
    Start(Settings(halfLife, {{"Retail One", "/r/pldecal.wad"}}));
    const std::string red = "/sprays/red.bmp";
    const std::string blue = "/sprays/team/blue.wad";

    // No mod selected: nothing to apply to, whatever the spray list shows.
    PretendSpraySelected(*dlg, red, "red.bmp");
    dlg->UpdateActionButtons();
    QVERIFY(!Enabled(res::IDC_APPLY_TO_SELECTED));

    // Mods selected, but the spray failed its checks, or none is selected.
    dlg->SelectMods({0, 2});
    PretendSpraySelected(*dlg, red, "red.bmp", false);
    dlg->UpdateActionButtons();
    QVERIFY(!Enabled(res::IDC_APPLY_TO_SELECTED));
    dlg->SprayList()->clearSelection();
    dlg->m_bSprayValid = true;
    dlg->UpdateActionButtons();
    QVERIFY(!Enabled(res::IDC_APPLY_TO_SELECTED));
    QVERIFY(!Enabled(res::IDC_CLEAR_SELECTED));

    PretendSpraySelected(*dlg, red, "red.bmp");
    dlg->SelectMods({0, 2}); // the player's change runs the selection handler
    QVERIFY(Enabled(res::IDC_APPLY_TO_SELECTED));
    QTest::mouseClick(dlg->Button(res::IDC_APPLY_TO_SELECTED), Qt::LeftButton);
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike -- red.bmp", "Retail One", "valve -- red.bmp"}));
    QCOMPARE(SelectedRows(*dlg->ModList()), (std::vector<int>{0, 2}));
    QCOMPARE(dlg->m_pMods[0].m_strSpray, red);
    QCOMPARE(dlg->m_pMods[2].m_strSpray, red);
    QVERIFY(dlg->m_pMods[1].m_strSpray.empty());
    QVERIFY(Enabled(res::IDC_CLEAR_SELECTED));
    QVERIFY(Enabled(res::IDC_CREATE_SPRAYS));

    // A new spray replaces the old one without asking; only the first line was selected, so
    // the line below it must stay where it was.
    dlg->SelectMods({0});
    PretendSpraySelected(*dlg, blue, "blue.wad");
    dlg->OnApplyToSelected();
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike -- blue.wad", "Retail One", "valve -- red.bmp"}));
    QCOMPARE(dlg->m_pMods[0].m_strSpray, blue);
    QCOMPARE(dlg->m_pMods[0].m_strModName, std::string("cstrike"));
    QCOMPARE(SelectedRows(*dlg->ModList()), (std::vector<int>{0}));

    // An assigned mod that is not selected still has something to create.
    dlg->SelectMods({1});
    QVERIFY(!Enabled(res::IDC_CLEAR_SELECTED));
    QVERIFY(Enabled(res::IDC_CREATE_SPRAYS));
    dlg->SelectMods({});
    QVERIFY(!Enabled(res::IDC_APPLY_TO_SELECTED));
    QVERIFY(Enabled(res::IDC_CREATE_SPRAYS));
    QVERIFY(prompts.messages.empty());
  }

  void modsOwnPldecalIsNotAssignedToItself() {
    MakeHalfLife({"valve", "cstrike"});
    Start(Settings(halfLife, {}));
    dlg->SelectMods({1});
    PretendSpraySelected(*dlg, "/sprays/red.bmp", "red.bmp");
    dlg->OnApplyToSelected();

    // The spray folder is valve's own folder and its pldecal.wad is picked, in other letter
    // case: valve keeps what it had, cstrike gets it, and one warning covers the press.
    const std::string ownWad = QString::fromStdString(Destination("valve")).toUpper().toStdString();
    dlg->SelectMods({0, 1});
    PretendSpraySelected(*dlg, ownWad, "PLDECAL.WAD");
    dlg->OnApplyToSelected();
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike -- PLDECAL.WAD", "valve -- red.bmp"}));
    QCOMPARE(dlg->m_pMods[0].m_strSpray, ownWad);
    QCOMPARE(dlg->m_pMods[1].m_strSpray, std::string("/sprays/red.bmp"));
    QCOMPARE(SelectedRows(*dlg->ModList()), (std::vector<int>{0, 1}));
    QCOMPARE(prompts.Texts(), Lines{kSameFileWarning});
    QCOMPARE(prompts.messages[0].caption, std::string("Source And Destination Are The Same"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Exclamation);
  }

  void clearSelectedOnAMixLeavesBareSelectedLines() {
    MakeHalfLife({"valve", "cstrike", "gearbox"});
    Start(Settings(halfLife, {}));
    dlg->SelectMods({0, 2});
    PretendSpraySelected(*dlg, "/sprays/red.bmp", "red.bmp");
    dlg->OnApplyToSelected();

    dlg->SelectMods({0, 1});
    QVERIFY(Enabled(res::IDC_CLEAR_SELECTED));
    QTest::mouseClick(dlg->Button(res::IDC_CLEAR_SELECTED), Qt::LeftButton);
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "gearbox", "valve -- red.bmp"}));
    QCOMPARE(SelectedRows(*dlg->ModList()), (std::vector<int>{0, 1}));
    QVERIFY(dlg->m_pMods[0].m_strSpray.empty());
    QVERIFY(!Enabled(res::IDC_CLEAR_SELECTED));
    QVERIFY(Enabled(res::IDC_CREATE_SPRAYS)); // valve still has its spray

    dlg->SelectMods({2});
    dlg->OnClearSelected();
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "gearbox", "valve"}));
    QVERIFY(!Enabled(res::IDC_CREATE_SPRAYS));
  }

  void changeHalfLifeFolderRescansEvenTheSameFolder() {
    MakeHalfLife({"valve"});
    Start(Settings(halfLife, {}));
    dlg->SelectMods({0});
    PretendSpraySelected(*dlg, "/sprays/red.bmp", "red.bmp");
    dlg->OnApplyToSelected();
    games->MakeFolder("steamapps/common/Half-Life/cstrike/cl_dlls"); // installed meanwhile

    // Cancelled: nothing changes.
    dlg->OnChangeHalfLifeFolder();
    QCOMPARE(dlg->ModLines(), Lines{"valve -- red.bmp"});

    prompts.folders.push_back(halfLife);
    dlg->OnChangeHalfLifeFolder();
    QCOMPARE(
        prompts.folderTitles,
        (Lines(2, "Select your Half-Life folder.\nSee the ZAVEX documentation if you need help.")));
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "valve"}));
    QVERIFY(dlg->m_pMods[1].m_strSpray.empty());
    QVERIFY(!Enabled(res::IDC_CLEAR_SELECTED));
    QVERIFY(!Enabled(res::IDC_CREATE_SPRAYS));

    // A folder with no mods at all is taken just the same.
    const std::string empty = games->MakeFolder("empty");
    prompts.folders.push_back(empty);
    dlg->OnChangeHalfLifeFolder();
    QCOMPARE(dlg->m_strHalfLifeFolder, empty);
    QVERIFY(dlg->ModLines().empty());
  }

  void halfLifeIsNotInstalledAsksFirst() {
    MakeHalfLife({"valve"});
    Start(Settings(halfLife, {{"Retail One", "/r/pldecal.wad"}}));
    QVERIFY(MenuCommandEnabled(res::ID_HALF_LIFE_NOT_INSTALLED));
    dlg->SelectMods({1});
    PretendSpraySelected(*dlg, "/sprays/red.bmp", "red.bmp");
    dlg->OnApplyToSelected();

    prompts.answers.push_back(MsgAnswer::No);
    dlg->OnHalfLifeNotInstalled();
    QCOMPARE(prompts.Texts(),
             Lines{"This command will unset the Half-Life folder.\nThis feature is for retail mod "
                   "users who have accidentally set the Half-Life folder.\nContinue?"});
    QCOMPARE(prompts.messages[0].caption, std::string("Half-Life Is Not Installed"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Exclamation);
    QVERIFY(prompts.messages[0].buttons == MsgButtons::YesNo);
    QVERIFY(prompts.messages[0].defaultAnswer == MsgAnswer::No);
    QCOMPARE(dlg->m_strHalfLifeFolder, halfLife);
    QCOMPARE(dlg->ModLines(), (Lines{"Retail One", "valve -- red.bmp"}));

    prompts.answers.push_back(MsgAnswer::Yes);
    dlg->OnHalfLifeNotInstalled();
    QVERIFY(dlg->m_strHalfLifeFolder.empty());
    QCOMPARE(dlg->ModLines(), Lines{"Retail One"});
    QVERIFY(!MenuCommandEnabled(res::ID_HALF_LIFE_NOT_INSTALLED));
  }

  void addDialogFollowsTheNameAndTheFolder() {
    Start(Settings("", {}));
    const std::string folder = games->MakeFolder("retail/red");
    bool checked = false;
    prompts.folders = {std::nullopt, folder, folder};
    const auto play = [&](QDialog& dialog) {
      auto* path = Find<QLabel>(dialog, res::IDC_PATH_LINE);
      auto* name = Find<QLineEdit>(dialog, res::IDC_NAME_BOX);
      auto* browse = Find<QPushButton>(dialog, res::IDC_BROWSE);
      auto* add = Find<QPushButton>(dialog, res::IDC_ADD);
      QCOMPARE(path->text(), QStringLiteral("<None>"));
      QVERIFY(!add->isEnabled());

      QTest::keyClicks(name, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
      QCOMPARE(name->text(), QStringLiteral("abcdefghijklmnopqrst")); // no 21st character
      QVERIFY(!add->isEnabled());                                     // no folder yet

      browse->click(); // cancelled: nothing changes
      QCOMPARE(path->text(), QStringLiteral("<None>"));
      QVERIFY(!add->isEnabled());

      browse->click();
      QCOMPARE(path->text().toStdString(), folder);
      QVERIFY(add->isEnabled());

      name->clear();
      QVERIFY(!add->isEnabled());
      browse->click(); // Browse alone never enables Add
      QVERIFY(!add->isEnabled());
      QTest::keyClicks(name, QStringLiteral("R"));
      QVERIFY(add->isEnabled());
      QTest::keyClicks(name, QStringLiteral("ed Team"));
      checked = true;
      add->click();
    };
    prompts.dialogs.push_back([&](QDialog& dialog) {
      play(dialog);
      return dialog.result();
    });
    dlg->OnAddRetailMod();
    QVERIFY(checked);
    QCOMPARE(prompts.dialogTitles, Lines{"Add Retail Mod..."});
    QCOMPARE(prompts.folderTitles, Lines(3, kAddFolderTitle));
    QCOMPARE(RetailMods(), (std::vector<std::pair<std::string, std::string>>{
                               {"Red Team", folder + "/pldecal.wad"}}));
    QCOMPARE(dlg->ModLines(), Lines{"Red Team"});
    QCOMPARE(Destinations(), Lines{folder + "/pldecal.wad"});

    // Cancel, Escape and a confirmed dialog without Add all add nothing.
    prompts.folders.push_back(games->MakeFolder("retail/blue"));
    prompts.dialogs.push_back([](QDialog& dialog) {
      Find<QPushButton>(dialog, res::IDC_BROWSE)->click();
      Find<QLineEdit>(dialog, res::IDC_NAME_BOX)->setText(QStringLiteral("Blue"));
      Find<QPushButton>(dialog, res::IDC_CANCEL)->click();
      return dialog.result();
    });
    prompts.dialogs.push_back([](QDialog& dialog) {
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    });
    dlg->OnAddRetailMod();
    dlg->OnAddRetailMod();
    QCOMPARE(dlg->m_nRetailModCount, 1);
  }

  void addingRefusesAFolderAlreadyAdded() {
    // Two mods on one folder can only come from a hand-edited file; the first one is named.
    const std::string red = games->MakeFolder("Mods/Red");
    MakeHalfLife({"valve"});
    Start(Settings(halfLife, {{"Red", red + "/pldecal.wad"}, {"Again", red + "/pldecal.wad"}}));
    dlg->SelectMods({2});
    PretendSpraySelected(*dlg, "/sprays/red.bmp", "red.bmp");
    dlg->OnApplyToSelected();

    QueueAdd(red, "Other");
    dlg->OnAddRetailMod();
    QCOMPARE(prompts.Texts(),
             Lines{"The path:\n\"" + red + "\"\nhas already been added as \"Red\""});
    QCOMPARE(prompts.messages[0].caption, std::string("Duplicate Retail Mod"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Exclamation);
    QCOMPARE(dlg->m_nRetailModCount, 2);
    QCOMPARE(dlg->ModLines(), (Lines{"Again", "Red", "valve -- red.bmp"})); // not even rebuilt

    // Another letter case is another folder to a case-sensitive file system; the new mod is
    // listed and, like every rebuild, the assignments are gone.
    const std::string otherCase = games->Path() + "/mods/red";
    QueueAdd(otherCase, "Other");
    dlg->OnAddRetailMod();
    QCOMPARE(prompts.messages.size(), std::size_t(1));
    QCOMPARE(dlg->m_nRetailModCount, 3);
    QCOMPARE(dlg->m_pRetailMods[2].m_strWadPath, otherCase + "/pldecal.wad");
    QCOMPARE(dlg->ModLines(), (Lines{"Again", "Other", "Red", "valve"}));
    QVERIFY(!Enabled(res::IDC_CREATE_SPRAYS));
  }

  void rootFolderKeepsItsSeparator() {
    Start(Settings("", {}));
    QueueAdd("/", "Root");
    dlg->OnAddRetailMod();
    QCOMPARE(RetailMods(),
             (std::vector<std::pair<std::string, std::string>>{{"Root", "/pldecal.wad"}}));

    QueueAdd("/", "Root Again");
    dlg->OnAddRetailMod();
    QCOMPARE(prompts.Texts(), Lines{"The path:\n\"/\"\nhas already been added as \"Root\""});
    QCOMPARE(dlg->m_nRetailModCount, 1);

    QString shown;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      Find<QComboBox>(dialog, res::IDC_RETAIL_MOD_BOX)->setCurrentIndex(0);
      shown = Find<QLabel>(dialog, res::IDC_PATH_LINE)->text();
      return int(QDialog::Rejected);
    });
    dlg->OnRemoveRetailMod();
    QCOMPARE(shown, QStringLiteral("/"));
  }

  void addingRefusesTextTheSettingsCannotKeep() {
    Start(Settings("", {}));
    const std::string plain = games->MakeFolder("plain");
    const struct {
      std::string folder;
      std::string name;
    } cases[] = {
        {plain, "Red, Blue"},
        {plain, "Red;"},
        {plain, "The \"Red\""},
        {games->MakeFolder("a,b"), "Red"},
        {games->MakeFolder("a;b"), "Red"},
        {games->MakeFolder("a\"b"), "Red"},
        {games->MakeFolder("line\nbreak"), "Red"},
    };
    for (const auto& c : cases) {
      prompts.messages.clear();
      QueueAdd(c.folder, c.name);
      dlg->OnAddRetailMod();
      QCOMPARE(prompts.messages.size(), std::size_t(1));
      QCOMPARE(prompts.messages[0].caption, std::string("Add Retail Mod..."));
      QVERIFY(prompts.messages[0].icon == MsgIcon::Exclamation);
      QCOMPARE(prompts.messages[0].text,
               std::string("The display name and the folder of a retail mod cannot contain a "
                           "comma, a semicolon, a double quote or a line break.\nPlease choose "
                           "another name or folder."));
      QCOMPARE(dlg->m_nRetailModCount, 0);
    }
    QVERIFY(dlg->ModLines().empty());
  }

  void retailModsComeBackAtTheNextStart() {
    Start(Settings("", {}));
    const std::string red = games->MakeFolder("retail/Red Mod");
    const std::string blue = games->MakeFolder("retail/blue");
    QueueAdd(red, "Red (2004) [EU]");
    QueueAdd(blue, "  blue  ");
    dlg->OnAddRetailMod();
    dlg->OnAddRetailMod();
    const auto added = RetailMods();
    QCOMPARE(added.size(), std::size_t(2));

    Restart();
    QCOMPARE(RetailMods(), added);
    QCOMPARE(dlg->ModLines(), (Lines{"  blue  ", "Red (2004) [EU]"}));
    QCOMPARE(Destinations(), (Lines{blue + "/pldecal.wad", red + "/pldecal.wad"}));
  }

  void removeTakesTheLastOfEqualNames() {
    Start(Settings("", {{"Red", "/first/Red/pldecal.wad"},
                        {"Blue", "/b/pldecal.wad"},
                        {"Red", "/second/Red/pldecal.wad"}}));
    QVERIFY(MenuCommandEnabled(res::ID_REMOVE_RETAIL_MOD));
    QCOMPARE(dlg->ModLines(), (Lines{"Blue", "Red", "Red"}));

    bool checked = false;
    const auto play = [&](QDialog& dialog) {
      auto* box = Find<QComboBox>(dialog, res::IDC_RETAIL_MOD_BOX);
      auto* path = Find<QLabel>(dialog, res::IDC_PATH_LINE);
      auto* remove = Find<QPushButton>(dialog, res::IDC_REMOVE);
      QStringList entries;
      for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
      QCOMPARE(entries, (QStringList{"Blue", "Red", "Red"}));
      QCOMPARE(box->currentIndex(), -1);
      QCOMPARE(path->text(), QString());
      QVERIFY(!remove->isEnabled());
      // Either Red shows the folder of the one added first.
      box->setCurrentIndex(2);
      QCOMPARE(path->text(), QStringLiteral("/first/Red"));
      QVERIFY(remove->isEnabled());
      box->setCurrentIndex(0);
      QCOMPARE(path->text(), QStringLiteral("/b"));
      box->setCurrentIndex(1);
      QCOMPARE(path->text(), QStringLiteral("/first/Red"));
      checked = true;
      remove->click();
    };
    prompts.dialogs.push_back([&](QDialog& dialog) {
      play(dialog);
      return dialog.result();
    });
    dlg->OnRemoveRetailMod();
    QVERIFY(checked);
    QCOMPARE(prompts.dialogTitles, Lines{"Remove Retail Mod..."});
    QCOMPARE(RetailMods(), (std::vector<std::pair<std::string, std::string>>{
                               {"Red", "/first/Red/pldecal.wad"}, {"Blue", "/b/pldecal.wad"}}));
    QCOMPARE(dlg->ModLines(), (Lines{"Blue", "Red"}));
    QCOMPARE(Destinations(), (Lines{"/b/pldecal.wad", "/first/Red/pldecal.wad"}));

    // Cancelled, Escape, or closed without a choice: nothing goes.
    prompts.dialogs.push_back([](QDialog& dialog) {
      Find<QComboBox>(dialog, res::IDC_RETAIL_MOD_BOX)->setCurrentIndex(0);
      Find<QPushButton>(dialog, res::IDC_CANCEL)->click();
      return dialog.result();
    });
    prompts.dialogs.push_back([](QDialog& dialog) {
      Find<QComboBox>(dialog, res::IDC_RETAIL_MOD_BOX)->setCurrentIndex(0);
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    });
    dlg->OnRemoveRetailMod();
    dlg->OnRemoveRetailMod();
    QCOMPARE(dlg->m_nRetailModCount, 2);

    QueueRemove(0);
    QueueRemove(0);
    dlg->OnRemoveRetailMod();
    dlg->OnRemoveRetailMod();
    QCOMPARE(dlg->m_nRetailModCount, 0);
    QVERIFY(dlg->ModLines().empty());
    QVERIFY(!MenuCommandEnabled(res::ID_REMOVE_RETAIL_MOD));
  }

  void removingAfterAssignmentsRebuilds() {
    MakeHalfLife({"valve"});
    Start(Settings(halfLife, {{"Red", "/r/pldecal.wad"}}));
    dlg->SelectMods({0, 1});
    PretendSpraySelected(*dlg, "/sprays/red.bmp", "red.bmp");
    dlg->OnApplyToSelected();
    QueueRemove(0);
    dlg->OnRemoveRetailMod();
    QCOMPARE(dlg->ModLines(), Lines{"valve"});
    QVERIFY(!Enabled(res::IDC_CREATE_SPRAYS));
  }

  void dialogsFollowTheirTemplates() {
    Start(Settings("", {}));
    struct Control {
      int nID;
      const char* text;
      QRect units;
      bool enabled;
    };
    const auto check = [](QDialog& dialog, QSize size, const std::vector<Control>& controls,
                          const std::vector<QString>& tabOrder) {
      const platform::CDialogUnits units(dialog.font());
      QCOMPARE(dialog.size(), units.ToPixels(size.width(), size.height()));
      for (const Control& c : controls) {
        auto* control = Find<QWidget>(dialog, c.nID);
        const QRect r = units.ToPixels(c.units.x(), c.units.y(), c.units.width(), c.units.height());
        QCOMPARE(control->pos(), r.topLeft());
        QCOMPARE(control->width(), r.width());
        QCOMPARE(control->isEnabled(), c.enabled);
        QVERIFY(dialog.rect().contains(control->geometry()));
        QString text;
        if (auto* b = qobject_cast<QPushButton*>(control)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(control)) text = l->text();
        if (auto* e = qobject_cast<QLineEdit*>(control)) text = e->text();
        QCOMPARE(text, QString::fromUtf8(c.text));
      }
      QCOMPARE(TabOrder(dialog), tabOrder);
    };

    int checked = 0;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      [&] {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Retail Mod..."));
        check(dialog, {258, 98},
              {{res::IDC_PATH_LINE, "<None>", {15, 24, 171, 12}, true},
               {res::IDC_BROWSE, "&Browse...", {191, 23, 50, 14}, true},
               {res::IDC_NAME_BOX, "", {15, 56, 65, 12}, true},
               {res::IDC_CANCEL, "&Cancel", {60, 80, 50, 14}, true},
               {res::IDC_ADD, "&Add", {150, 80, 50, 14}, false}},
              {"1033", "1032", "1034", "1035"});
        QCOMPARE(Find<QLineEdit>(dialog, res::IDC_NAME_BOX)->maxLength(), 20);
        ++checked;
      }();
      return int(QDialog::Rejected);
    });
    dlg->OnAddRetailMod();

    prompts.dialogs.push_back([&](QDialog& dialog) {
      [&] {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Remove Retail Mod..."));
        check(dialog, {207, 97},
              {{res::IDC_PATH_LINE, "", {15, 56, 175, 12}, true},
               {res::IDC_RETAIL_MOD_BOX, "", {15, 24, 115, 52}, true},
               {res::IDC_CANCEL, "&Cancel", {30, 80, 50, 14}, true},
               {res::IDC_REMOVE, "&Remove", {120, 80, 50, 14}, false}},
              {"1036", "1034", "1037"});
        QVERIFY(!Find<QComboBox>(dialog, res::IDC_RETAIL_MOD_BOX)->isEditable());
        ++checked;
      }();
      return int(QDialog::Rejected);
    });
    dlg->OnRemoveRetailMod();
    QCOMPARE(checked, 2);
  }
};

QTEST_MAIN(ModsTest)
#include "ModsTest.moc"
