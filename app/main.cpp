// Entry point: the Qt application and the one run of the main window.
#include "app/MainWindow.h"
#include "app/Translations.h"
#include "platform/Process.h"
#include "widgets/Prompts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  platform::IgnoreBrokenPipes();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zavex"));
  QApplication::setApplicationVersion(QStringLiteral(ZAVEX_VERSION));
  app::InstallTranslations(application, app::TranslationsFolder());
  {
    MainWindow window(widgets::DesktopPrompts());
    window.exec();
    // Leaving the scope destroys the window, whose destructor writes the settings while the
    // application still stands.
  }
  return 0;
}
