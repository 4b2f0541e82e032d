// The main window's About and help commands.
#include "app/AboutDlg.h"
#include "app/HelpWindow.h"
#include "app/ZavexDlg.h"

#include "platform/Prompts.h"
#include "res/Resource.h"

namespace {

// The help file in the program folder: HTML, which the program's own help window shows.
constexpr const char* kHelpFileName = "Zavex.html";

} // namespace

void CZavexDlg::OnSysCommand(unsigned int nID) {
  // Only reached where the window system gives the program a system menu to extend.
  if ((nID & 0xFFF0u) == static_cast<unsigned int>(res::IDM_ABOUTBOX)) OnAbout();
}

void CZavexDlg::OnAbout() {
  CAboutDlg about(this);
  m_prompts.RunModal(about);
}

void CZavexDlg::OnHelpContents() {
  if (!m_pHelpWindow) m_pHelpWindow = std::make_unique<CHelpWindow>(this);
  m_pHelpWindow->ShowContents(m_strProgramFolder + kHelpFileName);
}

void CZavexDlg::OnDestroy() {
  // The help is no longer needed once the main window goes.
  m_pHelpWindow.reset();
}
