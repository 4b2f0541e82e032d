// The application object: opens the main window and waits for it to close.
#include "app/ZavexApp.h"

#include "app/ZavexDlg.h"
#include "platform/Prompts.h"

CZavexApp theApp;

bool CZavexApp::InitInstance() {
  // Qt has no separate three-dimensional control look to switch on.
  {
    CZavexDlg dlg(platform::DesktopPrompts());
    dlg.DoModal();
    // Leaving the scope destroys the window object, whose destructor writes the settings.
  }
  return false;
}
