// The player's language: Zavex's own translations and Qt's, chosen by the system locale.
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

namespace {

// Loads `name`_<language>.qm for the system locale from the first folder that has it; the
// translator is owned by the application, which removes it when it is destroyed.
bool Install(QCoreApplication& application, const QString& name, const QStringList& folders) {
  auto* translator = new QTranslator(&application);
  for (const QString& folder : folders) {
    // QTranslator::load tries each of the locale's UI languages in turn (pt_BR, then pt).
    if (translator->load(QLocale::system(), name, QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      return true;
    }
  }
  delete translator;
  return false;
}

} // namespace

void InstallTranslations(QCoreApplication& application, const QString& folder) {
  Install(application, QStringLiteral("qtbase"),
          {folder, QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
  Install(application, QStringLiteral("zavex"), {folder});
}

QString TranslationsFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

} // namespace app
