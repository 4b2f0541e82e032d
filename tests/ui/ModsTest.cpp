// The mod list in the main window: the lines it shows, assigning and clearing sprays through
// the buttons, the Half-Life folder commands and the two retail mod dialogs.
#include "tests/support/BmpWriter.h"
#include "tests/support/SprayWad.h"
#include "tests/support/TestWindow.h"
#include "widgets/ListSelection.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

using namespace testsupport;
using widgets::MsgAnswer;
using widgets::MsgButtons;
using widgets::MsgIcon;
using Lines = std::vector<std::string>;
using Rows = std::vector<std::size_t>;

namespace {

template <typename Control> Control* Find(const QWidget& parent, const char* name) {
  auto* control = parent.findChild<Control*>(QString::fromUtf8(name));
  if (control == nullptr) qFatal("control %s is missing", name);
  return control;
}

// The object names of the controls that Tab visits, in order, starting at the first one.
std::vector<QString> TabOrder(QWidget& dialog) {
  std::vector<QString> names;
  for (QWidget* w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) names.push_back(w->objectName());
  return names;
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

  std::unique_ptr<TempFolder> program;
  std::unique_ptr<TempFolder> games;
  ScriptedPrompts prompts;
  std::unique_ptr<TestWindow> dlg;
  std::string halfLife;
  std::string sprays;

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
  // The spray folder: a bitmap that meets the rules, one that does not, and a WAD in a
  // subfolder.
  void MakeSprays(const std::string& folder) {
    sprays = folder;
    std::filesystem::create_directories(sprays + "/team");
    WriteBmp(sprays + "/red.bmp", Bmp(16, 16, 8));
    WriteBmp(sprays + "/bad.bmp", Bmp(16, 16, 24));
    std::ofstream(sprays + "/team/blue.wad", std::ios::binary) << SprayWadBytes("blue");
  }

  std::string Settings(const std::string& halfLifeFolder,
                       const std::vector<std::pair<std::string, std::string>>& retail) const {
    IniText ini;
    ini.sprayFolder = sprays;
    ini.halfLifeFolder = halfLifeFolder;
    ini.retailMods = retail;
    return ini.Text();
  }
  void Start(const std::string& settings) {
    // The window of the run before writes its own settings when it closes.
    dlg.reset();
    program->WriteFile("Zavex.ini", settings);
    Restart();
  }
  void Restart() {
    dlg.reset();
    dlg = std::make_unique<TestWindow>(
        prompts, MainWindowOptions{.programFolder = program->WithSeparator()});
    dlg->StartUp();
  }

  bool Enabled(const char* button) const { return dlg->Button(button)->isEnabled(); }
  void Click(const char* button) { QTest::mouseClick(dlg->Button(button), Qt::LeftButton); }
  Rows SelectedMods() const { return widgets::SelectedRows(*dlg->ModList()); }
  // Selects the spray `name` of the chosen folder and the mod lines `rows`, and presses Apply to
  // Selected as the player would; false when the spray is not listed or the button is off.
  bool Assign(const std::string& name, std::initializer_list<int> rows) {
    if (!dlg->SelectSpray(name)) return false;
    dlg->SelectMods(rows);
    if (!Enabled("applyToSelected")) return false;
    Click("applyToSelected");
    return true;
  }

  Lines Destinations() const {
    Lines destinations;
    for (const mods::ModEntry& entry : dlg->Mods().Entries())
      destinations.push_back(entry.destination);
    return destinations;
  }
  // The retail mods as "name @ pldecal.wad path", in stored order.
  Lines Retail() const {
    Lines mods;
    for (const mods::RetailMod& mod : dlg->RetailMods())
      mods.push_back(mod.displayName + " @ " + mod.wadPath);
    return mods;
  }

  // The player's part in one Add Retail Mod dialog: Browse... to `folder`, type `name`, Add.
  void QueueAdd(const std::string& folder, const std::string& name) {
    prompts.folders.push_back(folder);
    prompts.dialogs.push_back([name](QDialog& dialog) {
      Find<QPushButton>(dialog, "browse")->click();
      Find<QLineEdit>(dialog, "nameBox")->setText(QString::fromStdString(name));
      Find<QPushButton>(dialog, "add")->click();
      return dialog.result();
    });
  }
  // The player's part in one Remove Retail Mod dialog: choose entry `index`, Remove.
  void QueueRemove(int index) {
    prompts.dialogs.push_back([index](QDialog& dialog) {
      Find<QComboBox>(dialog, "retailModBox")->setCurrentIndex(index);
      Find<QPushButton>(dialog, "remove")->click();
      return dialog.result();
    });
  }
  void Trigger(const char* action) { dlg->Action(action)->trigger(); }

private slots:
  void init() {
    program = std::make_unique<TempFolder>();
    games = std::make_unique<TempFolder>();
    prompts = ScriptedPrompts();
    halfLife.clear();
    MakeSprays(games->MakeFolder("Sprays"));
  }
  void cleanup() { dlg.reset(); }

  void halfLifeModsAndRetailModsMakeTheList() {
    MakeHalfLife({"valve", "cstrike"});
    games->MakeFolder("steamapps/common/Half-Life/maps");
    // A retail mod named like a Half-Life mod gets a line of its own, and each line installs
    // where it came from.
    Start(Settings(halfLife, {{"Retail One", "/mnt/retail/one/pldecal.wad"},
                              {"valve", "/mnt/retail/valve/pldecal.wad"}}));

    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "Retail One", "valve", "valve"}));
    QCOMPARE(Destinations(), (Lines{Destination("cstrike"), "/mnt/retail/one/pldecal.wad",
                                    Destination("valve"), "/mnt/retail/valve/pldecal.wad"}));
    QVERIFY(!dlg->Mods().AnyAssigned());
    QVERIFY(prompts.messages.empty());
  }

  void withoutHalfLifeFolderOnlyRetailModsAreListed() {
    Start(Settings("", {{"Red", "/r/pldecal.wad"}, {"blue", "/b/pldecal.wad"}}));
    QCOMPARE(dlg->ModLines(), (Lines{"blue", "Red"}));
    QVERIFY(prompts.messages.empty());
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(!Enabled("clearSelected"));
    QVERIFY(!Enabled("createSprays"));

    // A Half-Life folder that vanished while the program runs is no error either.
    MakeHalfLife({"valve"});
    Start(Settings(halfLife, {{"Red", "/r/pldecal.wad"}}));
    QCOMPARE(dlg->ModLines(), (Lines{"Red", "valve"}));
    std::filesystem::remove_all(halfLife);
    Click("refresh");
    QCOMPARE(dlg->ModLines(), Lines{"Red"});
    QVERIFY(prompts.messages.empty());
  }

  void applyAssignsInPlaceAndKeepsTheSelection() {
    MakeHalfLife({"valve", "cstrike"});
    Start(Settings(halfLife, {{"Retail One", "/r/pldecal.wad"}}));

    // No mod selected: nothing to apply to, whatever the spray list shows.
    QVERIFY(dlg->SelectSpray("red.bmp"));
    QVERIFY(dlg->Spray().valid);
    QVERIFY(!Enabled("applyToSelected"));

    // Mods selected, but the spray failed its checks, or none is selected any more.
    dlg->SelectMods({0, 2});
    QVERIFY(Enabled("applyToSelected"));
    QVERIFY(dlg->SelectSpray("bad.bmp"));
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(dlg->SelectSpray("red.bmp"));
    dlg->UnselectSpray();
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(!Enabled("clearSelected"));
    // A refilled spray list has no selection, though the spray checked last was valid.
    QVERIFY(dlg->SelectSpray("red.bmp"));
    prompts.folders.push_back(sprays);
    Trigger("changeSprayFolder");
    QVERIFY(dlg->Spray().valid);
    QCOMPARE(SelectedMods(), (Rows{0, 2}));
    QVERIFY(!Enabled("applyToSelected"));

    QVERIFY(Assign("red.bmp", {0, 2}));
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike -- red.bmp", "Retail One", "valve -- red.bmp"}));
    QCOMPARE(SelectedMods(), (Rows{0, 2}));
    QCOMPARE(dlg->Mods()[0].spray, sprays + "/red.bmp");
    QCOMPARE(dlg->Mods()[2].spray, sprays + "/red.bmp");
    QVERIFY(dlg->Mods()[1].spray.empty());
    QVERIFY(Enabled("clearSelected"));
    QVERIFY(Enabled("createSprays"));

    // A new spray replaces the old one without asking; only the first line was selected, so
    // the line below it must stay where it was.
    QVERIFY(dlg->ChooseSubfolder("team"));
    QVERIFY(Assign("blue.wad", {0}));
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike -- blue.wad", "Retail One", "valve -- red.bmp"}));
    QCOMPARE(dlg->Mods()[0].spray, sprays + "/team/blue.wad");
    QCOMPARE(SelectedMods(), Rows{0});

    // An assigned mod that is not selected still has something to create.
    dlg->SelectMods({1});
    QVERIFY(!Enabled("clearSelected"));
    QVERIFY(Enabled("createSprays"));
    dlg->SelectMods({});
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(Enabled("createSprays"));
    QVERIFY(prompts.messages.empty());
  }

  void modsOwnPldecalIsNotAssignedToItself() {
    // The spray folder is valve's own folder, and its pldecal.wad is picked: valve keeps what
    // it had, cstrike gets it, and one warning covers the press.
    MakeHalfLife({"valve", "cstrike"});
    MakeSprays(halfLife + "/valve");
    games->WriteFile("steamapps/common/Half-Life/valve/pldecal.wad", SprayWadBytes("valve"));
    Start(Settings(halfLife, {}));
    QVERIFY(Assign("red.bmp", {1}));

    QVERIFY(Assign("pldecal.wad", {0, 1}));
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike -- pldecal.wad", "valve -- red.bmp"}));
    QCOMPARE(dlg->Mods()[0].spray, Destination("valve"));
    QCOMPARE(dlg->Mods()[1].spray, halfLife + "/valve/red.bmp");
    QCOMPARE(SelectedMods(), (Rows{0, 1}));
    QCOMPARE(prompts.Texts(), Lines{kSameFileWarning});
    QCOMPARE(prompts.messages[0].caption, std::string("Source And Destination Are The Same"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Exclamation);
  }

  void clearSelectedOnAMixLeavesBareSelectedLines() {
    MakeHalfLife({"valve", "cstrike", "gearbox"});
    Start(Settings(halfLife, {}));
    QVERIFY(Assign("red.bmp", {0, 2}));

    dlg->SelectMods({0, 1});
    QVERIFY(Enabled("clearSelected"));
    Click("clearSelected");
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "gearbox", "valve -- red.bmp"}));
    QCOMPARE(SelectedMods(), (Rows{0, 1}));
    QVERIFY(dlg->Mods()[0].spray.empty());
    QVERIFY(!Enabled("clearSelected"));
    QVERIFY(Enabled("createSprays")); // valve still has its spray

    dlg->SelectMods({2});
    Click("clearSelected");
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "gearbox", "valve"}));
    QVERIFY(!Enabled("createSprays"));
  }

  void changeHalfLifeFolderRescansEvenTheSameFolder() {
    MakeHalfLife({"valve"});
    Start(Settings(halfLife, {}));
    QVERIFY(Assign("red.bmp", {0}));
    games->MakeFolder("steamapps/common/Half-Life/cstrike/cl_dlls"); // installed meanwhile

    // Cancelled: nothing changes.
    Trigger("changeHalfLifeFolder");
    QCOMPARE(dlg->ModLines(), Lines{"valve -- red.bmp"});

    prompts.folders.push_back(halfLife);
    Trigger("changeHalfLifeFolder");
    QCOMPARE(
        prompts.folderTitles,
        (Lines(2, "Select your Half-Life folder.\nSee the ZAVEX documentation if you need help.")));
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "valve"}));
    QVERIFY(!dlg->Mods().AnyAssigned());
    QVERIFY(!Enabled("clearSelected"));
    QVERIFY(!Enabled("createSprays"));

    // A folder with no mods at all is taken just the same.
    const std::string empty = games->MakeFolder("empty");
    prompts.folders.push_back(empty);
    Trigger("changeHalfLifeFolder");
    QCOMPARE(dlg->HalfLifeFolder(), empty);
    QVERIFY(dlg->ModLines().empty());
  }

  void halfLifeIsNotInstalledAsksFirst() {
    MakeHalfLife({"valve"});
    Start(Settings(halfLife, {{"Retail One", "/r/pldecal.wad"}}));
    QVERIFY(dlg->Action("halfLifeNotInstalled")->isEnabled());
    QVERIFY(Assign("red.bmp", {1}));

    prompts.answers.push_back(MsgAnswer::No);
    Trigger("halfLifeNotInstalled");
    QCOMPARE(prompts.Texts(),
             Lines{"This command will unset the Half-Life folder.\nThis feature is for retail mod "
                   "users who have accidentally set the Half-Life folder.\nContinue?"});
    QCOMPARE(prompts.messages[0].caption, std::string("Half-Life Is Not Installed"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Exclamation);
    QVERIFY(prompts.messages[0].buttons == MsgButtons::YesNo);
    QVERIFY(prompts.messages[0].defaultAnswer == MsgAnswer::No);
    QCOMPARE(dlg->HalfLifeFolder(), halfLife);
    QCOMPARE(dlg->ModLines(), (Lines{"Retail One", "valve -- red.bmp"}));

    prompts.answers.push_back(MsgAnswer::Yes);
    Trigger("halfLifeNotInstalled");
    QVERIFY(dlg->HalfLifeFolder().empty());
    QCOMPARE(dlg->ModLines(), Lines{"Retail One"});
    QVERIFY(!dlg->Action("halfLifeNotInstalled")->isEnabled());
  }

  void addDialogFollowsTheNameAndTheFolder() {
    Start(Settings("", {}));
    const std::string folder = games->MakeFolder("retail/red");
    bool checked = false;
    prompts.folders = {std::nullopt, folder, folder};
    const auto play = [&](QDialog& dialog) {
      auto* path = Find<QLabel>(dialog, "pathLine");
      auto* name = Find<QLineEdit>(dialog, "nameBox");
      auto* browse = Find<QPushButton>(dialog, "browse");
      auto* add = Find<QPushButton>(dialog, "add");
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
    Trigger("addRetailMod");
    QVERIFY(checked);
    QCOMPARE(prompts.dialogTitles, Lines{"Add Retail Mod..."});
    QCOMPARE(prompts.folderTitles, Lines(3, kAddFolderTitle));
    QCOMPARE(Retail(), Lines{"Red Team @ " + folder + "/pldecal.wad"});
    QCOMPARE(dlg->ModLines(), Lines{"Red Team"});
    QCOMPARE(Destinations(), Lines{folder + "/pldecal.wad"});
    QVERIFY(dlg->Action("removeRetailMod")->isEnabled());

    // Cancel, Escape and the close box add nothing.
    prompts.folders.push_back(games->MakeFolder("retail/blue"));
    prompts.dialogs.push_back([](QDialog& dialog) {
      Find<QPushButton>(dialog, "browse")->click();
      Find<QLineEdit>(dialog, "nameBox")->setText(QStringLiteral("Blue"));
      Find<QPushButton>(dialog, "cancel")->click();
      return dialog.result();
    });
    prompts.dialogs.push_back([](QDialog& dialog) {
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    });
    Trigger("addRetailMod");
    Trigger("addRetailMod");
    Trigger("addRetailMod");
    QCOMPARE(dlg->RetailMods().size(), std::size_t{1});
  }

  void addingRefusesAFolderAlreadyAdded() {
    // Two mods on one folder can only come from a hand-edited file; the first one is named. The
    // folder's "%2" is its own text, not a place for the mod's name.
    const std::string red = games->MakeFolder("Mods/Red%2");
    MakeHalfLife({"valve"});
    Start(Settings(halfLife, {{"Red", red + "/pldecal.wad"}, {"Again", red + "/pldecal.wad"}}));
    QVERIFY(Assign("red.bmp", {2}));

    QueueAdd(red, "Other");
    Trigger("addRetailMod");
    QCOMPARE(prompts.Texts(),
             Lines{"The path:\n\"" + red + "\"\nhas already been added as \"Red\""});
    QCOMPARE(prompts.messages[0].caption, std::string("Duplicate Retail Mod"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Exclamation);
    QCOMPARE(dlg->RetailMods().size(), std::size_t{2});
    QCOMPARE(dlg->ModLines(), (Lines{"Again", "Red", "valve -- red.bmp"})); // not even rebuilt

    // Another letter case is another folder to a case-sensitive file system; the new mod is
    // listed, and the other lines keep their sprays.
    const std::string otherCase = games->Path() + "/mods/red%2";
    QueueAdd(otherCase, "Other");
    Trigger("addRetailMod");
    QCOMPARE(prompts.messages.size(), std::size_t(1));
    QCOMPARE(dlg->RetailMods().size(), std::size_t{3});
    QCOMPARE(dlg->RetailMods()[2].wadPath, otherCase + "/pldecal.wad");
    QCOMPARE(dlg->ModLines(), (Lines{"Again", "Other", "Red", "valve -- red.bmp"}));
    QVERIFY(Enabled("createSprays"));
  }

  void rootFolderKeepsItsSeparator() {
    Start(Settings("", {}));
    QueueAdd("/", "Root");
    Trigger("addRetailMod");
    QCOMPARE(Retail(), Lines{"Root @ /pldecal.wad"});

    QueueAdd("/", "Root Again");
    Trigger("addRetailMod");
    QCOMPARE(prompts.Texts(), Lines{"The path:\n\"/\"\nhas already been added as \"Root\""});
    QCOMPARE(dlg->RetailMods().size(), std::size_t{1});

    QString shown;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      Find<QComboBox>(dialog, "retailModBox")->setCurrentIndex(0);
      shown = Find<QLabel>(dialog, "pathLine")->text();
      return int(QDialog::Rejected);
    });
    Trigger("removeRetailMod");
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
      // The refusal keeps the dialog open with what the player typed; Cancel then leaves it.
      bool stillOpen = false;
      QString nameKept;
      prompts.folders.push_back(c.folder);
      prompts.dialogs.push_back([&](QDialog& dialog) {
        Find<QPushButton>(dialog, "browse")->click();
        Find<QLineEdit>(dialog, "nameBox")->setText(QString::fromStdString(c.name));
        Find<QPushButton>(dialog, "add")->click();
        stillOpen = dialog.result() != QDialog::Accepted;
        nameKept = Find<QLineEdit>(dialog, "nameBox")->text();
        Find<QPushButton>(dialog, "cancel")->click();
        return dialog.result();
      });
      Trigger("addRetailMod");
      QVERIFY(stillOpen);
      QCOMPARE(nameKept.toStdString(), c.name);
      QCOMPARE(prompts.messages.size(), std::size_t(1));
      QCOMPARE(prompts.messages[0].caption, std::string("Add Retail Mod..."));
      QVERIFY(prompts.messages[0].icon == MsgIcon::Exclamation);
      QCOMPARE(prompts.messages[0].text,
               std::string("The display name and the folder of a retail mod cannot contain a "
                           "comma, a semicolon, a double quote or a line break.\nPlease choose "
                           "another name or folder."));
      QVERIFY(dlg->RetailMods().empty());
    }
    QVERIFY(dlg->ModLines().empty());
  }

  // A retail mod named like a line of the mod list is asked about first: No keeps the dialog
  // open; Yes adds it, on a line of its own that installs into its own folder.
  void addingANameAlreadyListedAsksFirst() {
    MakeHalfLife({"cstrike", "valve"});
    Start(Settings(halfLife, {}));
    const std::string folder = games->MakeFolder("retail/cs");
    const std::string question = "A mod named \"cstrike\" is already in the mod list.\nAdd this "
                                 "retail mod under the same name?";
    prompts.answers = {MsgAnswer::No, MsgAnswer::Yes};
    bool openAfterNo = false;
    prompts.folders.push_back(folder);
    prompts.dialogs.push_back([&](QDialog& dialog) {
      Find<QPushButton>(dialog, "browse")->click();
      Find<QLineEdit>(dialog, "nameBox")->setText(QStringLiteral("cstrike"));
      Find<QPushButton>(dialog, "add")->click();
      openAfterNo = dialog.result() != QDialog::Accepted;
      Find<QPushButton>(dialog, "add")->click();
      return dialog.result();
    });
    Trigger("addRetailMod");
    QVERIFY(openAfterNo);
    QCOMPARE(prompts.Texts(), (Lines{question, question}));
    QVERIFY(prompts.messages[0].buttons == MsgButtons::YesNo);
    QVERIFY(prompts.messages[0].defaultAnswer == MsgAnswer::No);
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "cstrike", "valve"}));
    QCOMPARE(Destinations(), (Lines{halfLife + "/cstrike/pldecal.wad", folder + "/pldecal.wad",
                                    halfLife + "/valve/pldecal.wad"}));
  }

  // The box shows a name that is not UTF-8 with a replacement mark; the record chosen is the one
  // removed, its bytes and all.
  void aRetailModNamedInLatin1IsRemoved() {
    Start(Settings("", {{"caf\xE9", "/r/a/pldecal.wad"}, {"caf\xE8", "/r/b/pldecal.wad"}}));
    QueueRemove(1);
    Trigger("removeRetailMod");
    QCOMPARE(dlg->RetailMods().size(), std::size_t{1});
    QCOMPARE(dlg->RetailMods()[0].displayName, std::string("caf\xE9"));
  }

  void retailModsComeBackAtTheNextStart() {
    Start(Settings("", {}));
    const std::string red = games->MakeFolder("retail/Red Mod");
    const std::string blue = games->MakeFolder("retail/blue");
    QueueAdd(red, "Red (2004) [EU]");
    QueueAdd(blue, "  blue  ");
    Trigger("addRetailMod");
    Trigger("addRetailMod");
    const Lines added = Retail();
    QCOMPARE(added.size(), std::size_t(2));

    Restart();
    QCOMPARE(Retail(), added);
    QCOMPARE(dlg->ModLines(), (Lines{"  blue  ", "Red (2004) [EU]"}));
    QCOMPARE(Destinations(), (Lines{blue + "/pldecal.wad", red + "/pldecal.wad"}));
  }

  void removeTakesTheRecordChosen() {
    Start(Settings("", {{"Red", "/first/Red/pldecal.wad"},
                        {"Blue", "/b/pldecal.wad"},
                        {"Red", "/second/Red/pldecal.wad"}}));
    QVERIFY(dlg->Action("removeRetailMod")->isEnabled());
    QCOMPARE(dlg->ModLines(), (Lines{"Blue", "Red", "Red"}));

    // Every record has an entry, equal names in stored order, and each shows its own folder.
    bool checked = false;
    const auto play = [&](QDialog& dialog) {
      auto* box = Find<QComboBox>(dialog, "retailModBox");
      auto* path = Find<QLabel>(dialog, "pathLine");
      auto* remove = Find<QPushButton>(dialog, "remove");
      QStringList entries;
      for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
      QCOMPARE(entries, (QStringList{"Blue", "Red", "Red"}));
      QCOMPARE(box->currentIndex(), -1);
      QCOMPARE(path->text(), QString());
      QVERIFY(!remove->isEnabled());
      box->setCurrentIndex(2);
      QCOMPARE(path->text(), QStringLiteral("/second/Red"));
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
    Trigger("removeRetailMod");
    QVERIFY(checked);
    QCOMPARE(prompts.dialogTitles, Lines{"Remove Retail Mod..."});
    // The first Red was shown, so the first Red goes.
    QCOMPARE(Retail(), (Lines{"Blue @ /b/pldecal.wad", "Red @ /second/Red/pldecal.wad"}));
    QCOMPARE(dlg->ModLines(), (Lines{"Blue", "Red"}));
    QCOMPARE(Destinations(), (Lines{"/b/pldecal.wad", "/second/Red/pldecal.wad"}));

    // Cancel, Escape or the close box: nothing goes, whichever entry was chosen.
    prompts.dialogs.push_back([](QDialog& dialog) {
      Find<QComboBox>(dialog, "retailModBox")->setCurrentIndex(0);
      Find<QPushButton>(dialog, "cancel")->click();
      return dialog.result();
    });
    prompts.dialogs.push_back([](QDialog& dialog) {
      Find<QComboBox>(dialog, "retailModBox")->setCurrentIndex(0);
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    });
    Trigger("removeRetailMod");
    Trigger("removeRetailMod");
    Trigger("removeRetailMod");
    QCOMPARE(dlg->RetailMods().size(), std::size_t{2});

    QueueRemove(0);
    QueueRemove(0);
    Trigger("removeRetailMod");
    Trigger("removeRetailMod");
    QVERIFY(dlg->RetailMods().empty());
    QVERIFY(dlg->ModLines().empty());
    QVERIFY(!dlg->Action("removeRetailMod")->isEnabled());
  }

  void addingAndRemovingKeepTheOtherAssignmentsAndRefreshForgetsThem() {
    // Each line keeps the spray of its destination, wherever the new list puts it; two retail
    // mods of one folder (a hand-edited file) stay apart by their names.
    MakeHalfLife({"valve"});
    const std::string red = games->MakeFolder("Mods/Red");
    Start(Settings(halfLife, {{"Red", red + "/pldecal.wad"}, {"Twin", red + "/pldecal.wad"}}));
    QCOMPARE(dlg->ModLines(), (Lines{"Red", "Twin", "valve"}));
    QVERIFY(Assign("red.bmp", {0, 2}));
    QVERIFY(dlg->ChooseSubfolder("team"));
    QVERIFY(Assign("blue.wad", {1}));
    QueueAdd(games->MakeFolder("Mods/Alpha"), "Alpha");
    Trigger("addRetailMod");
    QCOMPARE(dlg->ModLines(),
             (Lines{"Alpha", "Red -- red.bmp", "Twin -- blue.wad", "valve -- red.bmp"}));
    QCOMPARE(dlg->Mods()[2].spray, sprays + "/team/blue.wad");

    QueueRemove(1); // Red, the second of the box's sorted names
    Trigger("removeRetailMod");
    QCOMPARE(dlg->ModLines(), (Lines{"Alpha", "Twin -- blue.wad", "valve -- red.bmp"}));
    QVERIFY(Enabled("createSprays"));

    // The new lines come without the old selection.
    dlg->SelectMods({0, 1});
    QVERIFY(Enabled("clearSelected"));
    Click("refresh");
    QCOMPARE(dlg->ModLines(), (Lines{"Alpha", "Twin", "valve"}));
    QVERIFY(!Enabled("createSprays"));
    QVERIFY(SelectedMods().empty());
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(!Enabled("clearSelected"));
  }

  // Enter in the name box adds, as Add would, once Add is enabled; before that it does nothing.
  void enterInTheNameBoxAddsWhenAddIsEnabled() {
    Start(Settings("", {}));
    const std::string folder = games->MakeFolder("retail/red");
    prompts.folders = {folder};
    bool openWithoutFolder = false;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      dialog.show();
      dialog.activateWindow();
      [&] { QVERIFY(QTest::qWaitForWindowActive(&dialog)); }();
      auto* name = Find<QLineEdit>(dialog, "nameBox");
      name->setFocus();
      QTest::keyClicks(name, QStringLiteral("Red"));
      QTest::keyClick(name, Qt::Key_Return);
      openWithoutFolder = dialog.isVisible() && dialog.result() == 0;
      Find<QPushButton>(dialog, "browse")->click();
      QTest::keyClick(name, Qt::Key_Return);
      return dialog.result();
    });
    Trigger("addRetailMod");
    QVERIFY(openWithoutFolder);
    QCOMPARE(Retail(), Lines{"Red @ " + folder + "/pldecal.wad"});
  }

  // Enter in the Remove Retail Mod box removes the retail mod chosen, as Remove would; before
  // one is chosen it does nothing.
  void enterInTheRemoveDialogRemovesTheChosenMod() {
    Start(Settings("", {{"Red", "/r/pldecal.wad"}, {"Blue", "/b/pldecal.wad"}}));
    bool openWithoutChoice = false;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      dialog.show();
      dialog.activateWindow();
      [&] { QVERIFY(QTest::qWaitForWindowActive(&dialog)); }();
      auto* box = Find<QComboBox>(dialog, "retailModBox");
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Return);
      openWithoutChoice = dialog.isVisible() && dialog.result() == 0;
      box->setCurrentIndex(box->findText(QStringLiteral("Red")));
      QTest::keyClick(box, Qt::Key_Return);
      return dialog.result();
    });
    Trigger("removeRetailMod");
    QVERIFY(openWithoutChoice);
    QCOMPARE(Retail(), Lines{"Blue @ /b/pldecal.wad"});
  }

  // Both dialogs are laid out by Qt: every control inside the dialog and clear of the others,
  // in the order Tab visits them, the two buttons in a button box that orders them as the
  // platform does.
  void dialogsLayTheirControlsOutInTabOrder() {
    // Remove Retail Mod is offered only while there is a retail mod to remove.
    Start(Settings("", {{"Red", "/r/pldecal.wad"}}));
    struct Control {
      const char* name;
      const char* text;
      bool enabled;
    };
    const auto check = [](QDialog& dialog, const std::vector<Control>& controls,
                          const std::vector<QString>& tabOrder) {
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      std::vector<std::pair<const char*, QRect>> placed;
      for (const Control& c : controls) {
        auto* control = Find<QWidget>(dialog, c.name);
        QCOMPARE(control->isEnabled(), c.enabled);
        const QRect area(control->mapTo(&dialog, QPoint(0, 0)), control->size());
        QVERIFY2(!area.isEmpty() && dialog.rect().contains(area), c.name);
        for (const auto& [other, otherArea] : placed)
          QVERIFY2(!area.intersects(otherArea),
                   qPrintable(QStringLiteral("%1 overlaps %2")
                                  .arg(QString::fromUtf8(c.name), QString::fromUtf8(other))));
        placed.emplace_back(c.name, area);
        QString text;
        if (auto* b = qobject_cast<QPushButton*>(control)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(control)) text = l->text();
        if (auto* e = qobject_cast<QLineEdit*>(control)) text = e->text();
        QCOMPARE(text, QString::fromUtf8(c.text));
      }
      // The two buttons come last, in the order the platform shows them, left to right.
      const auto* box = dialog.findChild<QDialogButtonBox*>();
      QVERIFY(box != nullptr);
      QList<QAbstractButton*> buttons = box->buttons();
      QCOMPARE(buttons.size(), 2);
      std::sort(buttons.begin(), buttons.end(),
                [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
      std::vector<QString> expected = tabOrder;
      for (const QAbstractButton* button : buttons)
        expected.push_back(button->objectName());
      QCOMPARE(TabOrder(dialog), expected);
    };

    int checked = 0;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      [&] {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Retail Mod..."));
        check(dialog,
              {{"pathLine", "<None>", true},
               {"browse", "&Browse...", true},
               {"nameBox", "", true},
               {"cancel", "&Cancel", true},
               {"add", "&Add", false}},
              {"browse", "nameBox"});
        QCOMPARE(Find<QLineEdit>(dialog, "nameBox")->maxLength(), 20);
        ++checked;
      }();
      return int(QDialog::Rejected);
    });
    Trigger("addRetailMod");

    prompts.dialogs.push_back([&](QDialog& dialog) {
      [&] {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Remove Retail Mod..."));
        check(dialog,
              {{"retailModBox", "", true},
               {"pathLine", "", true},
               {"cancel", "&Cancel", true},
               {"remove", "&Remove", false}},
              {"retailModBox"});
        QVERIFY(!Find<QComboBox>(dialog, "retailModBox")->isEditable());
        ++checked;
      }();
      return int(QDialog::Rejected);
    });
    Trigger("removeRetailMod");
    QCOMPARE(checked, 2);
  }
};

QTEST_MAIN(ModsTest)
#include "ModsTest.moc"
