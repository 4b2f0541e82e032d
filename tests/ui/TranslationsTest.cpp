// The window in the player's language: the system locale (LANG) picks Zavex's translation and
// Qt's own; LANG=C keeps the English texts, the source of every translation. CTest runs this
// test once per language.
#include "app/Translations.h"
#include "app/AboutDialog.h"
#include "app/CommandStates.h"
#include "app/ImportPictureDialog.h"
#include "app/ModTableView.h"
#include "app/RetailModDialogs.h"
#include "image/GameRefusalText.h"
#include "image/PictureDecoder.h"
#include "image/SprayRules.h"
#include "mods/InstalledSpray.h"
#include "settings/StoredSettings.h"
#include "spraybuild/SprayInstaller.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/TestWindow.h"
#include "widgets/QtPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

using namespace testsupport;

namespace {

// What a few texts read in each language: menu entries and titles, buttons, dialog captions, a
// message built by the settings, and buttons of Qt's own.
struct Expected {
  QString importPicture;
  QString createSprays;
  QString cancel;
  QString fileMenu;
  QString helpMenu;
  std::string favorites;
  QString addTitle;
  QString browse;
  std::string pickTitle;
  QString removeTitle;
  QString aboutTitle;
  QString yes;
  QString no;
  // The Damaged Settings text for a count of 3 on line 5 and one record on line 6; %1 stands
  // for the settings file's path.
  std::string damaged;
  // How line 6 is said to hold 2, 5 and 21 records: the language's plural forms.
  std::vector<std::pair<std::size_t, std::string>> records;
  // The window's own texts: the folder line before a spray folder is set, the first-run notice,
  // and a spray's see-through pixels (2, 5 and 21 of them) in the info line's tooltip.
  QString noSprayFolder;
  std::string firstRunCaption;
  std::string firstRun;
  std::vector<std::pair<int, QString>> transparent;
  // Import Picture's: a field's label, a tooltip, and a question naming two files, %1 the name
  // asked for and %2 the free one offered.
  QString sizeLabel;
  QString toleranceTip;
  std::string nameTaken;
};

const std::map<QString, Expected>& ExpectedTexts() {
  static const std::map<QString, Expected> texts = {
      {QStringLiteral("C"),
       {"&Import Picture...",
        "Create &Sprays",
        "Cancel",
        "&File",
        "&Help",
        "<Favorites>",
        "Add Retail Mod...",
        "&Browse...",
        "Select location of retail mod's \"pldecal.wad\".\nSee the ZAVEX documentation if you "
        "need help.",
        "Remove Retail Mod...",
        "About ZAVEX",
        "&Yes",
        "&No",
        "Line 5 of the settings file\n%1\nreads \"RetailModCount=3\", but line 6 holds 1 retail "
        "mod.\n\nZavex starts with your folders and without the retail mods. The damaged file "
        "is kept as\n%1.damaged",
        {{2, "line 6 holds 2 retail mods."},
         {5, "line 6 holds 5 retail mods."},
         {21, "line 6 holds 21 retail mods."}},
        "<Please set your spray folder>",
        "No Stored Settings Detected",
        "Thank you for using ZAVEX!\nBefore the first use, you must set up your paths in the "
        "\"Locations\" menu.\nSee the ZAVEX documentation for help.",
        {{2, "2 pixels are transparent"},
         {5, "5 pixels are transparent"},
         {21, "21 pixels are transparent"}},
        "Si&ze:",
        "How far from the corners' colour a pixel may be and still be background",
        "\"%1\" is already in the spray folder.\nSave the spray as \"%2\" instead?"}},
      {QStringLiteral("ru_RU"),
       {"&Импорт изображения...",
        "Соз&дать спреи",
        "Отмена",
        "&Файл",
        "&Справка",
        "<Избранное>",
        "Добавить коробочный мод...",
        "&Обзор...",
        "Выберите папку с файлом «pldecal.wad» коробочного мода.\nЕсли нужна помощь, см. "
        "документацию ZAVEX.",
        "Удалить коробочный мод...",
        "О программе ZAVEX",
        "&Да",
        "&Нет",
        "В строке 5 файла настроек\n%1\nзаписано «RetailModCount=3», но строка 6 содержит 1 "
        "коробочный мод.\n\nZavex запускается с вашими папками, но без коробочных модов. "
        "Повреждённый файл сохранён как\n%1.damaged",
        {{2, "строка 6 содержит 2 коробочных мода."},
         {5, "строка 6 содержит 5 коробочных модов."},
         {21, "строка 6 содержит 21 коробочный мод."}},
        "<Укажите папку спреев>",
        "Сохранённые настройки не найдены",
        "Спасибо, что пользуетесь ZAVEX!\nПеред первым использованием укажите пути в меню "
        "«Папки».\nЕсли нужна помощь, см. документацию ZAVEX.",
        {{2, "2 пикселя прозрачны"}, {5, "5 пикселей прозрачны"}, {21, "21 пиксель прозрачен"}},
        "&Размер:",
        "Насколько цвет пикселя может отличаться от цвета углов, чтобы всё ещё считаться фоном",
        "«%1» уже есть в папке спреев.\nСохранить спрей как «%2»?"}},
      {QStringLiteral("pt_BR"),
       {"&Importar imagem...",
        "Criar &sprays",
        "Cancelar",
        "&Arquivo",
        "A&juda",
        "<Favoritos>",
        "Adicionar mod comercial...",
        "&Procurar...",
        "Selecione a pasta do \"pldecal.wad\" do mod comercial.\nConsulte a documentação do "
        "ZAVEX se precisar de ajuda.",
        "Remover mod comercial...",
        "Sobre o ZAVEX",
        "&Sim",
        "&Não",
        "A linha 5 do arquivo de configurações\n%1\ndiz \"RetailModCount=3\", mas a linha 6 "
        "contém 1 mod comercial.\n\nO Zavex inicia com suas pastas e sem os mods comerciais. O "
        "arquivo danificado foi guardado como\n%1.damaged",
        {{2, "a linha 6 contém 2 mods comerciais."},
         {5, "a linha 6 contém 5 mods comerciais."},
         {21, "a linha 6 contém 21 mods comerciais."}},
        "<Defina sua pasta de sprays>",
        "Nenhuma configuração salva encontrada",
        "Obrigado por usar o ZAVEX!\nAntes do primeiro uso, você precisa configurar seus "
        "caminhos no menu \"Pastas\".\nConsulte a documentação do ZAVEX para obter ajuda.",
        {{2, "2 pixels são transparentes"},
         {5, "5 pixels são transparentes"},
         {21, "21 pixels são transparentes"}},
        "Ta&manho:",
        "O quanto a cor de um pixel pode se afastar da cor dos cantos e ainda contar como fundo",
        "\"%1\" já está na pasta de sprays.\nSalvar o spray como \"%2\"?"}},
  };
  return texts;
}

// Texts the models build and the mod list shows, in each language: a rule's tooltip, the info
// line with its marks and its plural, a picture's failure put together from two texts, the
// installed word and its column, a folder's caption, and a message that counts seconds.
struct ModelText {
  const char* what;
  std::function<std::string()> text;
  std::map<QString, std::string> said;
};

const std::vector<ModelText>& ModelTexts() {
  static const std::vector<ModelText> texts = {
      {"a side's tooltip",
       [] { return image::RuleTooltip(image::SprayRule::Height, 64, 272, 8); },
       {{"C", "Height 272 is more than 256, the tallest spray the game loads"},
        {"ru_RU", "Высота 272 больше 256 — самого высокого спрея, который загружает игра"},
        {"pt_BR", "A altura 272 é maior que 256, o spray mais alto que o jogo carrega"}}},
      {"the info line",
       [] { return image::CheckSprayRules(112, 81, 24).infoLine; },
       {{"C", "81* x 112 x 24-bits*"},
        {"ru_RU", "81* x 112 x 24 бита*"},
        {"pt_BR", "81* x 112 x 24 bits*"}}},
      {"a picture's failure",
       [] { return image::DecodePictureBytes(QByteArray(), "a.png").error; },
       {{"C", "Cannot convert \"a.png\": the file is empty."},
        {"ru_RU", "Не удалось преобразовать «a.png»: файл пуст."},
        {"pt_BR", "Não foi possível converter \"a.png\": o arquivo está vazio."}}},
      {"the installed word",
       [] { return mods::InstalledWord(mods::InstalledState::GameOwn); },
       {{"C", "the game's"}, {"ru_RU", "игровой"}, {"pt_BR", "do jogo"}}},
      {"the installed column",
       [] {
         const mods::ModTable table;
         const app::ModTableModel model(table);
         return model.headerData(app::ModTableModel::kInstalled, Qt::Horizontal, Qt::DisplayRole)
             .toString()
             .toStdString();
       },
       {{"C", "Installed"}, {"ru_RU", "Установлен"}, {"pt_BR", "Instalado"}}},
      {"a folder's caption",
       [] {
         app::CommandInputs inputs;
         inputs.sprayFolder = "/s";
         return app::Compute(inputs).changeSprayFolderText;
       },
       {{"C", "Change &Spray Folder:  \"/s\""},
        {"ru_RU", "Сменить папку &спреев:  «/s»"},
        {"pt_BR", "Alterar pasta de &sprays:  \"/s\""}}},
      {"the game's refusal of a file's size",
       [] {
         return image::GameRefusalText({.kind = wad::GameRefusal::Kind::TooLarge,
                                        .number = 24576,
                                        .limit = 20480,
                                        .reader = {}});
       },
       {{"C", "24,576 bytes, the game takes at most 20,480"},
        {"ru_RU", "24\u00a0576 байт, допускается не больше 20\u00a0480"},
        {"pt_BR", "24.576 bytes, o jogo aceita no máximo 20.480"}}},
      {"the game's refusal of a count",
       [] {
         return image::GameRefusalText({.kind = wad::GameRefusal::Kind::SeveralTextures,
                                        .number = 3,
                                        .limit = 0,
                                        .reader = {}});
       },
       {{"C", "3 textures"}, {"ru_RU", "в файле 3 текстуры"}, {"pt_BR", "3 texturas"}}},
      // Brazilian Portuguese counts 0 with the form of 1: a text said of every count but 1
      // must have its plural there too.
      {"a count of none",
       [] {
         return QCoreApplication::translate("MainWindow", "%n pixels are transparent", nullptr, 0)
             .toStdString();
       },
       {{"C", "0 pixels are transparent"},
        {"ru_RU", "0 пикселей прозрачны"},
        {"pt_BR", "0 pixels são transparentes"}}},
      {"a time limit",
       [] {
         spraybuild::BuildFailure failure;
         failure.kind = spraybuild::BuildFailure::Kind::ToolTimedOut;
         failure.limit = std::chrono::seconds(21);
         return spraybuild::DescribeFailure(failure);
       },
       {{"C", "\"qlumpy\" did not finish within 21 seconds and was stopped.\nThe spray was not "
              "created."},
        {"ru_RU", "Программа \"qlumpy\" не завершилась за 21 секунду и была остановлена.\nСпрей "
                  "не создан."},
        {"pt_BR", "\"qlumpy\" não terminou em 21 segundos e foi interrompido.\nO spray não foi "
                  "criado."}}},
  };
  return texts;
}

// The access keys of `texts` that more than one of them has, as "key: text, text"; letters
// that differ only in case are one key.
std::vector<std::string> SharedKeys(const QStringList& texts) {
  std::map<QString, QStringList> owners;
  for (const QString& text : texts) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) owners[key.toString().toLower()] << text;
  }
  std::vector<std::string> shared;
  for (const auto& [key, holders] : owners)
    if (holders.size() > 1)
      shared.push_back((key + ": " + holders.join(QStringLiteral(", "))).toStdString());
  return shared;
}

QStringList ActionTexts(const QWidget& owner) {
  QStringList texts;
  for (const QAction* action : owner.actions())
    if (!action->isSeparator()) texts << action->text();
  return texts;
}

// The captions of a dialog's buttons and of the labels that lead to a field.
QStringList ControlTexts(const QWidget& dialog) {
  QStringList texts;
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    texts << button->text();
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (label->buddy() != nullptr) texts << label->text();
  return texts;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

} // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

  TempFolder program;
  ScriptedPrompts prompts;
  const Expected* expected = nullptr;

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
    const QString language = QLocale::system().name();
    const auto found = ExpectedTexts().find(language);
    QVERIFY2(found != ExpectedTexts().end(), qPrintable("no texts for " + language));
    expected = &found->second;
  }

  // Qt cannot name that folder, so it could not remove it either.
  void cleanupTestCase() {
    std::filesystem::remove_all(std::filesystem::path(program.Path()) / "Z\xe4vex 1.0");
  }

  // The window started from a damaged settings file: its menus, its buttons, the favourites
  // entry and what it says about the damage.
  void theWindowSpeaksTheSystemsLanguage() {
    IniText ini;
    ini.sprayFolder = program.MakeFolder("sprays");
    ini.retailMods = {{"Retail", program.MakeFolder("retail") + "/pldecal.wad"}};
    ini.count = "3";
    const std::string path = program.WriteFile("program/Zavex.ini", ini.Text());

    TestWindow window(prompts, MainWindowOptions{.programFolder = program / "program/"});
    window.StartUp();
    QCOMPARE(window.Action("importPicture")->text(), expected->importPicture);
    QCOMPARE(window.Button("createSprays")->text(), expected->createSprays);
    const QList<QAction*> menus = window.findChild<QMenuBar*>()->actions();
    QVERIFY(menus.size() == 4);
    QCOMPARE(menus.front()->text(), expected->fileMenu);
    QCOMPARE(menus.back()->text(), expected->helpMenu);
    QCOMPARE(window.SubfolderEntries(), std::vector<std::string>{expected->favorites});

    const std::string damaged = Replaced(expected->damaged, "%1", path);
    bool told = false;
    for (const ScriptedPrompts::Shown& shown : prompts.messages)
      told = told || shown.text == damaged;
    QVERIFY2(told, damaged.c_str());

    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), expected->cancel);
  }

  void theDialogsSpeakIt() {
    AddRetailModDialog add(prompts);
    QCOMPARE(add.windowTitle(), expected->addTitle);
    QCOMPARE(add.findChild<QPushButton*>(QStringLiteral("browse"))->text(), expected->browse);
    add.OnBrowse();
    QCOMPARE(prompts.folderTitles.back(), expected->pickTitle);

    RemoveRetailModDialog remove;
    QCOMPARE(remove.windowTitle(), expected->removeTitle);
    AboutDialog about(nullptr);
    QCOMPARE(about.windowTitle(), expected->aboutTitle);
  }

  // A first run: the notice and the folder line; then sprays whose count of see-through pixels
  // takes each plural form.
  void theWindowsOwnTextsSpeakIt() {
    ScriptedPrompts fresh;
    const std::string home = program.MakeFolder("home");
    TestWindow first(fresh,
                     MainWindowOptions{.programFolder = program / "fresh/", .homeFolder = home});
    first.StartUp();
    QCOMPARE(first.FolderLine()->text(), expected->noSprayFolder);
    QVERIFY(!fresh.messages.empty());
    QCOMPARE(fresh.messages.front().caption, expected->firstRunCaption);
    QCOMPARE(fresh.messages.front().text, expected->firstRun);

    // A colour spray: palette entry 255 pure blue, the first pixels of that index.
    const std::string sprays = program.MakeFolder("see-through");
    for (const auto& [count, said] : expected->transparent) {
      BmpSpec spec = Bmp(16, 16, 8);
      spec.palette = DefaultPalette(8);
      spec.palette[255] = {0, 0, 255};
      for (int i = 0; i < 16 * 16; ++i)
        spec.pixels.push_back(i < count ? 255u : static_cast<std::uint32_t>(i % 200));
      WriteBmp(sprays + "/" + std::to_string(count) + ".bmp", spec);
    }
    IniText ini;
    ini.sprayFolder = sprays;
    program.WriteFile("counts/Zavex.ini", ini.Text());
    TestWindow window(prompts,
                      MainWindowOptions{.programFolder = program / "counts/", .homeFolder = home});
    window.StartUp();
    for (const auto& [count, said] : expected->transparent) {
      QVERIFY(window.SelectSpray(std::to_string(count) + ".bmp"));
      const QString tip = window.InfoLine()->toolTip();
      QVERIFY2(tip.split('\n').contains(said), qPrintable(tip));
    }
  }

  // The dialog's labels and tooltips, and a question whose two names keep their places.
  void importPictureSpeaksIt() {
    const std::string folder = program.MakeFolder("import") + "/";
    program.WriteFile("import/taken.bmp", "the player's own file");
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ScriptedPrompts asked;
    asked.answers.push_back(widgets::MsgAnswer::No);
    ImportPictureDialog dialog(asked, picture, "taken.png", folder);
    const auto* size = dialog.findChild<QComboBox*>(QStringLiteral("size"));
    QString sizeLabel;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      if (label->buddy() == size) sizeLabel = label->text();
    QCOMPARE(sizeLabel, expected->sizeLabel);
    QCOMPARE(dialog.findChild<QSlider*>(QStringLiteral("tolerance"))->toolTip(),
             expected->toleranceTip);
    dialog.findChild<QPushButton*>(QStringLiteral("save"))->click();
    QCOMPARE(asked.messages.size(), std::size_t{1});
    QCOMPARE(asked.messages[0].text,
             Replaced(Replaced(expected->nameTaken, "%1", "taken.bmp"), "%2", "taken (2).bmp"));
  }

  // Each count takes the plural form its language gives it.
  void theSettingsCountInTheLanguagesForms() {
    for (const auto& [records, said] : expected->records) {
      const settings::Damage damage{.kind = settings::Damage::Kind::CountDisagrees,
                                    .countLine = 5,
                                    .countText = "RetailModCount=3",
                                    .records = records,
                                    .recordsLine = 6,
                                    .copy = "/p/Zavex.ini.damaged"};
      const std::string text = settings::DescribeDamage(damage, "/p/Zavex.ini");
      QVERIFY2(text.find(said) != std::string::npos, text.c_str());
    }
  }

  void theModelsSpeakIt() {
    const QString language = QLocale::system().name();
    for (const ModelText& row : ModelTexts()) {
      const auto said = row.said.find(language);
      QVERIFY2(said != row.said.end(), row.what);
      const std::string text = row.text();
      QVERIFY2(text == said->second, (std::string(row.what) + ": " + text).c_str());
    }
  }

  // No two entries of the menu bar, of one menu or of one dialog share an access key.
  void everyAccessKeyLeadsToOnePlace() {
    TestWindow window(prompts, MainWindowOptions{.programFolder = program / "empty/"});
    window.StartUp();
    const auto* bar = window.findChild<QMenuBar*>();
    // The menu titles and the window's buttons and fields answer Alt in the same window.
    QCOMPARE(SharedKeys(ActionTexts(*bar) + ControlTexts(window)), std::vector<std::string>{});
    for (const QAction* title : bar->actions())
      QCOMPARE(SharedKeys(ActionTexts(*title->menu())), std::vector<std::string>{});
    AddRetailModDialog add(prompts);
    QCOMPARE(SharedKeys(ControlTexts(add)), std::vector<std::string>{});
    RemoveRetailModDialog remove;
    QCOMPARE(SharedKeys(ControlTexts(remove)), std::vector<std::string>{});
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ImportPictureDialog import(prompts, picture, "picture.png", program.MakeFolder("keys") + "/");
    QCOMPARE(SharedKeys(ControlTexts(import)), std::vector<std::string>{});
  }

  // The desktop's message boxes take their Yes and No from Qt's own translation.
  void theMessageBoxesButtonsAreQtsOwn() {
    QString yes;
    QString no;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      yes = box->button(QMessageBox::Yes)->text();
      no = box->button(QMessageBox::No)->text();
      box->button(QMessageBox::No)->click();
    });
    widgets::QtPrompts desktop;
    const widgets::MsgAnswer answer =
        desktop.MessageBox(nullptr, {.text = "Replace it?",
                                     .caption = "Question",
                                     .icon = widgets::MsgIcon::Question,
                                     .buttons = widgets::MsgButtons::YesNo,
                                     .defaultAnswer = widgets::MsgAnswer::Yes});
    QVERIFY(answer == widgets::MsgAnswer::No);
    QCOMPARE(yes, expected->yes);
    QCOMPARE(no, expected->no);
  }
};

QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
