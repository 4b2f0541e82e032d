// The spray collection, the spray checks and Suggest Size, driven through the real main window.
#include "tests/support/BmpWriter.h"
#include "tests/support/SprayWad.h"
#include "tests/support/TestWindow.h"
#include "wad/SprayBitmap.h"
#include "wad/Wad.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

using namespace testsupport;
using widgets::MsgIcon;

namespace {

const char* const kIconNames[] = {"heightIcon", "widthIcon", "areaIcon", "bitsIcon"};

void WriteSpray(const std::string& path, std::int32_t width, std::int32_t height,
                std::uint16_t bits) {
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bits = bits;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteBmp(path, spec);
}

// Records, in order, each status icon becoming visible or enabled.
class IconEvents : public QObject {
public:
  std::vector<std::string> events;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* icon = static_cast<QWidget*>(watched);
    const std::string name = icon->objectName().toStdString();
    if (event->type() == QEvent::Show) events.push_back(name + " shown");
    if (event->type() == QEvent::EnabledChange && icon->isEnabled())
      events.push_back(name + " enabled");
    return false;
  }
};

} // namespace

class SpraysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempFolder> program, sprays, halfLife;
  ScriptedPrompts prompts;
  std::unique_ptr<TestWindow> win;
  std::optional<std::string> home; // the player's home folder; none by default

  // Starts the window on the stored spray folder (empty: none set) and a Half-Life folder
  // holding the mods cstrike and valve.
  void Start(const std::string& sprayFolder) {
    halfLife->MakeFolder("cstrike/cl_dlls");
    halfLife->MakeFolder("valve/cl_dlls");
    IniText ini;
    ini.sprayFolder = sprayFolder;
    ini.halfLifeFolder = halfLife->Path();
    program->WriteFile("Zavex.ini", ini.Text());
    MainWindowOptions options;
    options.programFolder = program->WithSeparator();
    options.homeFolder = home;
    win = std::make_unique<TestWindow>(prompts, options);
    win->StartUp();
    win->show();
  }

  // The collection most tests browse: sprays of both kinds and other files at the top, and
  // subfolders, one of them with a name that sorts before "<Favorites>", one named like a WAD.
  void MakeCollection() {
    WriteSpray(*sprays / "a.bmp", 112, 96, 8);
    sprays->WriteFile("B.wad", SprayWadBytes("x"));
    sprays->WriteFile("c.txt", "notes");
    WriteSpray(*sprays / "d.BMP", 128, 128, 8);
    sprays->MakeFolder("old.wad");
    sprays->MakeFolder("2004");
    sprays->MakeFolder("Misc");
    WriteSpray(*sprays / "Clan/a.bmp", 16, 16, 8);
    sprays->WriteFile("Clan/Tag.Wad", SprayWadBytes("x"));
    WriteSpray(*sprays / "Clan/Deep/deeper.bmp", 16, 16, 8);
    sprays->MakeFolder("Clan/inner.bmp");
  }

  // The picture of a fresh preview box of the same size showing only `text` (blank if empty).
  QImage PreviewShowing(const std::string& text) {
    PreviewWidget fresh(win->Preview().parentWidget());
    fresh.setGeometry(win->Preview().geometry());
    fresh.ShowText(text);
    return fresh.Surface().copy();
  }

  std::set<std::string> VisibleIcons() const {
    std::set<std::string> shown;
    for (const char* name : kIconNames) {
      const QLabel* icon = win->Icon(name);
      // A shown icon is enabled, a hidden one disabled.
      if (icon->isVisible() != icon->isEnabled()) return {std::string(name) + " half shown"};
      if (icon->isVisible()) shown.insert(name);
    }
    return shown;
  }

  bool Enabled(const char* button) const { return win->Button(button)->isEnabled(); }
  bool CommandEnabled(const char* action) const { return win->Action(action)->isEnabled(); }
  bool SpraySelected() const { return win->SprayList()->selectionModel()->hasSelection(); }

  void Apply(std::initializer_list<int> mods) {
    win->SelectMods(mods);
    QVERIFY(Enabled("applyToSelected"));
    QTest::mouseClick(win->Button("applyToSelected"), Qt::LeftButton);
  }

private slots:
  void init() {
    program = std::make_unique<TempFolder>();
    sprays = std::make_unique<TempFolder>();
    halfLife = std::make_unique<TempFolder>();
    prompts = ScriptedPrompts();
  }
  void cleanup() {
    win.reset();
    // By the names' own bytes: Qt's removal of the temporary folder cannot name a file whose
    // name is not UTF-8.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(sprays->Path())))
      std::filesystem::remove_all(entry.path());
  }

  void listsTheFavoritesAndOffersTheSubfolders() {
    MakeCollection();
    Start(sprays->Path());
    QCOMPARE(win->FolderLine()->text().toStdString(), sprays->Path());
    QCOMPARE(win->SubfolderEntries(),
             (std::vector<std::string>{"2004", "<Favorites>", "Clan", "Misc", "old.wad"}));
    QCOMPARE(win->SubfolderBox()->currentText(), QStringLiteral("<Favorites>"));
    QVERIFY(win->Collection().Subfolder().empty());
    // Bitmaps and WADs interleaved by name, letter case ignored; the folder old.wad is no spray.
    QCOMPARE(win->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP"}));
    QVERIFY(!SpraySelected());
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(Enabled("open"));
  }

  // The spray list's lines keep a list model's rules through the start-up, a choice and a
  // refill: an index for each line, and none beyond them, in another column or under a line.
  void theSprayListIsASoundListModel() {
    MakeCollection();
    Start(sprays->Path());
    QAbstractItemModel* model = win->SprayList()->model();
    const QAbstractItemModelTester tester(model,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(win->ChooseSubfolder("Clan"));
    QVERIFY(win->ChooseSubfolder("<Favorites>"));
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("d.BMP"));
    QVERIFY(!model->index(3, 0).isValid());
    QVERIFY(!model->index(-1, 0).isValid());
    QVERIFY(!model->index(0, 1).isValid());
    QVERIFY(!model->index(0, 0, model->index(0, 0)).isValid());
  }

  void choosingASubfolderListsOnlyWhatLiesDirectlyInIt() {
    MakeCollection();
    Start(sprays->Path());
    QVERIFY(win->SelectSpray("a.bmp"));
    QCOMPARE(win->Spray().path, sprays->Path() + "/a.bmp");
    // A bitmap that leaves an icon up, then a WAD that makes the spray valid.
    QVERIFY(win->SelectSpray("d.BMP"));
    QCOMPARE(VisibleIcons(), std::set<std::string>{"areaIcon"});
    QVERIFY(win->SelectSpray("B.wad"));
    QVERIFY(win->Spray().valid);

    QVERIFY(win->ChooseSubfolder("Clan"));
    QCOMPARE(win->Collection().Subfolder(), std::string("Clan"));
    QCOMPARE(win->SprayLines(), (std::vector<std::string>{"a.bmp", "Tag.Wad"}));
    QCOMPARE(win->SubfolderEntries().size(), std::size_t{5}); // Clan's own folders not offered
    QVERIFY(!win->Spray().valid);
    QVERIFY(VisibleIcons().empty());
    QVERIFY(win->InfoLine()->text().isEmpty());
    QCOMPARE(win->Preview().Surface(), PreviewShowing(""));
    QVERIFY(!SpraySelected());
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(!CommandEnabled("compileToWad"));
    // The list was refilled, not chosen from: the spray chosen last is still the one named.
    QCOMPARE(win->Spray().name, std::string("B.wad"));

    QVERIFY(win->SelectSpray("a.bmp"));
    QCOMPARE(win->Spray().path, sprays->Path() + "/Clan/a.bmp");
    QCOMPARE(win->InfoLine()->text(), QStringLiteral("16 x 16 x 8-bits"));

    // Open shows the spray folder itself, not the chosen subfolder.
    QTest::mouseClick(win->Button("open"), Qt::LeftButton);
    QCOMPARE(prompts.openedFolders, std::vector<std::string>{sprays->Path()});

    QVERIFY(win->ChooseSubfolder("<Favorites>"));
    QVERIFY(win->Collection().Subfolder().empty());
    QCOMPARE(win->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP"}));
    QVERIFY(prompts.messages.empty());
  }

  // The start-up refill reads the spray folder once for both lists; a later choice of the
  // favourites must read it again and see what has changed since.
  void choosingTheFavoritesAgainReadsTheFolderAfresh() {
    MakeCollection();
    Start(sprays->Path());
    sprays->WriteFile("e.wad", SprayWadBytes("x"));
    QVERIFY(win->ChooseSubfolder("<Favorites>"));
    QCOMPARE(win->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP", "e.wad"}));
  }

  // A list scrolled to its end shows the next folder from its first spray: the player would
  // otherwise see a shorter folder's list already scrolled down, its first sprays out of sight.
  void anotherFolderIsListedFromTheTop() {
    MakeCollection();
    for (int i = 0; i < 60; ++i)
      WriteSpray(*sprays / ("many" + std::to_string(i) + ".bmp"), 16, 16, 8);
    for (int i = 0; i < 12; ++i)
      WriteSpray(*sprays / ("Misc/m" + std::to_string(i) + ".bmp"), 16, 16, 8);
    Start(sprays->Path());
    QScrollBar* bar = win->SprayList()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QVERIFY(bar->value() > 0);

    QVERIFY(win->ChooseSubfolder("Misc"));
    QCoreApplication::processEvents(); // the list lays itself out anew
    QVERIFY(bar->maximum() > 0);       // Misc's list, too, is longer than the list's height
    QCOMPARE(bar->value(), 0);
  }

  // A real folder may carry the favourites' text: the box then shows it twice, and each entry
  // lists its own folder.
  void aSubfolderNamedLikeTheFavoritesIsASubfolder() {
    WriteSpray(*sprays / "top.bmp", 16, 16, 8);
    sprays->WriteFile("<Favorites>/inner.wad", SprayWadBytes("x"));
    Start(sprays->Path());
    QCOMPARE(win->SubfolderEntries(), (std::vector<std::string>{"<Favorites>", "<Favorites>"}));
    QCOMPARE(win->SubfolderBox()->currentIndex(), 0);

    win->SubfolderBox()->setCurrentIndex(1);
    emit win->SubfolderBox()->activated(1);
    QCOMPARE(win->SprayLines(), std::vector<std::string>{"inner.wad"});
    QVERIFY(win->SelectSpray("inner.wad"));
    QCOMPARE(win->Spray().path, sprays->Path() + "/<Favorites>/inner.wad");

    win->SubfolderBox()->setCurrentIndex(0);
    emit win->SubfolderBox()->activated(0);
    QCOMPARE(win->SprayLines(), std::vector<std::string>{"top.bmp"});
  }

  // A name on this host is any bytes. The lists show a byte that does not decode as a
  // replacement mark, and each line still stands for its own file.
  void namesThatAreNotUtf8NameTheirOwnFiles() {
    WriteSpray(*sprays / "caf\xE9.bmp", 16, 16, 8);
    WriteSpray(*sprays / "caf\xE8.bmp", 32, 16, 8);
    WriteSpray(*sprays / "Zed.bmp", 16, 32, 8);
    WriteSpray(*sprays / "d\xE9j\xE0/inner.bmp", 48, 16, 8);
    Start(sprays->Path());
    const std::string shown = "caf\xEF\xBF\xBD.bmp";
    QCOMPARE(win->SprayLines(), (std::vector<std::string>{shown, shown, "Zed.bmp"}));

    // The two lines that look alike, told apart by the sizes of their files.
    std::set<std::string> paths, infoLines;
    for (int row : {0, 1}) {
      win->SprayList()->setCurrentIndex(win->SprayList()->model()->index(row, 0));
      QCOMPARE(win->Spray().path, sprays->Path() + "/" + win->Spray().name);
      QVERIFY(std::filesystem::is_regular_file(std::filesystem::path(win->Spray().path)));
      QVERIFY(win->Spray().valid);
      paths.insert(win->Spray().path);
      infoLines.insert(win->InfoLine()->text().toStdString());
    }
    QCOMPARE(paths, (std::set<std::string>{sprays->Path() + "/caf\xE9.bmp",
                                           sprays->Path() + "/caf\xE8.bmp"}));
    QCOMPARE(infoLines, (std::set<std::string>{"16 x 16 x 8-bits", "16 x 32 x 8-bits"}));

    QVERIFY(win->ChooseSubfolder("d\xEF\xBF\xBDj\xEF\xBF\xBD"));
    QCOMPARE(win->Collection().Subfolder(), std::string("d\xE9j\xE0"));
    QVERIFY(win->SelectSpray("inner.bmp"));
    QCOMPARE(win->InfoLine()->text(), QStringLiteral("16 x 48 x 8-bits"));
    QCOMPARE(win->Spray().path, sprays->Path() + "/d\xE9j\xE0/inner.bmp");
  }

  void refreshReturnsToTheFavoritesAndDropsTheAssignments() {
    MakeCollection();
    Start(sprays->Path());
    QVERIFY(win->ChooseSubfolder("Clan"));
    QVERIFY(win->SelectSpray("a.bmp"));
    Apply({0, 1});
    QCOMPARE(win->ModLines(), (std::vector<std::string>{"cstrike -- a.bmp", "valve -- a.bmp"}));
    WriteSpray(*sprays / "Clan/big.bmp", 128, 128, 8);
    QVERIFY(win->ChooseSubfolder("Clan"));
    QVERIFY(win->SelectSpray("big.bmp"));
    QCOMPARE(VisibleIcons(), std::set<std::string>{"areaIcon"});
    // New files and folders show only after Refresh.
    WriteSpray(*sprays / "e.bmp", 16, 16, 8);
    sprays->MakeFolder("New");

    QTest::mouseClick(win->Button("refresh"), Qt::LeftButton);
    QCOMPARE(win->SubfolderBox()->currentText(), QStringLiteral("<Favorites>"));
    QVERIFY(win->Collection().Subfolder().empty());
    QCOMPARE(win->SubfolderEntries(),
             (std::vector<std::string>{"2004", "<Favorites>", "Clan", "Misc", "New", "old.wad"}));
    QCOMPARE(win->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP", "e.bmp"}));
    QCOMPARE(win->ModLines(), (std::vector<std::string>{"cstrike", "valve"}));
    QVERIFY(win->Mods()[0].spray.empty());
    QVERIFY(!Enabled("createSprays"));
    QVERIFY(!SpraySelected());
    QVERIFY(VisibleIcons().empty());
    QVERIFY(win->InfoLine()->text().isEmpty());
    QCOMPARE(win->Preview().Surface(), PreviewShowing(""));
    // The last selection's facts stay behind; only the lists changed.
    QCOMPARE(win->Spray().path, sprays->Path() + "/Clan/big.bmp");
  }

  void noSprayFolderUntilOneIsPicked() {
    MakeCollection();
    TempFolder homeFolder;
    home = homeFolder.Path();
    Start("");
    QCOMPARE(win->FolderLine()->text(), QStringLiteral("<Please set your spray folder>"));
    QVERIFY(win->SubfolderEntries().empty());
    QVERIFY(win->SprayLines().empty());
    QVERIFY(!Enabled("open"));
    QCOMPARE(win->Action("changeSprayFolder")->text(), QStringLiteral("Set &Spray Folder..."));

    // The button is off, so neither a click nor its shortcut reaches Open; the handler itself
    // still tells the player what is missing instead of opening nothing.
    QTest::mouseClick(win->Button("open"), Qt::LeftButton);
    QTest::keyClick(win.get(), Qt::Key_O, Qt::AltModifier);
    QVERIFY(prompts.messages.empty());
    win->OnOpen();
    QCOMPARE(prompts.Texts(), std::vector<std::string>{"Please set your spray folder."});
    QCOMPARE(prompts.messages[0].caption, std::string("No Spray Folder Set"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Information);
    QVERIFY(prompts.openedFolders.empty());

    // Cancelling the picker changes nothing.
    QAction* change = win->Action("changeSprayFolder");
    change->trigger();
    QCOMPARE(prompts.folderTitles,
             std::vector<std::string>{
                 "Select your spray folder.\nSee the ZAVEX documentation for help."});
    QVERIFY(win->Collection().Folder().empty());
    QVERIFY(!Enabled("open"));
    QVERIFY(win->SubfolderEntries().empty());

    prompts.folders.push_back(sprays->Path());
    change->trigger();
    QCOMPARE(win->Collection().Folder(), sprays->Path());
    QCOMPARE(win->FolderLine()->text().toStdString(), sprays->Path());
    QCOMPARE(change->text().toStdString(), "Change &Spray Folder:  \"" + sprays->Path() + "\"");
    QVERIFY(Enabled("open"));
    QCOMPARE(win->SubfolderBox()->currentText(), QStringLiteral("<Favorites>"));
    QCOMPARE(win->SprayLines(), (std::vector<std::string>{"a.bmp", "B.wad", "d.BMP"}));
    QTest::mouseClick(win->Button("open"), Qt::LeftButton);
    QCOMPARE(prompts.openedFolders, std::vector<std::string>{sprays->Path()});
    QCOMPARE(prompts.messages.size(), std::size_t{1});

    // The picker opens in the home folder while no spray folder is set, then in the spray
    // folder; never in whatever folder Zavex was started from.
    change->trigger();
    QCOMPARE(prompts.folderStarts,
             (std::vector<std::string>{homeFolder.Path(), homeFolder.Path(), sprays->Path()}));
    QCOMPARE(win->Collection().Folder(), sprays->Path());
  }

  void changingTheSprayFolderKeepsTheAssignments() {
    MakeCollection();
    WriteSpray(*sprays / "Clan/odd.bmp", 100, 90, 24);
    Start(sprays->Path());
    QVERIFY(win->ChooseSubfolder("Clan"));
    QVERIFY(win->SelectSpray("Tag.Wad"));
    Apply({0});
    QVERIFY(win->SelectSpray("odd.bmp"));
    QVERIFY(!win->InfoLine()->text().isEmpty());
    QVERIFY(!VisibleIcons().empty());

    TempFolder other;
    other.WriteFile("q.wad", SprayWadBytes("x"));
    other.MakeFolder("Z");
    prompts.folders.push_back(other.Path());
    win->Action("changeSprayFolder")->trigger();
    QCOMPARE(win->FolderLine()->text().toStdString(), other.Path());
    QCOMPARE(win->SubfolderEntries(), (std::vector<std::string>{"<Favorites>", "Z"}));
    QVERIFY(win->Collection().Subfolder().empty());
    QCOMPARE(win->SprayLines(), std::vector<std::string>{"q.wad"});
    QVERIFY(win->InfoLine()->text().isEmpty());
    QCOMPARE(win->Preview().Surface(), PreviewShowing(""));
    QVERIFY(VisibleIcons().empty()); // no red icons left beside an empty preview
    QCOMPARE(win->ModLines(), (std::vector<std::string>{"cstrike -- Tag.Wad", "valve"}));
    QCOMPARE(win->Mods()[0].spray, sprays->Path() + "/Clan/Tag.Wad");
    QVERIFY(Enabled("createSprays"));
  }

  void checksEachSelectedSpray() {
    struct Case {
      const char* name;
      std::int32_t width, height;
      std::uint16_t bits;
      const char* infoLine;
      std::set<std::string> icons;
      bool valid, sizeValid, suggestSize;
    };
    const Case cases[] = {
        {"all four.bmp",
         300,
         290,
         24,
         "290* x 300* x 24-bits*",
         {"heightIcon", "widthIcon", "areaIcon", "bitsIcon"},
         false,
         false,
         true},
        {"ok.bmp", 112, 96, 8, "96 x 112 x 8-bits", {}, true, true, false},
        {"wide.bmp", 128, 128, 8, "128 x 128 x 8-bits", {"areaIcon"}, false, false, true},
        {"banner.bmp", 272, 16, 8, "16 x 272* x 8-bits", {"widthIcon"}, false, false, true},
        {"four bits.bmp", 64, 64, 4, "64 x 64 x 4-bits*", {"bitsIcon"}, false, true, false},
        {"mono.bmp", 16, 16, 1, "16 x 16 x 1-bit*", {"bitsIcon"}, false, true, false},
        {"narrow.bmp", 127, 96, 8, "96 x 127* x 8-bits", {"widthIcon"}, false, false, true},
    };
    for (const Case& c : cases)
      WriteSpray(*sprays / c.name, c.width, c.height, c.bits);
    Start(sprays->Path());
    QVERIFY(!CommandEnabled("compileToWad"));
    QVERIFY(!CommandEnabled("suggestSize"));

    win->SelectMods({1});
    for (const Case& c : cases) {
      QVERIFY2(win->SelectSpray(c.name), c.name);
      QCOMPARE(win->Spray().name, std::string(c.name));
      QCOMPARE(win->InfoLine()->text(), QString::fromUtf8(c.infoLine));
      QCOMPARE(VisibleIcons(), c.icons);
      QCOMPARE(win->Spray().valid, c.valid);
      QCOMPARE(win->Spray().sizeValid, c.sizeValid);
      QCOMPARE(win->Spray().facts, (image::BitmapFacts{c.width, c.height, c.bits}));
      QCOMPARE(Enabled("applyToSelected"), c.valid);
      QCOMPARE(CommandEnabled("compileToWad"), c.valid);
      QCOMPARE(CommandEnabled("suggestSize"), c.suggestSize);
    }
  }

  void iconsAreShownThenEnabledHeightWidthDepthArea() {
    WriteSpray(*sprays / "all four.bmp", 300, 290, 24);
    Start(sprays->Path());
    IconEvents watcher;
    for (const char* name : kIconNames)
      win->Icon(name)->installEventFilter(&watcher);
    QVERIFY(win->SelectSpray("all four.bmp"));
    QCOMPARE(watcher.events,
             (std::vector<std::string>{"heightIcon shown", "heightIcon enabled", "widthIcon shown",
                                       "widthIcon enabled", "bitsIcon shown", "bitsIcon enabled",
                                       "areaIcon shown", "areaIcon enabled"}));
  }

  // The first icon to show does not make the window grow, nor the buttons under it move: the
  // icons' row has its room from the start, whichever icon comes first, a rule's or the
  // colour-picture warning.
  void theWindowKeepsItsSizeWhenTheFirstIconShows_data() {
    QTest::addColumn<QString>("spray");
    QTest::addColumn<QString>("icon");
    QTest::newRow("a rule's icon") << "deep.bmp"
                                   << "bitsIcon";
    QTest::newRow("the colour-picture warning") << "red.bmp"
                                                << "paletteIcon";
  }
  void theWindowKeepsItsSizeWhenTheFirstIconShows() {
    QFETCH(QString, spray);
    QFETCH(QString, icon);
    WriteSpray(*sprays / "good.bmp", 32, 16, 8);
    WriteSpray(*sprays / "deep.bmp", 32, 16, 24);
    // A colour picture whose last palette entry is no pure blue: the game draws it in one
    // colour, and the window warns of it.
    BmpSpec red = Bmp(32, 16, 8);
    red.palette.clear();
    for (unsigned i = 0; i < 256; ++i)
      red.palette.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 11),
                             static_cast<std::uint8_t>(255 - i)});
    red.palette[255] = {255, 0, 0};
    WriteBmp(*sprays / "red.bmp", red);
    Start(sprays->Path());
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    const auto layOut = [&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QTest::qWait(20);
    };
    layOut();
    // Where everything of the preview's column stands, the window's size with it.
    const auto places = [&] {
      return std::vector<QRect>{win->rect(), win->Preview().geometry(), win->InfoLine()->geometry(),
                                win->Button("applyToSelected")->geometry()};
    };
    const std::vector<QRect> before = places();
    QVERIFY(win->SelectSpray(spray.toStdString()));
    layOut();
    QVERIFY(win->Icon(icon.toUtf8().constData())->isVisible());
    QCOMPARE(places(), before);
  }

  // A WAD spray shows its first texture and is checked as a bitmap is; it stays assignable
  // whatever its size, when the game loads it. One the game refuses says why.
  void wadSpraysAreShownAndCheckedLikeBitmaps() {
    WriteSpray(*sprays / "odd.bmp", 100, 90, 24);
    sprays->WriteFile("Logo.WAD", SprayWadBytes("logo", 32, 16));
    sprays->WriteFile("big.Wad", SprayWadBytes("big", 40, 24));
    sprays->WriteFile("damaged.wad", "not even a WAD");
    sprays->WriteFile("banner.wad", SprayWadBytes("banner", 288, 16));
    Start(sprays->Path());
    win->SelectMods({0});
    QVERIFY(win->SelectSpray("odd.bmp"));
    QCOMPARE(VisibleIcons(), (std::set<std::string>{"heightIcon", "widthIcon", "bitsIcon"}));
    // Each icon names the rule it stands for, with the picture's numbers.
    QCOMPARE(win->Icon("heightIcon")->toolTip(),
             QStringLiteral("Height 90 is not a multiple of 16"));
    QCOMPARE(win->Icon("widthIcon")->toolTip(),
             QStringLiteral("Width 100 is not a multiple of 16"));
    QCOMPARE(win->Icon("bitsIcon")->toolTip(),
             QStringLiteral("24 bits per pixel; sprays need 8 (256 colours)"));

    QVERIFY(win->SelectSpray("Logo.WAD"));
    QCOMPARE(win->Spray().path, sprays->Path() + "/Logo.WAD");
    QCOMPARE(win->InfoLine()->text(), QStringLiteral("16 x 32 x 8-bits"));
    QCOMPARE(win->Preview().GetImageWidth(), 32);
    QVERIFY(win->Preview().Surface() != PreviewShowing(""));
    QVERIFY(win->Spray().valid);
    QVERIFY(VisibleIcons().empty());
    QVERIFY(Enabled("applyToSelected"));
    QVERIFY(CommandEnabled("compileToWad"));
    QVERIFY(!CommandEnabled("suggestSize"));

    // Too large for the rules: the icons say so, and it may still be assigned.
    QVERIFY(win->SelectSpray("big.Wad"));
    QCOMPARE(win->InfoLine()->text(), QStringLiteral("24* x 40* x 8-bits"));
    QCOMPARE(VisibleIcons(), (std::set<std::string>{"heightIcon", "widthIcon"}));
    QCOMPARE(win->Icon("heightIcon")->toolTip(),
             QStringLiteral("Height 24 is not a multiple of 16"));
    QVERIFY(win->Spray().valid);
    QVERIFY(Enabled("applyToSelected"));
    QVERIFY(!CommandEnabled("suggestSize"));

    // A WAD the game would not load is shown where it can be, and says why it cannot be had.
    QVERIFY(win->SelectSpray("banner.wad"));
    QCOMPARE(win->InfoLine()->text(),
             QStringLiteral("Not a spray the game loads: texture 288 wide, at most 256"));
    QCOMPARE(win->Preview().GetImageWidth(), 288);
    QCOMPARE(VisibleIcons(), std::set<std::string>{"widthIcon"});
    QVERIFY(!win->Spray().valid);
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(!CommandEnabled("compileToWad"));

    QVERIFY(win->SelectSpray("damaged.wad"));
    QCOMPARE(win->Preview().Surface(), PreviewShowing("Error loading file."));
    QCOMPARE(win->InfoLine()->text(),
             QStringLiteral("Not a spray the game loads: 14 bytes, the game takes at least 1,024"));
    QVERIFY(!win->Spray().valid);
    QVERIFY(VisibleIcons().empty());
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(!CommandEnabled("compileToWad"));

    // Ctrl+click takes the selection off the spray: there is nothing left to apply or compile,
    // though the spray chosen last is still the one named.
    QVERIFY(win->SelectSpray("Logo.WAD"));
    QTest::mouseClick(win->SprayList()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      win->SprayList()->visualRect(win->SprayList()->currentIndex()).center());
    QVERIFY(!SpraySelected());
    QVERIFY(!Enabled("applyToSelected"));
    QVERIFY(!win->Spray().valid);
    QCOMPARE(win->Spray().name, std::string("Logo.WAD"));
    QCOMPARE(win->Preview().Surface(), PreviewShowing(""));
    QVERIFY(!CommandEnabled("compileToWad"));
    QVERIFY(!CommandEnabled("suggestSize"));
  }

  // The WAD qlumpy's writer makes of a bitmap shows the very pixels the bitmap shows, and the
  // game's see-through colour, palette entry 255, shows the checkerboard, not its blue.
  void aWadShowsWhatItsBitmapShowsAndTransparencyAsTheGameDraws() {
    BmpSpec spec = Bmp(32, 16, 8);
    spec.palette = DefaultPalette(8);
    spec.palette[255] = {0, 0, 255};
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x)
        spec.pixels.push_back(x < 8 ? 255u : static_cast<std::uint32_t>(x * 5 + y));
    WriteBmp(*sprays / "tag.bmp", spec);
    const std::string bmp = ReadFile(*sprays / "tag.bmp");
    const wad::Bitmap8Result loaded =
        wad::LoadBitmap8(std::vector<std::uint8_t>(bmp.begin(), bmp.end()));
    QVERIFY(loaded.bitmap);
    const std::vector<std::uint8_t> wad = wad::BuildMiptexWad("ZAVEX", *loaded.bitmap);
    sprays->WriteFile("tag.wad", std::string(wad.begin(), wad.end()));
    Start(sprays->Path());

    QVERIFY(win->SelectSpray("tag.bmp"));
    const QImage fromBitmap = win->Preview().Surface().copy();
    QVERIFY(win->InfoLine()->toolTip().contains(QStringLiteral("128 pixels are transparent")));
    QVERIFY(win->SelectSpray("tag.wad"));
    QCOMPARE(win->Preview().Surface(), fromBitmap);
    QVERIFY(win->InfoLine()->toolTip().contains(QStringLiteral("128 pixels are transparent")));
    // The see-through columns are light grey squares; the rest is the palette's colours.
    for (const QPoint at : {QPoint(0, 0), QPoint(5, 3), QPoint(7, 15)}) {
      const QRgb shown = fromBitmap.pixel(at);
      QVERIFY2(shown == qRgb(0xF4, 0xF4, 0xF4) || shown == qRgb(0xD8, 0xD8, 0xD8),
               qPrintable(QString::number(shown, 16)));
    }
    QCOMPARE(fromBitmap.pixel(0, 0), qRgb(0xF4, 0xF4, 0xF4));
    QCOMPARE(fromBitmap.pixel(4, 0), qRgb(0xD8, 0xD8, 0xD8));
    const Rgb expected = spec.palette[20 * 5 + 3];
    QCOMPARE(fromBitmap.pixel(20, 3), qRgb(expected[0], expected[1], expected[2]));
  }

  // A bitmap whose last palette entry is not the see-through blue is drawn as the game draws
  // it: in that colour, each pixel's index its opacity, over the preview's board. A colour
  // picture's palette there is marked; a ramp of the colour, as the game's menu writes, is not.
  void oneColourSpraysAreDrawnInTheirColourAtEachIndexAsOpacity() {
    BmpSpec spec = Bmp(32, 16, 8);
    spec.palette.clear();
    for (unsigned i = 0; i < 256; ++i)
      spec.palette.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 11),
                              static_cast<std::uint8_t>(255 - i)});
    spec.palette[255] = {255, 0, 0};
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x)
        spec.pixels.push_back(static_cast<std::uint32_t>((x * 8 + y) % 256));
    WriteBmp(*sprays / "red.bmp", spec);
    for (unsigned i = 0; i < 256; ++i)
      spec.palette[i] = {static_cast<std::uint8_t>((255 * i + 127) / 255), 0, 0};
    WriteBmp(*sprays / "red ramp.bmp", spec);
    Start(sprays->Path());

    QVERIFY(win->SelectSpray("red.bmp"));
    const QImage& surface = win->Preview().Surface();
    std::set<int> opacities;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) {
        const QRgb shown = surface.pixel(x, y);
        const int alpha = (x * 8 + y) % 256;
        // Red over one of the board's two greys: green and blue stay equal, and both and red
        // are what that opacity of red over the grey gives.
        bool matches = false;
        for (const int grey : {0xF4, 0xD8}) {
          const int red = (255 * alpha + grey * (255 - alpha)) / 255;
          const int rest = grey * (255 - alpha) / 255;
          matches =
              matches || (std::abs(qRed(shown) - red) <= 2 && std::abs(qGreen(shown) - rest) <= 2 &&
                          qGreen(shown) == qBlue(shown));
        }
        QVERIFY2(matches, qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(shown, 0, 16)));
        opacities.insert(qRed(shown) - qGreen(shown));
      }
    QVERIFY(opacities.size() > 100);
    QCOMPARE(surface.pixel(31, 7), qRgb(255, 0, 0)); // index 255: the colour itself
    QVERIFY(win->InfoLine()->toolTip().contains(
        QStringLiteral("One-colour spray: the game draws it in this colour, each pixel's palette "
                       "index as its opacity")));
    QVERIFY(!win->InfoLine()->toolTip().contains(QStringLiteral("transparent")));
    QVERIFY(win->Spray().valid);
    QLabel* mark = win->Icon("paletteIcon");
    QVERIFY(mark->isVisible() && mark->isEnabled());
    QCOMPARE(mark->toolTip(),
             QStringLiteral("The game will draw this as a one-colour spray, because its last "
                            "palette entry is not pure blue (0, 0, 255). Import it again with "
                            "Import Picture to keep its colours."));

    QVERIFY(win->SelectSpray("red ramp.bmp"));
    QVERIFY(!win->Icon("paletteIcon")->isVisible());
    QVERIFY(win->InfoLine()->toolTip().contains(QStringLiteral("One-colour spray")));
    QCOMPARE(win->Preview().Surface().pixel(31, 7), qRgb(255, 0, 0));
  }

  // The zoom doubles each spray pixel; the scroll bars follow the zoomed size; the zoom stays
  // while the player moves through the list.
  void zoomShowsWholeBlocksAndTheBarsFollow() {
    WriteSpray(*sprays / "a.bmp", 112, 32, 8);
    WriteSpray(*sprays / "b.bmp", 48, 16, 8);
    Start(sprays->Path());
    QVERIFY(win->SelectSpray("a.bmp"));
    const QImage actual = win->Preview().Surface().copy();
    QVERIFY(!win->Preview().horizontalScrollBar()->isVisible());
    QVERIFY(!win->Action("zoomOut")->isEnabled());

    win->Action("zoom2")->trigger();
    QCOMPARE(win->Preview().ShownWidth(), 224);
    QCOMPARE(win->Preview().ShownHeight(), 64);
    QVERIFY(win->Action("zoom2")->isChecked());
    const QImage doubled = win->Preview().Surface();
    for (const QPoint at : {QPoint(0, 0), QPoint(3, 1), QPoint(10, 7)}) {
      const QRgb pixel = actual.pixel(at);
      QCOMPARE(doubled.pixel(2 * at.x(), 2 * at.y()), pixel);
      QCOMPARE(doubled.pixel(2 * at.x() + 1, 2 * at.y() + 1), pixel);
    }
    // 224 pixels are wider than the box, 112 were not: a horizontal bar over the zoomed width.
    QVERIFY(win->Preview().DrawableRect().width() < 224);
    QVERIFY(win->Preview().horizontalScrollBar()->isVisible());
    QCOMPARE(win->Preview().horizontalScrollBar()->maximum(),
             224 - win->Preview().DrawableRect().width());

    QVERIFY(win->SelectSpray("b.bmp"));
    QCOMPARE(win->Preview().Zoom(), 2);
    QCOMPARE(win->Preview().ShownWidth(), 96);

    win->Action("zoomIn")->trigger();
    win->Action("zoomIn")->trigger();
    QCOMPARE(win->Preview().Zoom(), 4);
    QVERIFY(!win->Action("zoomIn")->isEnabled());
    win->Action("zoom1")->trigger();
    QCOMPARE(win->Preview().ShownWidth(), 48);
    QVERIFY(!win->Preview().horizontalScrollBar()->isVisible());

    // Ctrl and the wheel over the picture.
    QWidget* picture = win->Preview().viewport();
    QWheelEvent wheel(QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(picture, &wheel);
    QCOMPARE(win->Preview().Zoom(), 2);
    QVERIFY(win->Action("zoomOut")->isEnabled());
  }

  // A larger window gives the lists and the preview the room; the buttons keep their size.
  void aGrowingWindowGrowsTheListsAndThePreview() {
    WriteSpray(*sprays / "a.bmp", 112, 96, 8);
    Start(sprays->Path());
    QVERIFY(win->SelectSpray("a.bmp"));
    const QSize smallest = win->size();
    QCOMPARE(win->minimumSize(), smallest);
    const QSize sprayList = win->SprayList()->size();
    const QSize modList = win->ModList()->size();
    const QSize preview = win->Preview().size();
    const QSize button = win->Button("createSprays")->size();

    win->resize(smallest + QSize(400, 300));
    QCoreApplication::processEvents();

    QVERIFY(win->SprayList()->width() > sprayList.width());
    QVERIFY(win->SprayList()->height() > sprayList.height());
    QVERIFY(win->ModList()->height() > modList.height());
    QVERIFY(win->Preview().width() >= preview.width() + 150);
    QVERIFY(win->Preview().height() >= preview.height() + 250);
    QCOMPARE(win->Button("createSprays")->size(), button);
    // The picture now fits the larger box: no bars, drawn on the larger surface.
    QCOMPARE(win->Preview().Surface().size(), win->Preview().contentsRect().size());
    QVERIFY(!win->Preview().horizontalScrollBar()->isVisible());
    QVERIFY(!win->Preview().verticalScrollBar()->isVisible());
  }

  // Every digit of the info line stays readable, and a long folder path loses its middle on the
  // folder line, whole in its tooltip.
  void longTextsStayReadable() {
    const std::string deep = sprays->MakeFolder(
        "a folder with a long name/and another one inside it/and yet another one/sprays");
    WriteSpray(deep + "/photo.bmp", 1920, 1080, 24);
    Start(deep);
    QVERIFY(win->SelectSpray("photo.bmp"));
    QLabel* info = win->InfoLine();
    QCOMPARE(info->text(), QStringLiteral("1080* x 1920* x 24-bits*"));
    QVERIFY(QFontMetrics(info->font()).horizontalAdvance(info->text()) <=
            info->contentsRect().width());
    QVERIFY(info->toolTip().startsWith(info->text()));
    // A picture without a palette has no transparent colour to count.
    QVERIFY(!info->toolTip().contains(QStringLiteral("transparent")));
    QCOMPARE(win->FolderLine()->text().toStdString(), deep);
    QCOMPARE(win->FolderLine()->toolTip().toStdString(), deep);
  }

  // An 8000 x 6000 photograph is not read past its header: its size and marks are told, and
  // Suggest Size offers a spray size for it.
  void picturesTooLargeToShowAreToldFromTheirHeader() {
    std::vector<std::uint8_t> header = MakeBmp(Bmp(16, 16, 24));
    header.resize(54); // the headers alone: the pixels are never needed
    for (const auto& [at, value] : {std::pair{18, 8000u}, std::pair{22, 6000u}})
      for (int i = 0; i < 4; ++i)
        header[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(value >> (8 * i));
    WriteBytes(*sprays / "photo.bmp", header);
    Start(sprays->Path());
    QVERIFY(win->SelectSpray("photo.bmp"));
    QCOMPARE(win->Preview().Surface(), PreviewShowing("Too large to preview"));
    QCOMPARE(win->InfoLine()->text(), QStringLiteral("6000* x 8000* x 24-bits*"));
    QCOMPARE(VisibleIcons(),
             (std::set<std::string>{"heightIcon", "widthIcon", "areaIcon", "bitsIcon"}));
    QVERIFY(!win->Spray().valid);
    QVERIFY(CommandEnabled("suggestSize"));
  }

  // Two thousand subfolders must not cover the screen: the box drops down at most 12 lines.
  void theSubfolderBoxDropsDownTwelveLinesAtMost() {
    for (int i = 0; i < 40; ++i)
      sprays->MakeFolder("clan " + std::to_string(i));
    Start(sprays->Path());
    QComboBox* box = win->SubfolderBox();
    QCOMPARE(box->count(), 41);
    box->showPopup();
    QAbstractItemView* list = box->view();
    const int row = list->sizeHintForRow(0);
    QVERIFY(row > 0);
    QVERIFY2(list->height() <= 13 * row, qPrintable(QString::number(list->height())));
    QVERIFY(list->height() >= 11 * row);
    box->hidePopup();
  }

  void bitmapsThatDoNotLoadAreBadImages() {
    WriteSpray(*sprays / "ok.bmp", 112, 96, 8);
    WriteSpray(*sprays / "gone.bmp", 112, 96, 8);
    WriteSpray(*sprays / "wide.bmp", 128, 128, 8);
    sprays->WriteFile("notes.bmp", "this is text, not a bitmap");
    Start(sprays->Path());
    std::filesystem::remove(*sprays / "gone.bmp");
    win->SelectMods({0, 1});

    const struct {
      const char* name;
      const char* preview;
    } cases[] = {{"gone.bmp", "File not found."}, {"notes.bmp", "Error loading file."}};
    for (const auto& c : cases) {
      QVERIFY(win->SelectSpray("ok.bmp"));
      QVERIFY(Enabled("applyToSelected"));
      QVERIFY(win->SelectSpray(c.name));
      QCOMPARE(win->InfoLine()->text(), QStringLiteral("Bad Image Format"));
      QCOMPARE(win->Preview().Surface(), PreviewShowing(c.preview));
      QVERIFY(!win->Spray().valid);
      QVERIFY(!Enabled("applyToSelected"));
      QVERIFY2(!CommandEnabled("compileToWad"), c.name);
      QVERIFY2(!CommandEnabled("suggestSize"), c.name);
    }
    // After a bitmap of the wrong size, an unreadable file neither keeps its icon nor lets
    // Suggest Size answer for it.
    QVERIFY(win->SelectSpray("wide.bmp"));
    QCOMPARE(VisibleIcons(), std::set<std::string>{"areaIcon"});
    QVERIFY(win->SelectSpray("notes.bmp"));
    QVERIFY(VisibleIcons().empty());
    QVERIFY(!CommandEnabled("suggestSize"));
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
        {"photo.bmp", "Height: 96\nWidth: 128" + adjust + blue},
        {"camera.bmp", "Height: 96\nWidth: 128" + adjust +
                           " You will need to change it to an 8-bit bitmap as well." + blue},
    };
    for (const auto& c : cases) {
      prompts.messages.clear();
      QVERIFY(win->SelectSpray(c.name));
      win->Action("suggestSize")->trigger(); // does nothing while disabled
      QCOMPARE(prompts.Texts(), std::vector<std::string>{c.text});
      QCOMPARE(prompts.messages[0].caption, std::string("Suggested Size"));
      QVERIFY(prompts.messages[0].icon == MsgIcon::Information);
      QVERIFY(prompts.messages[0].buttons == widgets::MsgButtons::Ok);
    }
  }
};

QTEST_MAIN(SpraysTest)
#include "SpraysTest.moc"
