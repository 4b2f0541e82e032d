// Entry point: the Qt application and the one run of the main window.
#include "app/ZavexApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zavex"));
  QApplication::setApplicationVersion(QStringLiteral(ZAVEX_VERSION));
  theApp.InitInstance();
  return 0;
}
