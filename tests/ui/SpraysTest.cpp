// The spray collection, the spray checks and Suggest Size, driven through the real main window.
#include "res/Resource.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/TestDlg.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <memory>
#include <set>

using namespace testsupport;
using platform::MsgIcon;

namespace {

const int kIconIds[] = {res::IDC_HEIGHT_ICON, res::IDC_WIDTH_ICON, res::IDC_AREA_ICON,
                        res::IDC_BITS_ICON};

void WriteSpray(const std::string& path, std::int32_t width, std::int32_t height,
                std::uint16_t bits) {
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bits = bits;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteBmp(path, spec);
}

QMenu* MenuNamed(CZavexDlg& dlg, const QString& title) {
  for (QAction* action : dlg.MenuBar()->actions())
    if (action->text() == title) return action->menu();
  return nullptr;
}

// Records, in order, each status icon becoming visible or enabled.
class CIconEvents : public QObject {
public:
  std::vector<std::string> events;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* icon = static_cast<QWidget*>(watched);
    const std::string id = icon->objectName().toStdString();
    if (event->type() == QEvent::Show) events.push_back(id + " shown");
    if (event->type() == QEvent::EnabledChange && icon->isEnabled())
      events.push_back(id + " enabled");
    return false;
  }
};

} // namespace

class SpraysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<CTempFolder> program, sprays, halfLife;
  CScriptedPrompts prompts;
  std::unique_ptr<CTestZavexDlg> dlg;

  // Starts the window on the stored spray folder (empty: none set) and a Half-Life folder
  // holding the mods cstrike and valve.
  void Start(const std::string& sprayFolder) {
    halfLife->MakeFolder("cstrike/cl_dlls");
    halfLife->MakeFolder("valve/cl_dlls");
    program->WriteFile("Zavex.ini", "SprayFolder=\"" + sprayFolder + "\"\r\nHalfLifeFolder=\"" +
                                        halfLife->Path() +
                                        "\"\r\nRetailModCount=0\r\nRetailMods=\"\"\r\n");
    dlg = std::make_unique<CTestZavexDlg>(prompts, program->WithSeparator());
    dlg->OnInitDialog();
    dlg->show();
  }

  // The collection most tests browse: sprays of both kinds and other files at the top, and
  // subfolders, one of them with a name that sorts before "<Favorites>", one named like a WAD.
  void MakeCollection() {
    WriteSpray(*sprays / "a.bmp", 112, 96, 8);
    sprays->WriteFile("B.wad", "WAD3");
    sprays->WriteFile("c.txt", "notes");
    WriteSpray(*sprays / "d.BMP", 128, 96, 8);
    sprays->MakeFolder("old.wad");
    sprays->MakeFolder("2004");
    sprays->MakeFolder("Misc");
    WriteSpray(*sprays / "Clan/a.bmp", 16, 16, 8);
    sprays->WriteFile("Clan/Tag.Wad", "WAD3");
    WriteSpray(*sprays / "Clan/Deep/deeper.bmp", 16, 16, 8);
    sprays->MakeFolder("Clan/inner.bmp");
  }

  // The picture of a fresh preview box of the same size showing only `text` (blank if empty).
  QImage PreviewShowing(const std::string& text) const {
    CImagePreview fresh;
    fresh.Create(dlg->m_preview.parentWidget(), dlg->m_preview.geometry());
    if (!text.empty()) fresh.ShowText(text);
    return fresh.Surface().copy();
  }

  std::set<int> VisibleIcons() const {
    std::set<int> shown;
    for (int id : kIconIds) {
      const QWidget* icon = dlg->GetDlgItem(id);
      // A shown icon is enabled, a hidden one disabled.
      if (icon->isVisible() != icon->isEnabled()) return {-id};
      if (icon->isVisible()) shown.insert(id);
    }
    return shown;
  }

  bool Enabled(int nID) const { return dlg->Button(nID)->isEnabled(); }
  bool CommandEnabled(int nID) const { return dlg->CommandAction(nID)->isEnabled(); }
  void OpenFileMenu() { emit MenuNamed(*dlg, QStringLiteral("&File"))->aboutToShow(); }

  void Apply(std::initializer_list<int> mods) {
    dlg->SelectMods(mods);
    QVERIFY(Enabled(res::IDC_APPLY_TO_SELECTED));
    dlg->Button(res::IDC_APPLY_TO_SELECTED)->click();
  }

private slots:
  void init() {
    program = std::make_unique<CTempFolder>();
    sprays = std::make_unique<CTempFolder>();
    halfLife = std::make_unique<CTempFolder>();
    prompts = CScriptedPrompts();
  }
  void cleanup() { dlg.reset(); }

  void listsTheFavoritesAndOffersTheSubfolders() {
    MakeCollection();
    Start(sprays->Path());
    QCOMPARE(dlg->FolderLine()->text().toStdString(), sprays->Path());
    QCOMPARE(dlg->SubfolderEntries(),
             (std::vector<std::string>{"2004", "<Favorites>", "Clan", "Misc", "old.wad"}));
    QCOMPARE(dlg->SubfolderBox()->currentText(), QStringLiteral("<Favorites>"));
    QVERIFY(dlg->m_strSubfolder.empty());
    // Bitmaps and WADs interleaved by name, letter case ignored; the folder old.wad is no spray.
    QCOMPARE(dlg->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP"}));
    QVERIFY(dlg->SprayList()->selectedItems().isEmpty());
    QVERIFY(!Enabled(res::IDC_APPLY_TO_SELECTED));
    QVERIFY(Enabled(res::IDC_OPEN));
  }

  void choosingASubfolderListsOnlyWhatLiesDirectlyInIt() {
    MakeCollection();
    Start(sprays->Path());
    QVERIFY(dlg->SelectSpray("a.bmp"));
    QCOMPARE(dlg->m_strSprayPath, sprays->Path() + "/a.bmp");
    // A bitmap that leaves an icon up, then a WAD that makes the spray valid.
    QVERIFY(dlg->SelectSpray("d.BMP"));
    QCOMPARE(VisibleIcons(), std::set<int>{res::IDC_AREA_ICON});
    QVERIFY(dlg->SelectSpray("B.wad"));
    QVERIFY(dlg->m_bSprayValid);

    QVERIFY(dlg->ChooseSubfolder("Clan"));
    QCOMPARE(dlg->m_strSubfolder, std::string("Clan"));
    QCOMPARE(dlg->SprayLines(), (std::vector<std::string>{"a.bmp", "Tag.Wad"}));
    QCOMPARE(dlg->SubfolderEntries().size(), std::size_t{5}); // Clan's own folders not offered
    QVERIFY(!dlg->m_bSprayValid);
    QVERIFY(VisibleIcons().empty());
    QVERIFY(dlg->InfoLine()->text().isEmpty());
    QCOMPARE(dlg->m_preview.Surface(), PreviewShowing(""));
    QVERIFY(!Enabled(res::IDC_APPLY_TO_SELECTED));

    // With no line selected there is no spray to read: the name chosen last stays.
    dlg->OnSelchangeSprayList();
    QCOMPARE(dlg->m_strSprayFile, std::string("B.wad"));

    QVERIFY(dlg->SelectSpray("a.bmp"));
    QCOMPARE(dlg->m_strSprayPath, sprays->Path() + "/Clan/a.bmp");
    QCOMPARE(dlg->InfoLine()->text(), QStringLiteral("16 x 16 x 8-bits"));

    // Open shows the spray folder itself, not the chosen subfolder.
    dlg->Button(res::IDC_OPEN)->click();
    QCOMPARE(prompts.openedFolders, std::vector<std::string>{sprays->Path()});

    QVERIFY(dlg->ChooseSubfolder("<Favorites>"));
    QVERIFY(dlg->m_strSubfolder.empty());
    QCOMPARE(dlg->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP"}));
    QVERIFY(prompts.messages.empty());
  }

  // The start-up refill reads the spray folder once for both lists; a later choice of the
  // favourites must read it again and see what has changed since.
  void choosingTheFavoritesAgainReadsTheFolderAfresh() {
    MakeCollection();
    Start(sprays->Path());
    sprays->WriteFile("e.wad", "WAD3");
    QVERIFY(dlg->ChooseSubfolder("<Favorites>"));
    QCOMPARE(dlg->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP", "e.wad"}));
  }

  void refreshReturnsToTheFavoritesAndDropsTheAssignments() {
    MakeCollection();
    Start(sprays->Path());
    QVERIFY(dlg->ChooseSubfolder("Clan"));
    QVERIFY(dlg->SelectSpray("a.bmp"));
    Apply({0, 1});
    QCOMPARE(dlg->ModLines(), (std::vector<std::string>{"cstrike -- a.bmp", "valve -- a.bmp"}));
    WriteSpray(*sprays / "Clan/big.bmp", 128, 96, 8);
    QVERIFY(dlg->ChooseSubfolder("Clan"));
    QVERIFY(dlg->SelectSpray("big.bmp"));
    QCOMPARE(VisibleIcons(), std::set<int>{res::IDC_AREA_ICON});
    // New files and folders show only after Refresh.
    WriteSpray(*sprays / "e.bmp", 16, 16, 8);
    sprays->MakeFolder("New");

    dlg->Button(res::IDC_REFRESH)->click();
    QCOMPARE(dlg->SubfolderBox()->currentText(), QStringLiteral("<Favorites>"));
    QVERIFY(dlg->m_strSubfolder.empty());
    QCOMPARE(dlg->SubfolderEntries(),
             (std::vector<std::string>{"2004", "<Favorites>", "Clan", "Misc", "New", "old.wad"}));
    QCOMPARE(dlg->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP", "e.bmp"}));
    QCOMPARE(dlg->ModLines(), (std::vector<std::string>{"cstrike", "valve"}));
    QVERIFY(dlg->m_pMods[0].m_strSpray.empty());
    QVERIFY(!Enabled(res::IDC_CREATE_SPRAYS));
    QVERIFY(VisibleIcons().empty());
    QVERIFY(dlg->InfoLine()->text().isEmpty());
    QCOMPARE(dlg->m_preview.Surface(), PreviewShowing(""));
    // The last selection's facts stay behind; only the lists changed.
    QCOMPARE(dlg->m_strSprayPath, sprays->Path() + "/Clan/big.bmp");
  }

  void noSprayFolderUntilOneIsPicked() {
    MakeCollection();
    Start("");
    QCOMPARE(dlg->FolderLine()->text(), QStringLiteral("<Please set your spray folder>"));
    QVERIFY(dlg->SubfolderEntries().empty());
    QVERIFY(dlg->SprayLines().empty());
    QVERIFY(!Enabled(res::IDC_OPEN));

    dlg->OnOpen();
    QCOMPARE(prompts.Texts(), std::vector<std::string>{"Please set your spray folder."});
    QCOMPARE(prompts.messages[0].caption, std::string("No Spray Folder Set"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Information);
    QVERIFY(prompts.openedFolders.empty());

    // Cancelling the picker changes nothing.
    QAction* change = dlg->CommandAction(res::ID_CHANGE_SPRAY_FOLDER);
    change->trigger();
    QCOMPARE(prompts.folderTitles,
             std::vector<std::string>{
                 "Select your spray folder.\nSee the ZAVEX documentation for help."});
    QVERIFY(dlg->m_strSprayFolder.empty());
    QVERIFY(!Enabled(res::IDC_OPEN));
    QVERIFY(dlg->SubfolderEntries().empty());

    prompts.folders.push_back(sprays->Path());
    change->trigger();
    QCOMPARE(dlg->m_strSprayFolder, sprays->Path());
    QCOMPARE(dlg->FolderLine()->text().toStdString(), sprays->Path());
    QVERIFY(Enabled(res::IDC_OPEN));
    QCOMPARE(dlg->SubfolderBox()->currentText(), QStringLiteral("<Favorites>"));
    QCOMPARE(dlg->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP"}));
    dlg->Button(res::IDC_OPEN)->click();
    QCOMPARE(prompts.openedFolders, std::vector<std::string>{sprays->Path()});
    QCOMPARE(prompts.messages.size(), std::size_t{1});
  }

  void changingTheSprayFolderKeepsTheAssignments() {
    MakeCollection();
    WriteSpray(*sprays / "Clan/odd.bmp", 100, 90, 24);
    Start(sprays->Path());
    QVERIFY(dlg->ChooseSubfolder("Clan"));
    QVERIFY(dlg->SelectSpray("Tag.Wad"));
    Apply({0});
    QVERIFY(dlg->SelectSpray("odd.bmp"));
    QVERIFY(!dlg->InfoLine()->text().isEmpty());
    QVERIFY(!VisibleIcons().empty());

    CTempFolder other;
    other.WriteFile("q.wad", "WAD3");
    other.MakeFolder("Z");
    prompts.folders.push_back(other.Path());
    dlg->CommandAction(res::ID_CHANGE_SPRAY_FOLDER)->trigger();
    QCOMPARE(dlg->FolderLine()->text().toStdString(), other.Path());
    QCOMPARE(dlg->SubfolderEntries(), (std::vector<std::string>{"<Favorites>", "Z"}));
    QVERIFY(dlg->m_strSubfolder.empty());
    QCOMPARE(dlg->SprayLines(), std::vector<std::string>{"q.wad"});
    QVERIFY(dlg->InfoLine()->text().isEmpty());
    QCOMPARE(dlg->m_preview.Surface(), PreviewShowing(""));
    QVERIFY(VisibleIcons().empty()); // no red icons left beside an empty preview
    QCOMPARE(dlg->ModLines(), (std::vector<std::string>{"cstrike -- Tag.Wad", "valve"}));
    QCOMPARE(dlg->m_pMods[0].m_strSpray, sprays->Path() + "/Clan/Tag.Wad");
    QVERIFY(Enabled(res::IDC_CREATE_SPRAYS));
  }

  void checksEachSelectedSpray() {
    struct Case {
      const char* name;
      std::int32_t width, height;
      std::uint16_t bits;
      const char* infoLine;
      std::set<int> icons;
      bool valid, sizeValid, suggestSize;
    };
    const Case cases[] = {
        {"all four.bmp",
         120,
         110,
         24,
         "110* x 120* x 24-bits*",
         {res::IDC_HEIGHT_ICON, res::IDC_WIDTH_ICON, res::IDC_AREA_ICON, res::IDC_BITS_ICON},
         false,
         false,
         true},
        {"ok.bmp", 112, 96, 8, "96 x 112 x 8-bits", {}, true, true, false},
        {"wide.bmp", 128, 96, 8, "96 x 128 x 8-bits", {res::IDC_AREA_ICON}, false, false, true},
        {"four bits.bmp", 64, 64, 4, "64 x 64 x 4-bits*", {res::IDC_BITS_ICON}, false, true, false},
        {"mono.bmp", 16, 16, 1, "16 x 16 x 1-bit*", {res::IDC_BITS_ICON}, false, true, false},
        {"narrow.bmp", 127, 96, 8, "96 x 127* x 8-bits", {res::IDC_WIDTH_ICON}, false, false, true},
    };
    for (const Case& c : cases)
      WriteSpray(*sprays / c.name, c.width, c.height, c.bits);
    Start(sprays->Path());
    OpenFileMenu();
    QVERIFY(!CommandEnabled(res::ID_COMPILE_TO_WAD));
    QVERIFY(!CommandEnabled(res::ID_SUGGEST_SIZE));

    dlg->SelectMods({1});
    for (const Case& c : cases) {
      QVERIFY2(dlg->SelectSpray(c.name), c.name);
      QCOMPARE(dlg->m_strSprayFile, std::string(c.name));
      QCOMPARE(dlg->InfoLine()->text(), QString::fromUtf8(c.infoLine));
      QCOMPARE(VisibleIcons(), c.icons);
      QCOMPARE(dlg->m_bSprayValid, c.valid);
      QCOMPARE(dlg->m_bSizeValid, c.sizeValid);
      QCOMPARE(dlg->m_nSprayWidth, c.width);
      QCOMPARE(dlg->m_nSprayHeight, c.height);
      QCOMPARE(dlg->m_nSprayBits, c.bits);
      QCOMPARE(Enabled(res::IDC_APPLY_TO_SELECTED), c.valid);
      OpenFileMenu();
      QCOMPARE(CommandEnabled(res::ID_COMPILE_TO_WAD), c.valid);
      QCOMPARE(CommandEnabled(res::ID_SUGGEST_SIZE), c.suggestSize);
    }
  }

  void iconsAreShownThenEnabledHeightWidthDepthArea() {
    WriteSpray(*sprays / "all four.bmp", 120, 110, 24);
    Start(sprays->Path());
    CIconEvents watcher;
    for (int id : kIconIds)
      dlg->GetDlgItem(id)->installEventFilter(&watcher);
    QVERIFY(dlg->SelectSpray("all four.bmp"));
    QCOMPARE(watcher.events, (std::vector<std::string>{"1039 shown", "1039 enabled", "1040 shown",
                                                       "1040 enabled", "1042 shown", "1042 enabled",
                                                       "1041 shown", "1041 enabled"}));
  }

  void wadSpraysAreAcceptedUnopened() {
    WriteSpray(*sprays / "odd.bmp", 100, 90, 24);
    sprays->WriteFile("Logo.WAD", "not even a WAD"); // its content is never looked at
    sprays->WriteFile("abc.Wad", "");
    Start(sprays->Path());
    dlg->SelectMods({0});
    QVERIFY(dlg->SelectSpray("odd.bmp"));
    const std::set<int> oddIcons{res::IDC_HEIGHT_ICON, res::IDC_WIDTH_ICON, res::IDC_BITS_ICON};
    QCOMPARE(VisibleIcons(), oddIcons);

    for (const char* name : {"Logo.WAD", "abc.Wad"}) {
      QVERIFY(dlg->SelectSpray(name));
      QCOMPARE(dlg->m_strSprayPath, sprays->Path() + "/" + name);
      QCOMPARE(dlg->m_preview.Surface(), PreviewShowing("WAD"));
      QVERIFY(dlg->InfoLine()->text().isEmpty());
      QVERIFY(dlg->m_bSprayValid);
      QVERIFY(Enabled(res::IDC_APPLY_TO_SELECTED));
      // The icons and facts of the bitmap examined before go with it.
      QVERIFY(VisibleIcons().empty());
      QVERIFY(dlg->m_bSizeValid);
      QCOMPARE(dlg->m_nSprayWidth, 0);
      OpenFileMenu();
      QVERIFY(CommandEnabled(res::ID_COMPILE_TO_WAD));
      QVERIFY(!CommandEnabled(res::ID_SUGGEST_SIZE));
    }
    // Ctrl+click takes the selection off the spray: there is nothing left to apply or compile.
    dlg->SprayList()->clearSelection();
    QVERIFY(!Enabled(res::IDC_APPLY_TO_SELECTED));
    QVERIFY(!dlg->m_bSprayValid);
    QCOMPARE(dlg->m_preview.Surface(), PreviewShowing(""));
    OpenFileMenu();
    QVERIFY(!CommandEnabled(res::ID_COMPILE_TO_WAD));
    QVERIFY(!CommandEnabled(res::ID_SUGGEST_SIZE));
  }

  void bitmapsThatDoNotLoadAreBadImages() {
    WriteSpray(*sprays / "ok.bmp", 112, 96, 8);
    WriteSpray(*sprays / "gone.bmp", 112, 96, 8);
    WriteSpray(*sprays / "wide.bmp", 128, 96, 8);
    sprays->WriteFile("notes.bmp", "this is text, not a bitmap");
    Start(sprays->Path());
    std::filesystem::remove(*sprays / "gone.bmp");
    dlg->SelectMods({0, 1});

    const struct {
      const char* name;
      const char* preview;
    } cases[] = {{"gone.bmp", "File not found."}, {"notes.bmp", "Error loading file."}};
    for (const auto& c : cases) {
      QVERIFY(dlg->SelectSpray("ok.bmp"));
      QVERIFY(Enabled(res::IDC_APPLY_TO_SELECTED));
      QVERIFY(dlg->SelectSpray(c.name));
      QCOMPARE(dlg->InfoLine()->text(), QStringLiteral("Bad Image Format"));
      QCOMPARE(dlg->m_preview.Surface(), PreviewShowing(c.preview));
      QVERIFY(!dlg->m_bSprayValid);
      QVERIFY(!Enabled(res::IDC_APPLY_TO_SELECTED));
      OpenFileMenu();
      QVERIFY2(!CommandEnabled(res::ID_COMPILE_TO_WAD), c.name);
      QVERIFY2(!CommandEnabled(res::ID_SUGGEST_SIZE), c.name);
    }
    // After a bitmap of the wrong size, an unreadable file neither keeps its icon nor lets
    // Suggest Size answer for it.
    QVERIFY(dlg->SelectSpray("wide.bmp"));
    QCOMPARE(VisibleIcons(), std::set<int>{res::IDC_AREA_ICON});
    QVERIFY(dlg->SelectSpray("notes.bmp"));
    QVERIFY(VisibleIcons().empty());
    OpenFileMenu();
    QVERIFY(!CommandEnabled(res::ID_SUGGEST_SIZE));
    QVERIFY(prompts.messages.empty());
  }

  void suggestSizeShowsTheSuggestionForTheSelectedBitmap() {
    WriteSpray(*sprays / "photo.bmp", 200, 150, 8);
    WriteSpray(*sprays / "camera.bmp", 640, 480, 24);
    Start(sprays->Path());
    const std::string adjust = "\n\nAdjusting the selected bitmap to these dimensions should make "
                               "it a valid size and will keep the aspect ratio the same (if "
                               "possible).";
    const std::string blue =
        " Also, don't forget to make sure that the last palette entry is blue.";
    const struct {
      const char* name;
      std::string text;
    } cases[] = {
        {"photo.bmp", "Height: 80\nWidth: 112" + adjust + blue},
        {"camera.bmp", "Height: 80\nWidth: 112" + adjust +
                           " You will need to change it to an 8-bit bitmap as well." + blue},
    };
    for (const auto& c : cases) {
      prompts.messages.clear();
      QVERIFY(dlg->SelectSpray(c.name));
      OpenFileMenu();
      dlg->CommandAction(res::ID_SUGGEST_SIZE)->trigger(); // does nothing while disabled
      QCOMPARE(prompts.Texts(), std::vector<std::string>{c.text});
      QCOMPARE(prompts.messages[0].caption, std::string("Suggested Size"));
      QVERIFY(prompts.messages[0].icon == MsgIcon::Information);
      QVERIFY(prompts.messages[0].buttons == platform::MsgButtons::Ok);
    }
  }
};

QTEST_MAIN(SpraysTest)
#include "SpraysTest.moc"
