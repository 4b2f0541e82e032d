// The player's language: Zavex's own translations and Qt's, chosen by the system locale.
#include "app/Translations.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <cstdint>
#include <string>
#include <utility>

namespace app {

namespace {

// A .qm file of a few hundred texts is tens of kilobytes; Qt's own is under a megabyte.
constexpr std::uintmax_t kMaxTranslationBytes = 16u * 1024 * 1024;

// A translation read from memory: QTranslator keeps pointing into the bytes it was given, so
// they live as long as it does.
class HeldTranslator : public QTranslator {
public:
  using QTranslator::QTranslator;

  bool LoadBytes(std::string bytes) {
    m_bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return load(reinterpret_cast<const uchar*>(m_bytes.constData()),
                static_cast<int>(m_bytes.size()));
  }

private:
  QByteArray m_bytes;
};

// The suffixes to try for the system locale, best first, as QTranslator tries them: each UI
// language whole, then without its last parts (pt_BR, then pt).
QStringList LanguageSuffixes() {
  QStringList suffixes;
  for (QString language : QLocale::system().uiLanguages()) {
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    for (;;) {
      if (!suffixes.contains(language)) suffixes.push_back(language);
      const qsizetype cut = language.lastIndexOf(QLatin1Char('_'));
      if (cut <= 0) break;
      language.truncate(cut);
    }
  }
  return suffixes;
}

// Loads `name`_<language>.qm for the system locale from the program's folder, else from Qt's
// own folder; the translator is owned by the application, which removes it when it is
// destroyed.
bool Install(QCoreApplication& application, const QString& name, const std::string& folder,
             const QString& qtFolder) {
  auto* translator = new HeldTranslator(&application);
  if (!folder.empty()) {
    for (const QString& suffix : LanguageSuffixes()) {
      const std::string file =
          platform::JoinPath(folder, (name + QLatin1Char('_') + suffix + ".qm").toStdString());
      platform::ReadResult read = platform::ReadRegularFile(file, kMaxTranslationBytes);
      if (!read.error && translator->LoadBytes(std::move(read.bytes))) {
        QCoreApplication::installTranslator(translator);
        return true;
      }
    }
  }
  // QTranslator::load tries each of the locale's UI languages in turn (pt_BR, then pt).
  if (!qtFolder.isEmpty() &&
      translator->load(QLocale::system(), name, QStringLiteral("_"), qtFolder)) {
    QCoreApplication::installTranslator(translator);
    return true;
  }
  delete translator;
  return false;
}

} // namespace

void InstallTranslations(QCoreApplication& application, const std::string& folder) {
  Install(application, QStringLiteral("qtbase"), folder,
          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  Install(application, QStringLiteral("zavex"), folder, QString());
}

std::string TranslationsFolder() {
  return platform::GetProgramFolder() + "translations";
}

} // namespace app
