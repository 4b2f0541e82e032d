// End to end: a player installs sprays through the real main window and the real qlumpy, and
// every WAD written is read back and compared with the bitmap it came from.
//
// ZAVEX_E2E_PROGRAM_FOLDER, when set, names a program folder that already holds qlumpy (an
// unpacked package); the test then runs in that folder instead of a copy of this build's tool.
#include "tests/support/BmpWriter.h"
#include "tests/support/TestWindow.h"
#include "wad/SprayBitmap.h"
#include "wad/Wad.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace testsupport;
using widgets::MsgIcon;
using Lines = std::vector<std::string>;

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kWidth = 112;
constexpr std::int32_t kHeight = 96;
const std::string kOldSpray = "the player's old pldecal.wad";

// 256 distinct colours, so the nearest colour of any palette colour is that entry itself; the
// last one is the decal's transparent blue.
std::vector<Rgb> DistinctPalette() {
  std::vector<Rgb> palette;
  for (int i = 0; i < 256; ++i)
    palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>((i * 37 + 11) % 256),
                       static_cast<std::uint8_t>((i * 91 + 17) % 256)});
  palette[255] = {0, 0, 255};
  return palette;
}

// Every pixel its own business: neither rows nor columns repeat, and a flipped, mirrored or
// shifted image differs from it. Some pixels are transparent (255).
BmpSpec DetailedSpray() {
  BmpSpec spec;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.palette = DistinctPalette();
  for (std::int32_t y = 0; y < kHeight; ++y)
    for (std::int32_t x = 0; x < kWidth; ++x)
      spec.pixels.push_back(static_cast<std::uint32_t>((x * 5 + y * 3 + ((x * y) % 11)) % 256));
  return spec;
}

// 8 x 8 tiles of one colour each: every pixel of mip levels 1 to 3 covers part of one tile
// only, so it must be that tile's colour (or stay transparent on a transparent tile).
BmpSpec TiledSpray() {
  BmpSpec spec;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.palette = DistinctPalette();
  spec.rle8 = true;
  for (std::int32_t y = 0; y < kHeight; ++y)
    for (std::int32_t x = 0; x < kWidth; ++x) {
      const std::int32_t tile = (x / 8) * 11 + (y / 8) * 23;
      spec.pixels.push_back(static_cast<std::uint32_t>(tile % 7 == 3 ? 255 : tile % 255));
    }
  return spec;
}

std::vector<std::uint8_t> Bytes(const std::string& path) {
  const std::string text = ReadFile(path);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Where `actual` first differs from the expected level (empty when it does not).
std::string FirstDifference(const std::vector<std::uint8_t>& actual,
                            const std::vector<std::uint8_t>& expected, std::uint32_t width) {
  if (actual.size() != expected.size())
    return "holds " + std::to_string(actual.size()) + " pixels, not " +
           std::to_string(expected.size());
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin());
  if (a == actual.end()) return {};
  const auto at = static_cast<std::uint32_t>(a - actual.begin());
  return "pixel (" + std::to_string(at % width) + ", " + std::to_string(at / width) + ") is " +
         std::to_string(*a) + ", not " + std::to_string(*e);
}

} // namespace

class InstallSpraysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempFolder> root;
  std::string program; // ends with the separator
  std::string halfLife;
  std::string sprayFolder;
  std::string retailWad;
  ScriptedPrompts prompts;
  std::unique_ptr<TestWindow> dlg;

  // Checks that `path` is a WAD3 file with one miptex lump ZAVEX holding `spray` whole: level 0
  // pixel for pixel, its palette, and mip levels of the right sizes. With `tiled`, the mip
  // levels are checked pixel for pixel as well.
  void VerifySprayWad(const std::string& path, const BmpSpec& spray, bool tiled) {
    const std::vector<std::uint8_t> bytes = Bytes(path);
    const wad::WadResult read = wad::ReadWad(bytes);
    QVERIFY2(read.lumps, (path + ": " + read.error).c_str());
    QCOMPARE(read.lumps->size(), std::size_t(1));
    const wad::WadLump& lump = read.lumps->front();
    QCOMPARE(lump.name, std::string("ZAVEX"));
    QCOMPARE(lump.type, wad::kLumpTypeMiptex);
    QCOMPARE(lump.compression, std::uint8_t(0));
    QVERIFY2(lump.miptex, path.c_str());
    const wad::Miptex& tex = *lump.miptex;
    QCOMPARE(tex.name, std::string("ZAVEX"));
    QCOMPARE(tex.width, std::uint32_t(kWidth));
    QCOMPARE(tex.height, std::uint32_t(kHeight));

    const std::vector<std::uint8_t> expected(spray.pixels.begin(), spray.pixels.end());
    const std::string level0 = FirstDifference(tex.levels[0], expected, tex.width);
    QVERIFY2(level0.empty(), ("level 0 of " + path + ": " + level0).c_str());
    for (std::size_t i = 0; i < spray.palette.size(); ++i)
      QVERIFY2(tex.palette[i] == spray.palette[i],
               ("palette entry " + std::to_string(i) + " of " + path).c_str());

    for (int k = 1; k < wad::kMipLevels; ++k) {
      const std::uint32_t w = tex.width >> k, h = tex.height >> k;
      QCOMPARE(tex.levels[k].size(), std::size_t(w) * h);
      if (!tiled) continue;
      std::vector<std::uint8_t> tiles;
      for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
          tiles.push_back(expected[(y << k) * tex.width + (x << k)]);
      const std::string diff = FirstDifference(tex.levels[k], tiles, w);
      QVERIFY2(diff.empty(), ("level " + std::to_string(k) + " of " + path + ": " + diff).c_str());
    }
  }

  // The temporary files of every compile are gone once the command is over, the tool's own
  // included.
  Lines TemporaryFilesLeft() const {
    Lines left;
    for (const auto& entry : fs::directory_iterator(program)) {
      std::string name = entry.path().filename().string();
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (name.starts_with("scr") || name.starts_with("wad") || name.ends_with(".tmp"))
        left.push_back(entry.path().filename().string());
    }
    return left;
  }

  void Start() {
    // All six lines, naming folders that exist: a missing or odd file would stop the start with
    // a message.
    IniText ini;
    ini.sprayFolder = sprayFolder;
    ini.halfLifeFolder = halfLife;
    ini.retailMods = {{"Retail Gearbox", retailWad}};
    std::ofstream(program + "Zavex.ini", std::ios::binary | std::ios::trunc) << ini.Text();
    dlg = std::make_unique<TestWindow>(
        prompts,
        MainWindowOptions{.programFolder = program, .toolTimeLimit = spraybuild::kToolTimeLimit});
    dlg->StartUp();
    dlg->show();
    QVERIFY2(prompts.messages.empty(),
             prompts.messages.empty() ? "" : prompts.messages[0].text.c_str());
  }

  void ApplyTo(const std::string& spray, std::initializer_list<int> mods) {
    QVERIFY2(dlg->SelectSpray(spray), spray.c_str());
    QVERIFY2(dlg->Spray().valid, spray.c_str());
    dlg->SelectMods(mods);
    QVERIFY(dlg->Button("applyToSelected")->isEnabled());
    QTest::mouseClick(dlg->Button("applyToSelected"), Qt::LeftButton);
  }

private slots:
  void init() {
    root = std::make_unique<TempFolder>();
    prompts = ScriptedPrompts();
    if (const char* packaged = std::getenv("ZAVEX_E2E_PROGRAM_FOLDER"); packaged && *packaged) {
      program = packaged;
      if (!program.ends_with('/')) program += '/';
      QVERIFY2(fs::is_regular_file(program + "qlumpy"), (program + "qlumpy is missing").c_str());
    } else {
      // A space in the folder's name: the script and the tool's arguments must carry it.
      program = root->MakeFolder("Zavex Program") + "/";
      fs::copy_file(QLUMPY_EXE, program + "qlumpy");
      fs::permissions(program + "qlumpy", fs::perms(0755));
    }
    halfLife = root->MakeFolder("Half-Life");
    for (const char* mod : {"cstrike", "valve", "dod"})
      root->MakeFolder(std::string("Half-Life/") + mod + "/cl_dlls");
    root->WriteFile("Half-Life/valve/pldecal.wad", kOldSpray);
    retailWad = root->MakeFolder("retail gearbox") + "/pldecal.wad";
    sprayFolder = root->MakeFolder("my sprays");
  }
  void cleanup() {
    dlg.reset();
    root.reset();
  }

  void createSpraysInstallsBitmapsAndWadSprays() {
    const BmpSpec logo = DetailedSpray(); // stored bottom-up, the usual way
    const BmpSpec tiles = TiledSpray();   // RLE8, in a subfolder
    WriteBmp(sprayFolder + "/red logo.bmp", logo);
    root->MakeFolder("my sprays/team");
    WriteBmp(sprayFolder + "/team/tiles.bmp", tiles);
    wad::Bitmap8 small{.width = 16, .height = 16, .pixels = std::vector<std::uint8_t>(256, 7)};
    small.palette[7] = {200, 30, 40};
    const std::vector<std::uint8_t> wadSpray = wad::BuildMiptexWad("READY", small);
    WriteBytes(sprayFolder + "/ready.wad", wadSpray);
    Start();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike", "dod", "Retail Gearbox", "valve"}));

    ApplyTo("red logo.bmp", {0, 3});
    QCOMPARE(dlg->InfoLine()->text(), QStringLiteral("96 x 112 x 8-bits"));
    ApplyTo("ready.wad", {2});
    QVERIFY(dlg->ChooseSubfolder("team"));
    ApplyTo("tiles.bmp", {1});
    QCOMPARE(dlg->ModLines(), (Lines{"cstrike -- red logo.bmp", "dod -- tiles.bmp",
                                     "Retail Gearbox -- ready.wad", "valve -- red logo.bmp"}));
    QVERIFY(dlg->Button("createSprays")->isEnabled());

    QTest::mouseClick(dlg->Button("createSprays"), Qt::LeftButton);
    QVERIFY(dlg->WaitForCreateSpraysToEnd());

    QCOMPARE(prompts.Texts(), Lines{"Spray(s) created!"});
    QCOMPARE(prompts.messages[0].caption, std::string("Success"));
    QVERIFY(prompts.messages[0].icon == MsgIcon::Information);
    // Both files the game reads, the original's pldecal.wad and today's tempdecal.wad, each
    // locked against the game's rewrite.
    for (const char* file : {"pldecal.wad", "tempdecal.wad"}) {
      VerifySprayWad(halfLife + "/cstrike/" + file, logo, false);
      VerifySprayWad(halfLife + "/valve/" + file, logo, false); // the old one replaced
      VerifySprayWad(halfLife + "/dod/" + file, tiles, true);
      for (const char* mod : {"cstrike", "valve", "dod"}) {
        const auto perms = std::filesystem::status(halfLife + "/" + mod + "/" + file).permissions();
        QVERIFY2(
            (perms & (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                      std::filesystem::perms::others_write)) == std::filesystem::perms::none,
            mod);
      }
    }
    QVERIFY(Bytes(retailWad) == wadSpray);
    QVERIFY(Bytes(std::filesystem::path(retailWad).replace_filename("tempdecal.wad").string()) ==
            wadSpray);
    QCOMPARE(TemporaryFilesLeft(), Lines{});
  }

  // A player's PNG with see-through parts, imported through the dialog, applied and installed
  // with the real qlumpy: both installed files hold exactly the imported spray's pixels.
  void importedPictureIsInstalledAsItWasSaved() {
    QImage picture(300, 200, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 40; y < 160; ++y)
      for (int x = 60; x < 240; ++x)
        picture.setPixelColor(x, y, QColor::fromHsv((x * 2) % 360, 200, 120 + y / 2));
    const std::string png = root->Path() + "/clan logo.png";
    QVERIFY(picture.save(QString::fromStdString(png)));
    Start();
    if (QTest::currentTestFailed()) return;
    prompts.openFiles.push_back({png});
    prompts.dialogs.push_back([](QDialog& dialog) {
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
      return dialog.result();
    });

    dlg->Action("importPicture")->trigger();
    QCOMPARE(dlg->Spray().name, std::string("clan logo.bmp"));
    ApplyTo("clan logo.bmp", {0, 3});
    QTest::mouseClick(dlg->Button("createSprays"), Qt::LeftButton);
    QVERIFY(dlg->WaitForCreateSpraysToEnd());

    QCOMPARE(prompts.Texts(), Lines{"Spray(s) created!"});
    const wad::Bitmap8Result saved = wad::LoadBitmap8(Bytes(sprayFolder + "/clan logo.bmp"));
    QVERIFY2(saved.bitmap, saved.error.c_str());
    for (const char* mod : {"cstrike", "valve"}) {
      for (const char* file : {"pldecal.wad", "tempdecal.wad"}) {
        const wad::WadResult read = wad::ReadWad(Bytes(halfLife + "/" + mod + "/" + file));
        QVERIFY2(read.lumps && read.lumps->size() == 1 && read.lumps->front().miptex,
                 read.error.c_str());
        const wad::Miptex& tex = *read.lumps->front().miptex;
        QCOMPARE(tex.width, saved.bitmap->width);
        QCOMPARE(tex.height, saved.bitmap->height);
        QVERIFY(tex.levels[0] == saved.bitmap->pixels);
        QVERIFY(tex.palette == saved.bitmap->palette);
        // The picture's see-through corners stay see-through in the game.
        QCOMPARE(tex.levels[0].front(), std::uint8_t{255});
      }
    }
    QCOMPARE(TemporaryFilesLeft(), Lines{});
  }

  void compileToWadWritesTheChosenFile() {
    BmpSpec topDown = TiledSpray();
    topDown.rle8 = false;
    topDown.topDown = true;
    WriteBmp(sprayFolder + "/blue tag.bmp", topDown);
    const std::string chosen = root->MakeFolder("my exports") + "/blue tag.wad";
    root->WriteFile("my exports/blue tag.wad", "an older export");
    Start();
    if (QTest::currentTestFailed()) return;
    QVERIFY(dlg->SelectSpray("blue tag.bmp"));
    QMenu* file = nullptr;
    for (QAction* action : dlg->MenuBar()->actions())
      if (action->text() == QStringLiteral("&File")) file = action->menu();
    QVERIFY(file);
    emit file->aboutToShow();
    QAction* compile = dlg->Action("compileToWad");
    QVERIFY(compile->isEnabled());
    prompts.saveFiles.push_back(chosen);

    compile->trigger();

    QCOMPARE(prompts.saveRequests.size(), std::size_t(1));
    QCOMPARE(prompts.saveRequests[0].proposedName, std::string("blue tag.wad"));
    QCOMPARE(prompts.Texts(), Lines{"Spray created!"});
    VerifySprayWad(chosen, topDown, true);
    QCOMPARE(TemporaryFilesLeft(), Lines{});
  }
};

QTEST_MAIN(InstallSpraysTest)
#include "InstallSpraysTest.moc"
