// Entry point: the Qt application and the one run of the main window.
#include "app/Translations.h"
#include "app/ZavexApp.h"
#include "platform/Process.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  platform::IgnoreBrokenPipes();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zavex"));
  QApplication::setApplicationVersion(QStringLiteral(ZAVEX_VERSION));
  app::InstallTranslations(application, app::TranslationsFolder());
  theApp.InitInstance();
  return 0;
}
