// The application object: opens the main window and waits for it to close.
#include "app/ZavexApp.h"

#include "app/MainWindow.h"
#include "widgets/Prompts.h"

CZavexApp theApp;

bool CZavexApp::InitInstance() {
  {
    MainWindow window(widgets::DesktopPrompts());
    window.DoModal();
    // Leaving the scope destroys the window object, whose destructor writes the settings.
  }
  return false;
}
