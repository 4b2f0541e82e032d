// The windows' layouts at the font and in the language the test runs with: no caption of the
// main window, the retail mod dialogs, the About box or Import Picture is cut. CTest runs it at the
// ordinary font in English, with fonts of 150 % and 200 % (LayoutTestAt150PercentFont, ...) and in
// each language that ships (LayoutTest_ru, ...).
#include "app/Translations.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/CutTexts.h"
#include "tests/support/TestWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace testsupport;
using Lines = std::vector<std::string>;

class LayoutTest : public QObject {
  Q_OBJECT

  TempFolder root;
  ScriptedPrompts prompts;
  std::unique_ptr<TestWindow> win;

  // A spray folder with a good spray and one that breaks every rule, a Half-Life with two
  // mods and a retail mod: the window with every kind of caption it shows.
  void Start() {
    const std::string sprays = root.MakeFolder("sprays");
    WriteBmp(sprays + "/good.bmp", Bmp(112, 96, 8));
    WriteBmp(sprays + "/wrong.bmp", Bmp(130, 100, 24));
    const std::string halfLife = root.MakeFolder("Half-Life");
    root.MakeFolder("Half-Life/valve/cl_dlls");
    root.MakeFolder("Half-Life/cstrike/cl_dlls");
    IniText ini;
    ini.sprayFolder = sprays;
    ini.halfLifeFolder = halfLife;
    ini.retailMods = {{"Retail Mod", root.MakeFolder("retail") + "/pldecal.wad"}};
    root.WriteFile("program/Zavex.ini", ini.Text());
    win = std::make_unique<TestWindow>(prompts,
                                       MainWindowOptions{.programFolder = root / "program/"});
    win->StartUp();
    win->show();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
  }

  // Shows `dialog` as the player sees it and records its cut captions.
  static int ShowAndCheck(QDialog& dialog, Lines& cut) {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) cut.push_back("the dialog was not shown");
    for (std::string& text : CutTexts(dialog))
      cut.push_back(dialog.windowTitle().toStdString() + ": " + text);
    return QDialog::Rejected;
  }

private slots:
  void initTestCase() {
    app::InstallTranslations(*QCoreApplication::instance(), ZAVEX_TRANSLATIONS_FOLDER);
  }
  void cleanup() { win.reset(); }

  // The font asked for is the one in use: a run meant for a larger font that got the ordinary
  // one would pass without checking anything.
  void runsAtTheFontAsked() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen != nullptr);
    const double dpi = qEnvironmentVariableIsSet("QT_FONT_DPI")
                           ? qEnvironmentVariable("QT_FONT_DPI").toDouble()
                           : 96.0;
    QCOMPARE(screen->logicalDotsPerInchY(), dpi);
    const QFont font = QApplication::font();
    QCOMPARE(QFontInfo(font).pixelSize(), qRound(font.pointSizeF() * dpi / 72.0));
  }

  // A control too small for its caption is found, whatever kind it is; one with room is not.
  void theCheckFindsCutCaptions() {
    QWidget window;
    const auto place = [&](QWidget* control, const char* name, QRect at) {
      control->setObjectName(QString::fromUtf8(name));
      control->setGeometry(at);
    };
    place(new QPushButton(QStringLiteral("Create &Sprays"), &window), "button", {0, 0, 40, 60});
    place(new QCheckBox(QStringLiteral("Make the background transparent"), &window), "check",
          {0, 70, 60, 40});
    auto* label = new QLabel(QStringLiteral("Display &Name:"), &window);
    label->setBuddy(new QLineEdit(&window));
    place(label, "label", {0, 120, 30, 40});
    auto* low = new QLabel(QStringLiteral("Height"), &window);
    place(low, "low", {0, 170, 300, 3});
    auto* wrapped = new QLabel(QStringLiteral("Free software under the GNU General Public "
                                              "License, version 3 or later."),
                               &window);
    wrapped->setWordWrap(true);
    place(wrapped, "wrapped", {0, 180, 80, 20});
    place(new QPushButton(QStringLiteral("OK"), &window), "roomy", {0, 210, 300, 60});
    auto* ampersands = new QLabel(QStringLiteral("Tom && Jerry"), &window);
    place(ampersands, "ampersands", {0, 280, 300, 40});
    window.resize(320, 330);

    Lines names;
    for (const std::string& cut : CutTexts(window))
      names.push_back(cut.substr(0, cut.find(' ')));
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (Lines{"button", "check", "label", "low", "wrapped"}));
  }

  void mainWindowShowsEveryCaptionWhole() {
    Start();
    // A run in another language shows that language: one that fell back to English would
    // check the English captions again.
    const bool english = QLocale::system().language() == QLocale::English ||
                         QLocale::system().language() == QLocale::C;
    QCOMPARE(win->Button("createSprays")->text() == QStringLiteral("Create &Sprays"), english);
    QCOMPARE(CutTexts(*win), Lines{});
    // A spray that breaks every rule: the longest info line, all four icons.
    QVERIFY(win->SelectSpray("wrong.bmp"));
    QCOMPARE(CutTexts(*win), Lines{});
    QVERIFY(win->SelectSpray("good.bmp"));
    win->SelectMods({0, 2});
    win->Button("applyToSelected")->click();
    QCOMPARE(CutTexts(*win), Lines{});
  }

  // The preview writes its few messages on one line from its corner, running off the edge
  // rather than wrapping: each must fit the box as the window first shows it.
  void previewMessagesFitTheBox() {
    Start();
    const PreviewWidget& preview = win->Preview();
    const QFontMetrics metrics(QApplication::font());
    const struct {
      const char* context;
      const char* source;
    } messages[] = {{"MainWindow", "Error loading file."},
                    {"MainWindow", "File not found."},
                    {"MainWindow", "Too large to preview"},
                    {"PreviewWidget", "Error loading file."}};
    Lines cut;
    for (const auto& message : messages) {
      const QString shown = QCoreApplication::translate(message.context, message.source);
      if (metrics.horizontalAdvance(shown) > preview.DrawableRect().width())
        cut.push_back(shown.toStdString());
    }
    QCOMPARE(cut, Lines{});
  }

  void dialogsShowEveryCaptionWhole() {
    Start();
    Lines cut;
    prompts.dialogs.push_back([&](QDialog& dialog) { return ShowAndCheck(dialog, cut); });
    win->Action("addRetailMod")->trigger();
    prompts.dialogs.push_back([&](QDialog& dialog) {
      // With a retail mod chosen, as the player sees it before removing it.
      dialog.findChild<QComboBox*>(QStringLiteral("retailModBox"))->setCurrentIndex(0);
      return ShowAndCheck(dialog, cut);
    });
    win->Action("removeRetailMod")->trigger();
    prompts.dialogs.push_back([&](QDialog& dialog) { return ShowAndCheck(dialog, cut); });
    win->Action("about")->trigger();
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const std::string picturePath = root / "picture.png";
    QVERIFY(picture.save(QString::fromStdString(picturePath)));
    prompts.openFiles.push_back({picturePath});
    prompts.dialogs.push_back([&](QDialog& dialog) { return ShowAndCheck(dialog, cut); });
    win->Action("importPicture")->trigger();
    // All four were shown; their captions are in the run's language.
    QCOMPARE(prompts.dialogTitles.size(), std::size_t{4});
    if (QLocale::system().language() == QLocale::C)
      QCOMPARE(prompts.dialogTitles, (Lines{"Add Retail Mod...", "Remove Retail Mod...",
                                            "About ZAVEX", "Import Picture"}));
    QCOMPARE(cut, Lines{});
  }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
