// Import Picture: a picture of any format becomes a spray of the collection, through the open
// dialog or dropped on the window, and lands in the list selected, ready to apply.
#include "app/ImportPictureDialog.h"
#include "app/OffTheGuiThread.h"
#include "image/BitmapHeader.h"
#include "image/SprayWall.h"
#include "tests/support/TestWindow.h"
#include "wad/Bitmap8.h"
#include "wad/SprayBitmap.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>

using namespace testsupport;
using widgets::MsgAnswer;
namespace fs = std::filesystem;

namespace {

// A 200 x 150 picture: a red disc on a see-through ground, a blue bar across the middle.
QImage LogoPicture() {
  // A new QImage holds undefined pixels, so the fill has to come before the drawing. The painter
  // is not set to smooth edges, so each pixel is either fully see-through or one of the two flat
  // colours.
  QImage picture(200, 150, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setBrush(QColor(220, 30, 30));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QRect(50, 25, 100, 100));
  painter.fillRect(0, 70, 200, 10, QColor(20, 40, 200));
  return picture;
}

// ReadFile gives chars, which may be signed. Turning each into std::uint8_t wraps modulo 256, so a
// byte such as 0xFF arrives as 255 and index values survive.
std::vector<std::uint8_t> Bytes(const std::string& path) {
  const std::string text = ReadFile(path);
  return {text.begin(), text.end()};
}

// A photo-like picture: every pixel its own colour, so any shift of the part shows.
QImage Detailed(int width, int height) {
  // At 400 pixels wide the red value x * 255 / width repeats for some neighbours. The blue term
  // still moves by 7 for each step right and by 13 for each step down (modulo 256), so two pixels
  // side by side differ.
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * 7 + y * 13) % 256));
  return picture;
}

// Turns the wheel over the middle of the widget. Qt counts 120 units for one notch, and a positive
// count turns away from the user. sendEvent delivers at once, so the caller can read the result on
// its next line.
void Wheel(QWidget* widget, int notches) {
  const QPointF middle(widget->width() / 2.0, widget->height() / 2.0);
  QWheelEvent wheel(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(widget, &wheel);
}

// Drags from the middle of the widget by the given distance, in the widget's own pixels. The move
// event is built by hand so that it reports the left button as held. Its own button is NoButton
// because a move neither presses nor releases one.
void Drag(QWidget* widget, QPoint by) {
  const QPoint from(widget->width() / 2, widget->height() / 2);
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(from + by), widget->mapToGlobal(QPointF(from + by)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &move);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, from + by);
}

struct ProcessResult {
  // Starts at -1 so that a run which never finished cannot be taken for one that succeeded with 0.
  int exitCode = -1;
  std::string out;
};

// Runs the converter to its end and joins both output streams, so a failed check can print
// whatever the tool said.
ProcessResult RunConvert(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(ZAVEX_CONVERT_EXE), args);
  // False when the program could not be started or is still going after 60 seconds. The caller
  // then gets exit code -1 and no text.
  if (!process.waitForFinished(60000)) return {};
  return {process.exitCode(), process.readAllStandardOutput().toStdString() +
                                  process.readAllStandardError().toStdString()};
}

} // namespace

// Each test queues its answers in `prompts`, calls Start and triggers a menu action. The window
// takes the queued answers while the action runs and records there what it asked and told. The
// test then checks those records, the spray list and the files on disk. A callback in
// prompts.dialogs stands for the user in a modal dialog, and the value it returns is the dialog's
// result.
class ImportPictureTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempFolder> root;
  // `program` ends in a slash and `sprays` does not, so file names are joined to them differently.
  std::string program, sprays, picture;
  // Declared before `window` so that it outlives it: the window goes on using this object after it
  // is built, which is why tests can queue answers after Start.
  ScriptedPrompts prompts;
  std::unique_ptr<TestWindow> window;

  // Writes the ini file first and only then builds the window, because StartUp works from the
  // settings found there. Without a spray folder the ini keeps IniText's own default for it.
  void Start(bool withSprayFolder = true) {
    IniText ini;
    if (withSprayFolder) ini.sprayFolder = sprays;
    ini.halfLifeFolder = root->Path() + "/Half-Life";
    root->WriteFile("Zavex Program/Zavex.ini", ini.Text());
    window = std::make_unique<TestWindow>(
        prompts, MainWindowOptions{.programFolder = program, .homeFolder = root->Path()});
    window->StartUp();
    // A failed check here leaves Start but not the test that called it. The test is still marked
    // as failed.
    QVERIFY(prompts.messages.empty());
  }

  // The dialog's controls, checked and changed as a player would, then Save.
  static int ChooseAndSave(QDialog& dialog, const std::function<void(QDialog&)>& choose = {}) {
    // Returns Accepted if the click on Save closed the dialog with success. If the dialog stayed
    // open, result() is still 0, which is Rejected.
    if (choose) choose(dialog);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
    return dialog.result();
  }

private slots:
  // Qt Test runs this before each test function and each data row, so every run begins with an
  // empty spray folder and a fresh picture.
  void init() {
    root = std::make_unique<TempFolder>();
    program = root->MakeFolder("Zavex Program") + "/";
    sprays = root->MakeFolder("sprays");
    root->MakeFolder("Half-Life/valve/cl_dlls");
    // The space in the name is deliberate input: the suggested spray name, "my logo.bmp", is made
    // from it.
    picture = root->Path() + "/my logo.png";
    QVERIFY(LogoPicture().save(QString::fromStdString(picture)));
    // One test object serves all the tests, so answers and messages left from the run before must
    // be dropped here.
    prompts = ScriptedPrompts();
  }
  void cleanup() {
    // The window goes first, so that it is no longer there when the folder it works in is removed.
    window.reset();
    root.reset();
  }

  void importedPictureIsSelectedValidAndInstallable() {
    Start();
    prompts.openFiles.push_back({picture});
    std::string defaultSize, defaultName;
    bool dithering = false;
    // The callback runs inside trigger(), so the local variables it captures by reference are
    // still alive, and they are filled by the time trigger() returns.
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
    QCOMPARE(defaultSize, std::string("128 wide x 96 high"));
    QCOMPARE(defaultName, std::string("my logo.bmp"));
    // Two flat colours: nothing to dither.
    QVERIFY(!dithering);
    QVERIFY(prompts.messages.empty());

    // The new spray is in the list, selected, checked and valid.
    QCOMPARE(window->SprayLines(), std::vector<std::string>{"my logo.bmp"});
    QVERIFY(window->SprayList()->selectionModel()->isRowSelected(0));
    // The info line gives the height first: this spray is 128 wide and 96 high.
    QCOMPARE(window->InfoLine()->text(), QStringLiteral("96 x 128 x 8-bits"));
    QVERIFY(window->Spray().valid);
    // Applying needs a mod to apply to, so one is selected before the button is checked.
    window->SelectMods({0});
    QVERIFY(window->Button("applyToSelected")->isEnabled());

    // The file is a spray both readers take: every see-through pixel is index 255, no opaque
    // one is.
    const std::string saved = sprays + "/my logo.bmp";
    const auto facts = image::ReadBitmapHeaderFile(saved);
    QVERIFY(facts);
    QCOMPARE(facts->bitsPerPixel, std::uint16_t(8));
    const wad::Bitmap8Result loaded = wad::LoadBitmap8(Bytes(saved));
    // The bitmap is empty when loading fails. This check ends the test with the reader's own
    // message before the result is dereferenced below.
    QVERIFY2(loaded.bitmap, loaded.error.c_str());
    const wad::Bitmap8& spray = *loaded.bitmap;
    QCOMPARE(spray.width, 128u);
    QCOMPARE(spray.height, 96u);
    // The corners lie outside the disc and the bar: see-through. The disc's centre is red.
    QCOMPARE(spray.pixels.front(), std::uint8_t{255});
    QCOMPARE(spray.pixels.back(), std::uint8_t{255});
    // Pixels lie row by row, 128 to a row, so this is column 64 of row 24. At a scale of 0.64 that
    // is about (100, 38) in the picture: inside the disc, yet above the blue bar, which covers the
    // exact middle at rows 70 to 79.
    const std::uint8_t centre = spray.pixels[24 * 128 + 64];
    QVERIFY(centre != 255);
    // The bounds are loose around the drawn red of 220, 30, 30, since scaling and the choice of a
    // palette may shift the colour a little.
    QVERIFY(spray.palette[centre][0] > 150 && spray.palette[centre][1] < 90);
    // Blue is what the palette holds at the see-through index, whatever colours the picture uses.
    QCOMPARE(spray.palette[255], (wad::Rgb{0, 0, 255}));
  }

  void pixelArtOfASpraySizeIsSavedPixelForPixel() {
    // The pattern is made of blocks 8 wide and 4 high that step through four colours. Pixel (0, 0)
    // takes colour 0, and pixel (24, 0) takes colour 24 / 8 = 3, the see-through one. This picture
    // replaces the one init saved, so it must be written before the import.
    QImage art(64, 64, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgb(20, 20, 20), qRgb(250, 200, 40), qRgb(30, 120, 220), 0};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        art.setPixel(x, y, colours[(x / 8 + y / 4) % 4]);
    QVERIFY(art.save(QString::fromStdString(picture)));
    Start();
    prompts.openFiles.push_back({picture});
    QString size, scaling;
    // Starts as true so that the check below fails if the callback never ran.
    bool dithering = true;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("size"));
      // Joins the first entry and the chosen one, so a single comparison shows that the picture's
      // own size heads the list and is also preselected.
      size = sizes->itemText(0) + " / " + sizes->currentText();
      scaling = dialog.findChild<QComboBox*>(QStringLiteral("scaling"))->currentText();
      dithering = dialog.findChild<QCheckBox*>(QStringLiteral("dither"))->isChecked();
      return ChooseAndSave(dialog);
    });
    window->Action("importPicture")->trigger();

    QCOMPARE(size, QStringLiteral("64 wide x 64 high / 64 wide x 64 high"));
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
        // For a see-through pixel only the index counts. Its colour in the picture has no meaning
        // and is not compared.
        if (qAlpha(want) == 0) {
          QCOMPARE(index, std::uint8_t{255});
          continue;
        }
        QVERIFY(index != 255);
        const wad::Rgb& got = loaded.bitmap->palette[index];
        // The colours must match exactly: three opaque colours fit the palette without loss, and
        // nothing is scaled. qRgb sets full opacity, as the opaque pixels of the picture have.
        QCOMPARE(qRgb(got[0], got[1], got[2]), want);
      }
  }

  // Zooms and drags in the dialog, saves, then gives the chosen crop to the command line tool and
  // expects the same file from both.
  void aDraggedPartIsWhatZavexConvertCropsTo() {
    QVERIFY(Detailed(400, 300).save(QString::fromStdString(picture)));
    Start();
    prompts.openFiles.push_back({picture});
    image::SprayOptions chosen;
    QString fitAfterDrag, fitAfterFill, fitAfterWhole;
    QRectF zoomedOnce, whole;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      // The callback is handed the real import dialog, so the cast gives access to its crop and
      // its source rectangle.
      auto& import = static_cast<ImportPictureDialog&>(dialog);
      auto* fit = dialog.findChild<QComboBox*>(QStringLiteral("fit"));
      auto* frame = dialog.findChild<QLabel*>(QStringLiteral("doubleSize"));
      // Taken before any zoom, as the measure for the first wheel step and for the return to
      // "Whole picture" later.
      whole = import.SourceRectForTest();
      Wheel(frame, 1);
      zoomedOnce = import.Options().crop;
      // Fill and Whole picture start the frame anew.
      fit->setCurrentIndex(1);
      fitAfterFill = fit->currentText();
      // Qt Test's check macros return without a value and cannot be used in a callback that
      // returns int. Leaving early keeps the later strings empty instead, and the comparisons
      // after the import then fail. An empty crop means that no part has been picked by hand.
      if (!import.Options().crop.isEmpty()) return int(QDialog::Rejected);
      // Zooms once more, so that choosing "Whole picture" has something to undo.
      Wheel(frame, 1);
      fit->setCurrentIndex(0);
      fitAfterWhole = fit->currentText();
      if (import.SourceRectForTest() != whole) return int(QDialog::Rejected);
      // In as far as it goes, one picture pixel a spray pixel; then dragged right and down by
      // 10 and 5 spray pixels (twice as many of the larger preview's pixels).
      Wheel(frame, 30);
      // The frame stays and the picture moves under it, so dragging to the right moves the crop to
      // the left: by 10 and 5 picture pixels at this zoom.
      Drag(frame, {20, 10});
      // The arrow keys move the picture by one spray pixel: back left twice and up once.
      QTest::keyClick(frame, Qt::Key_Left);
      QTest::keyClick(frame, Qt::Key_Left);
      QTest::keyClick(frame, Qt::Key_Up);
      fitAfterDrag = fit->currentText();
      // Read before Save, so that the tool is later given exactly the options this spray was made
      // with.
      chosen = import.Options();
      return ChooseAndSave(dialog);
    });
    window->Action("importPicture")->trigger();

    const int w = chosen.size.width, h = chosen.size.height;
    // One notch of the wheel shows 1 / 1.25 of the width seen before.
    QCOMPARE(zoomedOnce.width(), whole.width() / 1.25);
    QCOMPARE(fitAfterFill, QStringLiteral("Fill"));
    QCOMPARE(fitAfterWhole, QStringLiteral("Whole picture"));
    QCOMPARE(fitAfterDrag, QStringLiteral("Custom"));
    // The zoom keeps the middle of the 400 x 300 picture, (200, 150). The drag takes the crop 10
    // left and 5 up, and the keys bring it back by 2 and 1, which leaves 8 and 4. For a 128 x 96
    // spray that is x = 200 - 64 - 8 = 128 and y = 150 - 48 - 4 = 98.
    QCOMPARE(chosen.crop, QRectF(200 - w / 2 - 8, 150 - h / 2 - 4, w, h));

    // A folder of its own, because the tool writes the same file name as the dialog did.
    const std::string other = root->MakeFolder("by the tool");
    const QRectF& c = chosen.crop;
    // Size, crop, dithering and scaling are all passed, so the result does not rest on the tool's
    // defaults. The crop is in picture pixels, and its values are whole numbers, so turning them
    // into text loses nothing.
    const ProcessResult run = RunConvert(
        {QString::fromStdString(picture), QStringLiteral("--to"), QString::fromStdString(other),
         QStringLiteral("--size=%1x%2").arg(w).arg(h),
         QStringLiteral("--crop=%1,%2,%3,%4").arg(c.x()).arg(c.y()).arg(c.width()).arg(c.height()),
         chosen.dither ? QStringLiteral("--dither") : QStringLiteral("--no-dither"),
         chosen.scaling == image::Scaling::SharpPixels ? QStringLiteral("--sharp")
                                                       : QStringLiteral("--smooth")});
    QVERIFY2(run.exitCode == 0, run.out.c_str());
    // Compares the whole files byte for byte, so header and palette must agree as well as the
    // pixels.
    QCOMPARE(ReadFile(other + "/my logo.bmp"), ReadFile(sprays + "/my logo.bmp"));
  }

  void turnAndMirrorChangeTheSavedPixels() {
    // Four flat quarters, red and green above blue and yellow. Each turn or mirroring tested below
    // puts them in a different order, so the four corners tell which one was done.
    QImage quarters(64, 32, QImage::Format_RGB32);
    const QRgb r = qRgb(255, 0, 0), g = qRgb(0, 255, 0), b = qRgb(0, 0, 255), y = qRgb(255, 255, 0);
    for (int py = 0; py < 32; ++py)
      for (int px = 0; px < 64; ++px)
        quarters.setPixel(px, py, py < 16 ? (px < 32 ? r : g) : (px < 32 ? b : y));
    QVERIFY(quarters.save(QString::fromStdString(picture)));
    Start();
    // The keys are pressed in the order given, which matters for the last case. Turning right
    // gives blue, red, yellow, green, and mirroring that swaps left and right into red, blue,
    // green, yellow.
    struct Case {
      const char* name;
      std::vector<QKeySequence> keys;
      std::array<QRgb, 4> quarters; // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {"right", {QKeySequence(QStringLiteral("Ctrl+R"))}, {b, r, y, g}},
        {"left", {QKeySequence(QStringLiteral("Ctrl+Shift+R"))}, {g, y, r, b}},
        {"mirror", {QKeySequence(QStringLiteral("Ctrl+M"))}, {g, r, y, b}},
        {"right, mirror",
         {QKeySequence(QStringLiteral("Ctrl+R")), QKeySequence(QStringLiteral("Ctrl+M"))},
         {r, b, g, y}},
    };
    // Each case imports the untouched picture again and saves under its own name, so no case meets
    // the file or the turns of another.
    for (const Case& c : cases) {
      prompts.openFiles.push_back({picture});
      prompts.dialogs.push_back([&](QDialog& dialog) {
        // Shortcuts reach a window only while it is shown and active, so the dialog is really
        // opened here.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog)) return int(QDialog::Rejected);
        const auto buttons = {dialog.findChild<QPushButton*>(QStringLiteral("turnRight")),
                              dialog.findChild<QPushButton*>(QStringLiteral("turnLeft")),
                              dialog.findChild<QPushButton*>(QStringLiteral("mirror"))};
        for (const QKeySequence& key : c.keys) {
          QTest::keySequence(&dialog, key);
          // A shortcut presses its button for a moment; the click comes as it is let go.
          const bool down = std::any_of(buttons.begin(), buttons.end(),
                                        [](QPushButton* button) { return button->isDown(); });
          // A button that is down proves that the shortcut arrived. qWaitFor then runs the event
          // loop until the button is let go. Without the wait, the next key or the size check
          // would come before the picture has turned.
          if (!down || !QTest::qWaitFor([&] {
                return std::none_of(buttons.begin(), buttons.end(),
                                    [](QPushButton* button) { return button->isDown(); });
              }))
            return int(QDialog::Rejected);
        }
        // The spray turned with the picture, at its own size: every pixel kept.
        const bool upright = c.keys.size() == 1 && c.name == std::string("mirror");
        if (dialog.findChild<QComboBox*>(QStringLiteral("size"))->currentText() !=
            (upright ? QStringLiteral("64 wide x 32 high") : QStringLiteral("32 wide x 64 high")))
          return int(QDialog::Rejected);
        dialog.findChild<QLineEdit*>(QStringLiteral("name"))->setText(c.name);
        return ChooseAndSave(dialog);
      });
      window->Action("importPicture")->trigger();
      const wad::Bitmap8Result loaded = wad::LoadBitmap8(Bytes(sprays + "/" + c.name + ".bmp"));
      QVERIFY2(loaded.bitmap, c.name);
      const wad::Bitmap8& spray = *loaded.bitmap;
      const int w = static_cast<int>(spray.width), h = static_cast<int>(spray.height);
      // One pixel in from each corner, in the same order as Case::quarters. For a spray 32 wide
      // and 64 high these are (1, 1), (30, 1), (1, 62) and (30, 62).
      const QPoint at[4] = {{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
      for (int q = 0; q < 4; ++q) {
        const wad::Rgb& got = spray.palette[spray.pixels[at[q].y() * w + at[q].x()]];
        QVERIFY2(qRgb(got[0], got[1], got[2]) == c.quarters[q], c.name);
      }
    }
  }

  void oneColourIsShownAsTheGameDrawsItAndSavedAsTheRamp() {
    Start();
    prompts.openFiles.push_back({picture});
    QImage shown;
    // Starts as true, so the check below also fails if the callback never got this far.
    bool ditherEnabled = true;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto& import = static_cast<ImportPictureDialog&>(dialog);
      dialog.findChild<QComboBox*>(QStringLiteral("kind"))->setCurrentIndex(1);
      dialog.findChild<QComboBox*>(QStringLiteral("wall"))->setCurrentIndex(1); // dark
      ditherEnabled = dialog.findChild<QCheckBox*>(QStringLiteral("dither"))->isEnabled();
      // The colour from the colour picker.
      prompts.dialogs.push_front([](QDialog& picker) {
        // Sets the colour directly and returns Accepted, as if the player had picked it and
        // pressed OK. This callback is put at the front of the queue because the picker opens
        // while the import dialog's own callback is still running.
        static_cast<QColorDialog&>(picker).setCurrentColor(QColor(255, 128, 0));
        return int(QDialog::Accepted);
      });
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("colour")), Qt::LeftButton);
      import.UpdatePreview();
      // Taken after UpdatePreview, so the picture shows the kind, wall and colour just chosen.
      shown = dialog.findChild<QLabel*>(QStringLiteral("actualSize"))->pixmap().toImage();
      return ChooseAndSave(dialog);
    });
    window->Action("importPicture")->trigger();

    QVERIFY(!ditherEnabled);
    QCOMPARE(prompts.dialogTitles, (std::vector<std::string>{"Import Picture", "Spray Colour"}));
    const wad::Bitmap8Result loaded = wad::LoadBitmap8(Bytes(sprays + "/my logo.bmp"));
    QVERIFY2(loaded.bitmap, loaded.error.c_str());
    const wad::Bitmap8& spray = *loaded.bitmap;
    // In a one-colour spray the last palette entry holds the chosen colour itself, and not the
    // see-through blue of a full-colour spray.
    QCOMPARE(spray.palette[255], (wad::Rgb{255, 128, 0}));
    // Every pixel is the colour over the dark wall at the opacity its index gives: the disc's
    // centre all colour, the corners all wall.
    const QColor wall = image::WallColour(image::Wall::Dark, 0, 0, 4);
    const int w = static_cast<int>(spray.width);
    QCOMPARE(shown.size(), QSize(w, static_cast<int>(spray.height)));
    for (const QPoint at : {QPoint(0, 0), QPoint(w / 2, 20), QPoint(w / 2 - 30, 40)}) {
      const int i = spray.pixels[at.y() * w + at.x()];
      // Mixes the colour and the wall by index / 255, and adding 127 rounds to the nearest value.
      // For green at index 128 over a wall green of 40: (128 * 128 + 40 * 127 + 127) / 255 = 21591
      // / 255 = 84.
      const QRgb want = qRgb((255 * i + wall.red() * (255 - i) + 127) / 255,
                             (128 * i + wall.green() * (255 - i) + 127) / 255,
                             (0 * i + wall.blue() * (255 - i) + 127) / 255);
      const QRgb got = shown.pixel(at);
      // Each channel may differ by 1, which leaves room for the preview to round in another way.
      QVERIFY2(std::abs(qRed(got) - qRed(want)) <= 1 && std::abs(qGreen(got) - qGreen(want)) <= 1 &&
                   std::abs(qBlue(got) - qBlue(want)) <= 1,
               qPrintable(QStringLiteral("%1,%2: index %3").arg(at.x()).arg(at.y()).arg(i)));
    }
    // The loop above passes for any index as long as the preview agrees with it. These two checks
    // pin the ends of the range: 255 inside the disc and 0 in the corner.
    QCOMPARE(spray.pixels[20 * w + w / 2], std::uint8_t{255});
    QCOMPARE(spray.pixels[0], std::uint8_t{0});
  }

  void theWallIsChosenInTheViewMenuOrTheDialogAndKept() {
    Start();
    window->Action("wallDark")->trigger();
    prompts.openFiles.push_back({picture});
    QString wallInDialog;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto* wall = dialog.findChild<QComboBox*>(QStringLiteral("wall"));
      wallInDialog = wall->currentText();
      wall->setCurrentIndex(2); // light: the main preview follows
      return ChooseAndSave(dialog);
    });
    window->Action("importPicture")->trigger();
    QCOMPARE(wallInDialog, QStringLiteral("Dark wall"));
    QVERIFY(window->Action("wallLight")->isChecked());
    // The new spray's see-through corner shows the light wall.
    const QImage& surface = window->Preview().Surface();
    // Sets the alpha bits to full before comparing, since QColor::rgb() gives an opaque value and
    // the surface's own alpha is of no interest here.
    QCOMPARE(surface.pixel(0, 0) | 0xFF000000u,
             image::WallColour(image::Wall::Light, 0, 0, 4).rgb());

    // The ini file is read only after the window has exited and been destroyed, when its settings
    // should be on disk.
    window->Action("exit")->trigger();
    window.reset();
    // The leading line break makes sure that the key starts a line and is not the tail of a longer
    // one.
    QVERIFY(ReadFile(program + "Zavex.ini").find("\nPreviewBackground=light") != std::string::npos);
    // The window is built here and not through Start, which would write a new ini file and lose
    // the setting under test.
    window = std::make_unique<TestWindow>(
        prompts, MainWindowOptions{.programFolder = program, .homeFolder = root->Path()});
    window->StartUp();
    QVERIFY(window->Action("wallLight")->isChecked());
  }

  void pasteTakesImageDataAFileOrItsAddress() {
    Start();
    struct Case {
      const char* what;
      // Builds new data for each case, because the clipboard takes ownership of what it is given.
      std::function<QMimeData*()> data;
      QString name;
    };
    const QString file = QString::fromStdString(picture);
    const Case cases[] = {
        {"image data",
         [] {
           auto* data = new QMimeData;
           data->setImageData(LogoPicture());
           return data;
         },
         QStringLiteral("Pasted picture.bmp")},
        {"a copied file",
         [&] {
           auto* data = new QMimeData;
           data->setUrls({QUrl::fromLocalFile(file)});
           return data;
         },
         QStringLiteral("my logo.bmp")},
        {"its address as text",
         [&] {
           auto* data = new QMimeData;
           data->setText(QUrl::fromLocalFile(file).toString());
           return data;
         },
         QStringLiteral("my logo.bmp")},
        {"its path as text",
         [&] {
           auto* data = new QMimeData;
           // The line break at the end must be ignored, as copied text often carries one.
           data->setText(file + "\n");
           return data;
         },
         QStringLiteral("my logo.bmp")},
    };
    for (const Case& c : cases) {
      QGuiApplication::clipboard()->setMimeData(c.data());
      QString name;
      QSize shown;
      prompts.dialogs.push_back([&](QDialog& dialog) {
        name = dialog.findChild<QLineEdit*>(QStringLiteral("name"))->text();
        shown = dialog.findChild<QLabel*>(QStringLiteral("actualSize"))->pixmap().size();
        // Rejected, so that nothing is saved. Three cases expect the name "my logo.bmp", and this
        // keeps it free for each of them.
        return int(QDialog::Rejected);
      });
      window->Action("pastePicture")->trigger();
      QVERIFY2(name == c.name, c.what);
      // Either size passes. The check shows that a picture reached the preview, not which size is
      // the default.
      QVERIFY2(shown == QSize(112, 80) || shown == QSize(128, 96), c.what);
    }
    QCOMPARE(window->Action("pastePicture")->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    // Nothing to paste: told, and no dialog.
    QGuiApplication::clipboard()->setText(QStringLiteral("just words"));
    // The cases above left their titles in the list. They must go before an empty list can prove
    // that no dialog opened.
    prompts.dialogTitles.clear();
    window->Action("pastePicture")->trigger();
    QVERIFY(prompts.dialogTitles.empty());
    QCOMPARE(prompts.Texts(), std::vector<std::string>{
                                  "The clipboard holds no picture, and names no picture file."});
  }

  void aDroppedFolderGivesASprayForEachPictureAndOneMessage() {
    const std::string folder = root->MakeFolder("holiday");
    // The name "c.gif.png" shows that only the last extension is replaced: the spray is called
    // "c.gif.bmp".
    for (const char* name : {"a.png", "b.jpg", "c.gif.png", "d.bmp", "e.webp"}) {
      const QString path = QString::fromStdString(folder + "/" + name);
      // The format is named outright, and the check fails at once if Qt has no writer for it.
      QVERIFY(LogoPicture().save(path, QString::fromStdString(name).endsWith(".jpg")    ? "jpeg"
                                       : QString::fromStdString(name).endsWith(".bmp")  ? "bmp"
                                       : QString::fromStdString(name).endsWith(".webp") ? "webp"
                                                                                        : "png"));
    }
    root->WriteFile("holiday/notes.txt", "Remember the sunscreen.");
    root->MakeFolder("holiday/inner"); // a folder inside is not gone into
    Start();
    // The events below only point to this data, so it must live until the drop has been handled.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);

    // Several pictures at once are converted without opening the import dialog for each.
    QVERIFY(prompts.dialogTitles.empty());
    QCOMPARE(window->SprayLines(),
             (std::vector<std::string>{"a.bmp", "b.bmp", "c.gif.bmp", "d.bmp", "e.bmp"}));
    QCOMPARE(prompts.messages.size(), std::size_t(1));
    QVERIFY2(prompts.messages[0].text.find("notes.txt") != std::string::npos,
             prompts.messages[0].text.c_str());
    QVERIFY(prompts.messages[0].text.find('\n') == std::string::npos);
    // The progress counts the files tried: five pictures and notes.txt make 6. The inner folder is
    // not counted.
    QCOMPARE(window->findChild<QProgressBar*>(QStringLiteral("progress"))->maximum(), 6);
  }

  void longWorkRunsOnAWorkerWhileTheWindowGoesOn() {
    // The work waits until the GUI thread has handled an event: it can only end if the
    // window's events go on meanwhile. The busy cursor shows while it runs.
    std::atomic<bool> guiRan{false};
    // A plain bool is enough, as it is written and read on the GUI thread only. guiRan is also
    // read by the worker, so it has to be atomic.
    bool busyShown = false;
    // A timer of 0 fires when the event loop next runs, which is not before OffTheGuiThread is
    // called. The flag is set last, so the cursor has been looked at before the work can end.
    QTimer::singleShot(0, [&] {
      const QCursor* cursor = QApplication::overrideCursor();
      busyShown = cursor != nullptr && cursor->shape() == Qt::BusyCursor;
      guiRan = true;
    });
    const QThread* gui = QThread::currentThread();
    // The work's return value comes back through the call, here whether it ran on another thread.
    const bool onWorker = OffTheGuiThread([&] {
      while (!guiRan)
        QThread::yieldCurrentThread();
      return QThread::currentThread() != gui;
    });
    QVERIFY(onWorker);
    QVERIFY(busyShown);
    // The busy cursor must be gone again once the work has ended.
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void choicesChangeWhatIsShownAndSaved() {
    Start();
    prompts.openFiles.push_back({picture});
    QSize shownBefore, shownAfter, doubleAfter;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      auto& import = static_cast<ImportPictureDialog&>(dialog);
      shownBefore = dialog.findChild<QLabel*>(QStringLiteral("actualSize"))->pixmap().size();
      auto* size = dialog.findChild<QComboBox*>(QStringLiteral("size"));
      const int square = size->findText(QStringLiteral("96 wide x 96 high"));
      size->setCurrentIndex(square);
      // Fill scales by the tighter side: 96 / 150 = 0.64 makes the picture 128 wide, 32 columns
      // more than the spray holds.
      dialog.findChild<QComboBox*>(QStringLiteral("fit"))->setCurrentIndex(1); // Fill
      dialog.findChild<QCheckBox*>(QStringLiteral("dither"))->setChecked(false);
      dialog.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("square"));
      import.UpdatePreview();
      // Read after UpdatePreview, so that both labels show the choices made above.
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

  // The question names the folder the spray goes into: the spray folder, or the subfolder the
  // list shows, by its name.
  void anExistingSprayIsNeverReplaced_data() {
    QTest::addColumn<QByteArray>("subfolder"); // its own bytes; empty: the spray folder
    QTest::addColumn<QString>("where");
    QTest::newRow("spray folder") << QByteArray() << "the spray folder";
    QTest::newRow("subfolder") << QByteArray("Clan") << "the subfolder \"Clan\"";
    // The byte 0xE9 at the end is not valid UTF-8. The folder is still found by its own bytes,
    // while the message shows U+FFFD in place of that byte.
    QTest::newRow("subfolder named no UTF-8")
        << QByteArray("vieux\xE9") << QString::fromUtf8("the subfolder \"vieux\uFFFD\"");
  }
  void anExistingSprayIsNeverReplaced() {
    QFETCH(QByteArray, subfolder);
    QFETCH(QString, where);
    const std::string folder = subfolder.toStdString();
    // Written before Start, so the file is already there when the window first reads the folder.
    const std::string mine = root->WriteFile(
        "sprays/" + (folder.empty() ? "" : folder + "/") + "my logo.bmp", "the player's own file");
    Start();
    if (!folder.empty()) QVERIFY(window->ChooseSubfolder(folder));
    // First No: the dialog stays; then Yes to the free name.
    prompts.answers = {MsgAnswer::No, MsgAnswer::Yes};
    prompts.openFiles.push_back({picture});
    int dialogOpenAfterNo = -1;
    prompts.dialogs.push_back([&](QDialog& dialog) {
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
      // 1 means that the dialog was still open after the first answer, and 0 that it had closed.
      // The starting value of -1 remains if the callback never ran.
      dialogOpenAfterNo = dialog.result() == QDialog::Accepted ? 0 : 1;
      // The second click on Save asks the same question again and takes the queued Yes, which
      // saves under the free name.
      return ChooseAndSave(dialog);
    });

    window->Action("importPicture")->trigger();

    QCOMPARE(dialogOpenAfterNo, 1);
    const std::string question = "\"my logo.bmp\" is already in " + where.toStdString() +
                                 ".\nSave the spray as \"my logo (2).bmp\" instead?";
    QCOMPARE(prompts.Texts(), (std::vector<std::string>{question, question}));
    QCOMPARE(ReadFile(mine), std::string("the player's own file"));
    // In the list "my logo (2).bmp" comes first, since a space sorts before a full stop.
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
    // Any entry would fail this check, so a temporary or half-written file must not be left behind
    // either.
    QVERIFY(fs::is_empty(sprays));
    QVERIFY(window->SprayLines().empty());
  }

  void withoutASprayFolderThePickerComesFirst() {
    // No folder has been queued, and the picker counts that as cancelled.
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
    // Four kinds of bad input follow: text under a picture's name, an empty file, a folder and a
    // path that does not exist.
    const std::string notes = root->WriteFile("notes.png", "Remember: buy milk.");
    const std::string empty = root->WriteFile("empty.jpg", "");
    root->MakeFolder("folder.png");
    Start();
    prompts.openFiles.push_back(
        {notes, empty, root->Path() + "/folder.png", root->Path() + "/gone.png"});
    window->Action("importPicture")->trigger();
    QVERIFY(prompts.dialogTitles.empty());
    // Files picked in the open dialog get one message each, unlike the files of a dropped folder,
    // which share one.
    QCOMPARE(prompts.messages.size(), std::size_t(4));
    for (const auto& shown : prompts.messages) {
      QCOMPARE(shown.caption, std::string("Import Picture"));
      // find() == 0 means that the message begins with these words, not just that it holds them.
      QVERIFY2(shown.text.find("Cannot convert \"") == 0, shown.text.c_str());
    }
    QVERIFY(prompts.messages[0].text.find("notes.png") != std::string::npos);
    // The messages come in the order of the files, so the last one is about the missing file.
    QVERIFY(prompts.messages[3].text.find("gone.png") != std::string::npos);
    QVERIFY(fs::is_empty(sprays));
  }

  void droppedPicturesAreImported() {
    Start();
    // A single dropped picture goes through the import dialog, so an answer for it is queued. The
    // test of a dropped folder needs none.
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

// Creates the QApplication that the widgets, the clipboard and the cursor need, then runs the test
// slots with init and cleanup around each.
QTEST_MAIN(ImportPictureTest)
#include "ImportPictureTest.moc"
