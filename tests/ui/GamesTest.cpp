// The engine's games in the main window: Half-Life's mods and Sven Co-op's, found through Steam
// in two libraries, their game names, where the pickers open, and what each mod has installed.
#include "tests/support/SprayWad.h"
#include "tests/support/TestWindow.h"
#include "wad/Wad.h"
#include "widgets/ListSelection.h"

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <memory>
#include <vector>

using namespace testsupport;
using widgets::MsgAnswer;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class GamesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempFolder> program;
  std::unique_ptr<TempFolder> home;
  ScriptedPrompts prompts;
  std::unique_ptr<TestWindow> dlg;
  std::string steam;   // the Steam folder, Half-Life's library
  std::string library; // a second library, Sven Co-op's
  std::string halfLife;
  std::string svenCoop;
  std::string sprays;

  void MakeSteam() {
    steam = home->MakeFolder(".local/share/Steam");
    library = home->MakeFolder("games/SteamLibrary");
    halfLife = home->MakeFolder(".local/share/Steam/steamapps/common/Half-Life");
    const struct {
      const char* folder;
      const char* liblist;
    } mods[] = {{"valve", "// Valve Game Info file\r\ngame \"Half-Life\"\r\n"},
                {"cstrike", "game \"Counter-Strike\"\r\nurl_info \"www.example.com\"\r\n"},
                {"gearbox", "game \"Opposing Force\"\r\n"}};
    for (const auto& mod : mods) {
      home->MakeFolder(".local/share/Steam/steamapps/common/Half-Life/" + std::string(mod.folder) +
                       "/cl_dlls");
      home->WriteFile(".local/share/Steam/steamapps/common/Half-Life/" + std::string(mod.folder) +
                          "/liblist.gam",
                      mod.liblist);
    }
    svenCoop = home->MakeFolder("games/SteamLibrary/steamapps/common/Sven Co-op");
    home->WriteFile("games/SteamLibrary/steamapps/common/Sven Co-op/svencoop/liblist.gam",
                    "game \"Sven Co-op\"\n");
    home->MakeFolder("games/SteamLibrary/steamapps/common/Sven Co-op/svencoop_addon/cl_dlls");
    home->WriteFile(".local/share/Steam/steamapps/libraryfolders.vdf",
                    "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam +
                        "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + library +
                        "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"225840\"\t\t\"1\"\n\t\t}\n\t}\n}\n");
    sprays = home->MakeFolder("Sprays");
    home->WriteFile("Sprays/tag.wad", SprayWadBytes("tag", 32, 16));
  }
  void Start(const std::string& halfLifeFolder) {
    dlg.reset();
    IniText ini;
    ini.sprayFolder = sprays;
    ini.halfLifeFolder = halfLifeFolder;
    program->WriteFile("Zavex.ini", ini.Text());
    dlg = std::make_unique<TestWindow>(
        prompts,
        MainWindowOptions{.programFolder = program->WithSeparator(), .homeFolder = home->Path()});
    dlg->StartUp();
  }

  QString Cell(int row, int column) const {
    return dlg->ModList()->model()->index(row, column).data().toString();
  }
  Lines Column(int column) const {
    Lines texts;
    for (int row = 0; row < dlg->ModList()->model()->rowCount(); ++row)
      texts.push_back(Cell(row, column).toStdString());
    return texts;
  }
  QPixmap Picture(int row) const {
    return dlg->ModList()->model()->index(row, 3).data(Qt::DecorationRole).value<QPixmap>();
  }

private slots:
  void init() {
    program = std::make_unique<TempFolder>();
    home = std::make_unique<TempFolder>();
    prompts = ScriptedPrompts();
    MakeSteam();
  }
  void cleanup() { dlg.reset(); }

  void bothGamesListedWithTheirNamesAndThePickersOpenInSteam() {
    Start(halfLife);
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "gearbox", "svencoop", "valve"}));
    QCOMPARE(Column(1), (Lines{"Counter-Strike", "Opposing Force", "Sven Co-op", "Half-Life"}));
    QCOMPARE(Column(3), (Lines{"none", "none", "none", "none"}));
    QCOMPARE(dlg->Mods()[2].destination, svenCoop + "/svencoop/pldecal.wad");
    const QAbstractItemModel* model = dlg->ModList()->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mod"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Installed"));
    QVERIFY(prompts.messages.empty());

    // Set Half-Life Folder... opens in the Half-Life found, Add Retail Mod's Browse... in the
    // games folder of the first library; both show hidden folders.
    dlg->Action("changeHalfLifeFolder")->trigger();
    prompts.dialogs.push_back([](QDialog& dialog) {
      dialog.findChild<QPushButton*>(QStringLiteral("browse"))->click();
      return static_cast<int>(QDialog::Rejected);
    });
    dlg->Action("addRetailMod")->trigger();
    QCOMPARE(prompts.folderStarts, (Lines{halfLife, steam + "/steamapps/common"}));
    QCOMPARE(prompts.folderShowsHidden, (std::vector<bool>{true, true}));

    // Without a Half-Life folder the other games are found all the same, and nothing of them
    // goes into the settings.
    const std::string before = ReadFile(program->WithSeparator() + "Zavex.ini");
    Start("");
    QCOMPARE(dlg->ModLines(), Lines{"svencoop"});
    dlg->Action("changeHalfLifeFolder")->trigger();
    QCOMPARE(prompts.folderStarts.back(), halfLife);
    dlg.reset();
    IniText unset;
    unset.sprayFolder = sprays;
    QCOMPARE(ReadFile(program->WithSeparator() + "Zavex.ini"), unset.Text());
    QVERIFY(before != unset.Text());
  }

  void installedColumnFollowsCreateAndRestore() {
    Start(halfLife);
    QVERIFY(dlg->SelectSpray("tag.wad"));
    dlg->SelectMods({0, 2}); // cstrike and svencoop
    dlg->Button("applyToSelected")->click();
    QCOMPARE(dlg->ModLines(),
             (Lines{"cstrike -- tag.wad", "gearbox", "svencoop -- tag.wad", "valve"}));
    QCOMPARE(Column(2), (Lines{"tag.wad", "", "tag.wad", ""}));

    dlg->Button("createSprays")->click();
    QVERIFY(dlg->WaitForCreateSpraysToEnd());
    QCOMPARE(prompts.Texts().back(), std::string("Spray(s) created!"));
    QCOMPARE(Column(3), (Lines{"locked", "none", "locked", "none"}));
    QVERIFY(fs::exists(svenCoop + "/svencoop/tempdecal.wad"));
    // The spray's own picture, scaled to the row's text with every pixel a sharp block.
    // On a screen of several pixels per point it has the screen's pixels, the same size in
    // points.
    const QPixmap pixmap = Picture(2);
    const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const int rowText = dlg->ModList()->fontMetrics().height();
    const QSizeF points = pixmap.deviceIndependentSize();
    QCOMPARE(qRound(points.height()), rowText);
    QCOMPARE(qRound(points.width()), rowText * 2);
    QCOMPARE(picture.height(), qRound(rowText * dlg->devicePixelRatioF()));
    const std::string bytes = SprayWadBytes("tag", 32, 16);
    const auto texture =
        wad::ReadSprayWad(std::span<const std::uint8_t>(
                              reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            .texture;
    QVERIFY(texture);
    // The middle of a few of the spray's pixels, wherever they land after scaling.
    for (const QPoint source : {QPoint(0, 0), QPoint(31, 15), QPoint(10, 7), QPoint(21, 3)}) {
      const QPoint at((2 * source.x() + 1) * picture.width() / 64,
                      (2 * source.y() + 1) * picture.height() / 32);
      const std::uint8_t index =
          texture->image.pixels[static_cast<std::size_t>(source.y() * 32 + source.x())];
      const wad::Rgb rgb = texture->image.palette[index];
      const QRgb expected = index == 255 ? qRgba(0, 0, 0, 0) : qRgb(rgb[0], rgb[1], rgb[2]);
      QCOMPARE(picture.pixel(at), expected);
    }
    QVERIFY(Picture(1).isNull());
    // Pointing at it names the spray of the collection it is.
    QCOMPARE(dlg->ModList()->model()->index(2, 3).data(Qt::ToolTipRole).toString(),
             QStringLiteral("locked, from tag.wad"));
    QCOMPARE(dlg->ModList()->model()->index(1, 3).data(Qt::ToolTipRole).toString(),
             QStringLiteral("none"));

    // The game's options menu rewrote valve's spray: it is writable.
    home->WriteFile(".local/share/Steam/steamapps/common/Half-Life/valve/tempdecal.wad",
                    SprayWadBytes("logo"));
    // And cstrike's became something the game cannot load.
    fs::permissions(halfLife + "/cstrike/tempdecal.wad", fs::perms::owner_write,
                    fs::perm_options::add);
    home->WriteFile(".local/share/Steam/steamapps/common/Half-Life/cstrike/tempdecal.wad",
                    "WAD3 cut short");
    dlg->SelectMods({2});
    prompts.answers = {MsgAnswer::Yes};
    dlg->Action("restoreGameSpray")->trigger();
    QCOMPARE(Column(3), (Lines{"damaged", "none", "none", "the game's"}));
    QVERIFY(Picture(2).isNull());
    QVERIFY(!Picture(3).isNull());
    // The assignments stay for the next Create Sprays.
    QCOMPARE(Column(2), (Lines{"tag.wad", "", "tag.wad", ""}));
  }

  // Refresh reads the mods again although their lines are the same: a spray the game wrote
  // since shows, with its picture, a game renamed in its liblist.gam shows its new name, and
  // nothing stays selected or current, as with new lines.
  void refreshReadsWhatTheModsHaveNow() {
    Start(halfLife);
    QCOMPARE(Column(3), (Lines{"none", "none", "none", "none"}));
    QVERIFY(Picture(3).isNull());
    dlg->SelectMods({1, 3});
    dlg->ModList()->setCurrentIndex(dlg->ModList()->model()->index(3, 0));
    QVERIFY(dlg->ModList()->selectionModel()->hasSelection());
    const std::string common = ".local/share/Steam/steamapps/common/Half-Life/";
    home->WriteFile(common + "valve/tempdecal.wad", SprayWadBytes("logo"));
    dlg->Button("refresh")->click();
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "gearbox", "svencoop", "valve"}));
    QCOMPARE(Column(3), (Lines{"none", "none", "none", "the game's"}));
    QVERIFY(!Picture(3).isNull());
    QVERIFY(!dlg->ModList()->selectionModel()->hasSelection());
    QVERIFY(!dlg->ModList()->currentIndex().isValid());
    QVERIFY(!dlg->Button("applyToSelected")->isEnabled());

    home->WriteFile(common + "gearbox/liblist.gam", "game \"Opposing Force 2\"\r\n");
    dlg->Button("refresh")->click();
    QCOMPARE(Column(1), (Lines{"Counter-Strike", "Opposing Force 2", "Sven Co-op", "Half-Life"}));
    QCOMPARE(Column(3), (Lines{"none", "none", "none", "the game's"}));
  }

  // A one-colour spray's picture is drawn as the game draws it: every pixel in the colour of
  // its palette's entry 255 (here red), its index the opacity; never the palette's own colours.
  void aOneColourSprayShowsInItsOneColour() {
    wad::Bitmap8 logo;
    logo.width = 32;
    logo.height = 16;
    logo.pixels.resize(32 * 16);
    for (std::size_t i = 0; i < logo.pixels.size(); ++i)
      logo.pixels[i] = static_cast<std::uint8_t>(i * 37 + 1);
    for (int i = 0; i < 255; ++i) // a colour picture's palette
      logo.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                   static_cast<std::uint8_t>(255 - i),
                                                   static_cast<std::uint8_t>(i * 7)};
    logo.palette[255] = {255, 0, 0};
    const std::vector<std::uint8_t> wad = wad::BuildMiptexWad("LOGO", logo);
    home->WriteFile(".local/share/Steam/steamapps/common/Half-Life/valve/tempdecal.wad",
                    std::string(wad.begin(), wad.end()));
    Start(halfLife);
    QCOMPARE(Column(3), (Lines{"none", "none", "none", "the game's"}));
    const QImage picture = Picture(3).toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!picture.isNull());
    int seen = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        if (qAlpha(pixel) == 0) continue;
        ++seen;
        QVERIFY2((pixel & 0xFFFFFF) == 0xFF0000, qPrintable(QString::number(pixel, 16)));
      }
    QVERIFY(seen > 0);
  }

  void onlyTheRowsInViewAreRead() {
    for (int i = 0; i < 300; ++i) {
      const std::string mod = "mod" + std::to_string(1000 + i);
      home->MakeFolder(".local/share/Steam/steamapps/common/Half-Life/" + mod + "/cl_dlls");
      home->WriteFile(".local/share/Steam/steamapps/common/Half-Life/" + mod + "/tempdecal.wad",
                      SprayWadBytes(mod));
    }
    Start(halfLife);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    QCoreApplication::processEvents();
    const std::size_t rows = dlg->Mods().size();
    QCOMPARE(rows, std::size_t{304});
    QVERIFY(dlg->Mods().InstalledRead(0));
    QVERIFY(!dlg->Mods().InstalledRead(rows - 1));
    // Scrolled to the end, the last rows are read.
    dlg->ModList()->scrollToBottom();
    QTest::qWait(1);
    QCoreApplication::processEvents();
    dlg->ModList()->viewport()->repaint();
    QVERIFY(dlg->Mods().InstalledRead(rows - 1));
    QCOMPARE(Cell(static_cast<int>(rows) - 3, 0), QStringLiteral("mod1299"));
    QCOMPARE(Cell(static_cast<int>(rows) - 3, 3), QStringLiteral("the game's"));
  }
};

QTEST_MAIN(GamesTest)
#include "GamesTest.moc"
