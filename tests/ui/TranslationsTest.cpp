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
  void initTestCase() {
    app::InstallTranslations(*QCoreApplication::instance(),
                             QStringLiteral(ZAVEX_TRANSLATIONS_FOLDER));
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
