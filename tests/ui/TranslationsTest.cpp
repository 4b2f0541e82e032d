// The window in the player's language: the system locale (LANG) picks Zavex's translation and
// Qt's own; LANG=C keeps the English texts, the source of every translation. CTest runs this
// test once per language.
#include "app/Translations.h"
#include "tests/support/TestWindow.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <map>
#include <memory>

using namespace testsupport;

namespace {

// What a few texts read in each language: a menu entry, a button, and a button of Qt's own.
struct Expected {
  QString importPicture;
  QString createSprays;
  QString cancel;
};

const std::map<QString, Expected>& ExpectedTexts() {
  static const std::map<QString, Expected> texts = {
      {QStringLiteral("C"), {"&Import Picture...", "Create &Sprays", "Cancel"}},
      {QStringLiteral("ru_RU"),
       {QString::fromUtf8("&Импорт изображения..."), QString::fromUtf8("Создать &спреи"),
        QString::fromUtf8("Отмена")}},
      {QStringLiteral("pt_BR"),
       {QString::fromUtf8("&Importar imagem..."), QString::fromUtf8("Criar &sprays"),
        QString::fromUtf8("Cancelar")}},
  };
  return texts;
}

} // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

  CTempFolder program;
  CScriptedPrompts prompts;

private slots:
  // The translations come from a copy of the built ones in a program folder whose name is no
  // UTF-8 text (Latin-1, from an older system), which the program reads all the same.
  void initTestCase() {
    const std::filesystem::path translations =
        std::filesystem::path(program.Path()) / "Z\xe4vex 1.0" / "translations";
    std::filesystem::create_directories(translations);
    for (const auto& file : std::filesystem::directory_iterator(ZAVEX_TRANSLATIONS_FOLDER))
      std::filesystem::copy_file(file.path(), translations / file.path().filename());
    app::InstallTranslations(*QCoreApplication::instance(), translations.string());
  }

  // Qt cannot name that folder, so it could not remove it either.
  void cleanupTestCase() {
    std::filesystem::remove_all(std::filesystem::path(program.Path()) / "Z\xe4vex 1.0");
  }

  void theWindowSpeaksTheSystemsLanguage() {
    const QString language = QLocale::system().name();
    const auto expected = ExpectedTexts().find(language);
    QVERIFY2(expected != ExpectedTexts().end(), qPrintable("no texts for " + language));

    CTestWindow window(prompts, MainWindowOptions{.programFolder = program.WithSeparator()});
    window.OnInitDialog();
    QCOMPARE(window.Action("importPicture")->text(), expected->second.importPicture);
    QCOMPARE(window.Button("createSprays")->text(), expected->second.createSprays);

    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), expected->second.cancel);
  }
};

QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
