// Import Picture: a picture of any format becomes a spray of the collection, through the open
// dialog or dropped on the window, and lands in the list selected, ready to apply.
#include "app/ImportPictureDialog.h"
#include "image/BitmapHeader.h"
#include "tests/support/TestWindow.h"
#include "wad/Bitmap8.h"
#include "wad/SprayBitmap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <filesystem>
#include <memory>

using namespace testsupport;
using widgets::MsgAnswer;
namespace fs = std::filesystem;

namespace {

// A 200 x 150 picture: a red disc on a see-through ground, a blue bar across the middle.
QImage LogoPicture() {
  QImage picture(200, 150, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setBrush(QColor(220, 30, 30));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QRect(50, 25, 100, 100));
  painter.fillRect(0, 70, 200, 10, QColor(20, 40, 200));
  return picture;
}

std::vector<std::uint8_t> Bytes(const std::string& path) {
  const std::string text = ReadFile(path);
  return {text.begin(), text.end()};
}

} // namespace

class ImportPictureTest : public QObject {
  Q_OBJECT

  std::unique_ptr<CTempFolder> root;
  std::string program, sprays, picture;
  CScriptedPrompts prompts;
  std::unique_ptr<CTestWindow> window;

  void Start(bool withSprayFolder = true) {
    IniText ini;
    if (withSprayFolder) ini.sprayFolder = sprays;
    ini.halfLifeFolder = root->Path() + "/Half-Life";
    root->WriteFile("Zavex Program/Zavex.ini", ini.Text());
    window = std::make_unique<CTestWindow>(
        prompts, MainWindowOptions{.programFolder = program, .homeFolder = root->Path()});
    window->OnInitDialog();
    QVERIFY(prompts.messages.empty());
  }

  // The dialog's controls, checked and changed as a player would, then Save.
  static int ChooseAndSave(QDialog& dialog, const std::function<void(QDialog&)>& choose = {}) {
    if (choose) choose(dialog);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
    return dialog.result();
  }

private slots:
  void init() {
    root = std::make_unique<CTempFolder>();
    program = root->MakeFolder("Zavex Program") + "/";
    sprays = root->MakeFolder("sprays");
    root->MakeFolder("Half-Life/valve/cl_dlls");
    picture = root->Path() + "/my logo.png";
    QVERIFY(LogoPicture().save(QString::fromStdString(picture)));
    prompts = CScriptedPrompts();
  }
  void cleanup() {
    window.reset();
    root.reset();
  }

  void importedPictureIsSelectedValidAndInstallable() {
    Start();
    prompts.openFiles.push_back({picture});
    std::string defaultSize, defaultName;
    bool dithering = false;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      defaultSize =
          dialog.findChild<QComboBox*>(QStringLiteral("size"))->currentText().toStdString();
      defaultName = dialog.findChild<QLineEdit*>(QStringLiteral("name"))->text().toStdString();
      dithering = dialog.findChild<QCheckBox*>(QStringLiteral("dither"))->isChecked();
      return ChooseAndSave(dialog);
    });

    window->Action("importPicture")->trigger();

    QCOMPARE(prompts.dialogTitles, std::vector<std::string>{"Import Picture"});
    QCOMPARE(prompts.openRequests.size(), std::size_t(1));
    QVERIFY(prompts.openRequests[0].filters.front().find("*.png") != std::string::npos);
    QVERIFY(prompts.openRequests[0].filters.front().find("*.jpg") != std::string::npos);
    QCOMPARE(prompts.openRequests[0].filters.back(), std::string("All files (*)"));
    // 4:3: 128 x 96 keeps the proportions exactly and its WAD fits the game's limit.
    QCOMPARE(defaultSize, std::string("128 x 96"));
    QCOMPARE(defaultName, std::string("my logo.bmp"));
    // Two flat colours: nothing to dither.
    QVERIFY(!dithering);
    QVERIFY(prompts.messages.empty());

    // The new spray is in the list, selected, checked and valid.
    QCOMPARE(window->SprayLines(), std::vector<std::string>{"my logo.bmp"});
    QVERIFY(window->SprayList()->selectionModel()->isRowSelected(0));
    QCOMPARE(window->InfoLine()->text(), QStringLiteral("96 x 128 x 8-bits"));
    QVERIFY(window->Spray().valid);
    window->SelectMods({0});
    QVERIFY(window->Button("applyToSelected")->isEnabled());

    // The file is a spray both readers take: every see-through pixel is index 255, no opaque
    // one is.
    const std::string saved = sprays + "/my logo.bmp";
    const auto facts = image::ReadBitmapHeaderFile(saved);
    QVERIFY(facts);
    QCOMPARE(facts->bitsPerPixel, std::uint16_t(8));
    const wad::Bitmap8Result loaded = wad::LoadBitmap8(Bytes(saved));
    QVERIFY2(loaded.bitmap, loaded.error.c_str());
    const wad::Bitmap8& spray = *loaded.bitmap;
    QCOMPARE(spray.width, 128u);
    QCOMPARE(spray.height, 96u);
    // The corners lie outside the disc and the bar: see-through. The disc's centre is red.
    QCOMPARE(spray.pixels.front(), std::uint8_t{255});
    QCOMPARE(spray.pixels.back(), std::uint8_t{255});
    const std::uint8_t centre = spray.pixels[24 * 128 + 64];
    QVERIFY(centre != 255);
    QVERIFY(spray.palette[centre][0] > 150 && spray.palette[centre][1] < 90);
    QCOMPARE(spray.palette[255], (wad::Rgb{0, 0, 255}));
  }

  void pixelArtOfASpraySizeIsSavedPixelForPixel() {
    QImage art(64, 64, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgb(20, 20, 20), qRgb(250, 200, 40), qRgb(30, 120, 220), 0};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        art.setPixel(x, y, colours[(x / 8 + y / 4) % 4]);
    QVERIFY(art.save(QString::fromStdString(picture)));
    Start();
    prompts.openFiles.push_back({picture});
    QString size, scaling;
    bool dithering = true;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("size"));
      size = sizes->itemText(0) + " / " + sizes->currentText();
      scaling = dialog.findChild<QComboBox*>(QStringLiteral("scaling"))->currentText();
      dithering = dialog.findChild<QCheckBox*>(QStringLiteral("dither"))->isChecked();
      return ChooseAndSave(dialog);
    });
    window->Action("importPicture")->trigger();

    QCOMPARE(size, QStringLiteral("64 x 64 / 64 x 64"));
    QCOMPARE(scaling, QStringLiteral("Sharp pixels"));
    QVERIFY(!dithering);
    const wad::Bitmap8Result loaded = wad::LoadBitmap8(Bytes(sprays + "/my logo.bmp"));
    QVERIFY2(loaded.bitmap, loaded.error.c_str());
    QCOMPARE(loaded.bitmap->width, 64u);
    QCOMPARE(loaded.bitmap->height, 64u);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const std::uint8_t index = loaded.bitmap->pixels[static_cast<std::size_t>(y) * 64 + x];
        const QRgb want = art.pixel(x, y);
        if (qAlpha(want) == 0) {
          QCOMPARE(index, std::uint8_t{255});
          continue;
        }
        QVERIFY(index != 255);
        const wad::Rgb& got = loaded.bitmap->palette[index];
        QCOMPARE(qRgb(got[0], got[1], got[2]), want);
      }
  }

  void choicesChangeWhatIsShownAndSaved() {
    Start();
    prompts.openFiles.push_back({picture});
    QSize shownBefore, shownAfter, doubleAfter;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto& import = static_cast<CImportPictureDlg&>(dialog);
      shownBefore = dialog.findChild<QLabel*>(QStringLiteral("actualSize"))->pixmap().size();
      auto* size = dialog.findChild<QComboBox*>(QStringLiteral("size"));
      const int square = size->findText(QStringLiteral("96 x 96"));
      size->setCurrentIndex(square);
      dialog.findChild<QComboBox*>(QStringLiteral("fit"))->setCurrentIndex(1); // Fill
      dialog.findChild<QCheckBox*>(QStringLiteral("dither"))->setChecked(false);
      dialog.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("square"));
      import.UpdatePreview();
      shownAfter = dialog.findChild<QLabel*>(QStringLiteral("actualSize"))->pixmap().size();
      doubleAfter = dialog.findChild<QLabel*>(QStringLiteral("doubleSize"))->pixmap().size();
      return ChooseAndSave(dialog);
    });

    window->Action("importPicture")->trigger();

    QCOMPARE(shownBefore, QSize(128, 96));
    QCOMPARE(shownAfter, QSize(96, 96));
    QCOMPARE(doubleAfter, QSize(192, 192));
    // The name gains its extension; Fill covers the whole spray, cutting the sides off.
    QCOMPARE(window->SprayLines(), std::vector<std::string>{"square.bmp"});
    QCOMPARE(window->InfoLine()->text(), QStringLiteral("96 x 96 x 8-bits"));
  }

  void anExistingSprayIsNeverReplaced() {
    const std::string mine = root->WriteFile("sprays/my logo.bmp", "the player's own file");
    Start();
    // First No: the dialog stays; then Yes to the free name.
    prompts.answers = {MsgAnswer::No, MsgAnswer::Yes};
    prompts.openFiles.push_back({picture});
    int dialogOpenAfterNo = -1;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
      dialogOpenAfterNo = dialog.result() == QDialog::Accepted ? 0 : 1;
      return ChooseAndSave(dialog);
    });

    window->Action("importPicture")->trigger();

    QCOMPARE(dialogOpenAfterNo, 1);
    QCOMPARE(prompts.Texts(),
             (std::vector<std::string>{
                 "\"my logo.bmp\" is already in the spray folder.\nSave the spray as \"my logo "
                 "(2).bmp\" instead?",
                 "\"my logo.bmp\" is already in the spray folder.\nSave the spray as \"my logo "
                 "(2).bmp\" instead?"}));
    QCOMPARE(ReadFile(mine), std::string("the player's own file"));
    QCOMPARE(window->SprayLines(), (std::vector<std::string>{"my logo (2).bmp", "my logo.bmp"}));
    QCOMPARE(window->Spray().name, std::string("my logo (2).bmp"));
  }

  void cancelWritesNothing() {
    Start();
    prompts.openFiles.push_back({picture});
    prompts.dialogs.push_back([](QDialog& dialog) {
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
      return dialog.result();
    });
    window->Action("importPicture")->trigger();
    QVERIFY(fs::is_empty(sprays));
    QVERIFY(window->SprayLines().empty());
  }

  void withoutASprayFolderThePickerComesFirst() {
    Start(false);
    // Cancelled: nothing is asked after it.
    window->Action("importPicture")->trigger();
    QCOMPARE(prompts.folderTitles,
             std::vector<std::string>{
                 "Select your spray folder.\nSee the ZAVEX documentation for help."});
    QVERIFY(prompts.openRequests.empty());
    // Chosen: the import goes on into that folder.
    prompts.folders.push_back(sprays);
    prompts.openFiles.push_back({picture});
    prompts.dialogs.push_back([](QDialog& dialog) { return ChooseAndSave(dialog); });
    window->Action("importPicture")->trigger();
    QCOMPARE(window->SprayLines(), std::vector<std::string>{"my logo.bmp"});
  }

  void whatIsNoPictureIsToldAndNothingWritten() {
    const std::string notes = root->WriteFile("notes.png", "Remember: buy milk.");
    const std::string empty = root->WriteFile("empty.jpg", "");
    root->MakeFolder("folder.png");
    Start();
    prompts.openFiles.push_back(
        {notes, empty, root->Path() + "/folder.png", root->Path() + "/gone.png"});
    window->Action("importPicture")->trigger();
    QVERIFY(prompts.dialogTitles.empty());
    QCOMPARE(prompts.messages.size(), std::size_t(4));
    for (const auto& shown : prompts.messages) {
      QCOMPARE(shown.caption, std::string("Import Picture"));
      QVERIFY2(shown.text.find("Cannot convert \"") == 0, shown.text.c_str());
    }
    QVERIFY(prompts.messages[0].text.find("notes.png") != std::string::npos);
    QVERIFY(prompts.messages[3].text.find("gone.png") != std::string::npos);
    QVERIFY(fs::is_empty(sprays));
  }

  void droppedPicturesAreImported() {
    Start();
    prompts.dialogs.push_back([](QDialog& dialog) { return ChooseAndSave(dialog); });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(picture))});
    // As a desktop delivers it: the drag enters and is taken, then the files are dropped.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    QCOMPARE(prompts.dialogTitles, std::vector<std::string>{"Import Picture"});
    QCOMPARE(window->SprayLines(), std::vector<std::string>{"my logo.bmp"});
  }
};

QTEST_MAIN(ImportPictureTest)
#include "ImportPictureTest.moc"
