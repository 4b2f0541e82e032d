// The main window's construction, start-up, modal run and shutdown.
#include "app/ZavexDlg.h"

#include "app/HelpWindow.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "res/Artwork.h"
#include "res/Resource.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using platform::MessageRequest;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

CZavexDlg::CZavexDlg(platform::IPrompts& prompts, std::optional<std::string> programFolder)
    : QDialog(nullptr), m_hIcon(res::ProgramIcon()), m_prompts(prompts),
      m_strProgramFolderOverride(std::move(programFolder)) {}

CZavexDlg::~CZavexDlg() {
  OnDestroy();
  // The settings are written at every ordinary end of a run, and only here.
  SaveSettings();
  m_pMods.reset();
  m_pRetailMods.reset();
}

int CZavexDlg::DoModal() {
  OnInitDialog();
  // Start-up may already have ended the run (out of memory while loading the settings).
  if (m_bEnded) return m_nEndResult;
  show();
  m_bRunning = true;
  const int result = exec();
  m_bRunning = false;
  return result;
}

bool CZavexDlg::OnInitDialog() {
  // 1. The dialog's own initialisation: from here on the controls of the window exist.
  CreateControls();
  CreateMenu();
  ConnectCommands();

  // 2. The About entry of the system menu: Qt gives the program no system menu to extend, so
  //    the Help menu's About entry is the only way to the About box.

  // 3. The window's big and small icon.
  setWindowIcon(m_hIcon);

  // 4. The control references.
  m_cboSubfolder = qobject_cast<QComboBox*>(GetDlgItem(res::IDC_SUBFOLDER));
  m_btnApplyToSelected = qobject_cast<QPushButton*>(GetDlgItem(res::IDC_APPLY_TO_SELECTED));
  m_btnClearSelected = qobject_cast<QPushButton*>(GetDlgItem(res::IDC_CLEAR_SELECTED));
  m_btnCreateSprays = qobject_cast<QPushButton*>(GetDlgItem(res::IDC_CREATE_SPRAYS));
  m_btnOpen = qobject_cast<QPushButton*>(GetDlgItem(res::IDC_OPEN));
  m_stcFolderLine = qobject_cast<QLabel*>(GetDlgItem(res::IDC_FOLDER_LINE));
  m_stcInfoLine = qobject_cast<QLabel*>(GetDlgItem(res::IDC_INFO_LINE));
  m_lstMods = qobject_cast<QListWidget*>(GetDlgItem(res::IDC_MOD_LIST));
  m_lstSprays = qobject_cast<QListWidget*>(GetDlgItem(res::IDC_SPRAY_LIST));
  m_stcHeightIcon = qobject_cast<QLabel*>(GetDlgItem(res::IDC_HEIGHT_ICON));
  m_stcWidthIcon = qobject_cast<QLabel*>(GetDlgItem(res::IDC_WIDTH_ICON));
  m_stcAreaIcon = qobject_cast<QLabel*>(GetDlgItem(res::IDC_AREA_ICON));
  m_stcBitsIcon = qobject_cast<QLabel*>(GetDlgItem(res::IDC_BITS_ICON));
  m_ctlProgress = qobject_cast<QProgressBar*>(GetDlgItem(res::IDC_PROGRESS));

  // 5. The program folder.
  m_strProgramFolder =
      m_strProgramFolderOverride ? *m_strProgramFolderOverride : platform::GetProgramFolder();

  // 6. Temporary files that an interrupted compile left behind.
  DeleteLeftoverTempFiles();

  // 7. The stored settings, with the first-run notice when there are none.
  m_pRetailMods.reset();
  if (!LoadSettings()) {
    Message({.text = "Thank you for using ZAVEX!\nBefore the first use, you must setup your paths "
                     "in the \"Locations\" menu.\nSee the ZAVEX documentation for help.",
             .caption = "No Stored Settings Detected",
             .icon = MsgIcon::Information});
  }

  // 8. Open needs a spray folder.
  m_btnOpen->setEnabled(!m_strSprayFolder.empty());

  // 9. The open-folder picture on the Open button.
  m_btnOpen->setIcon(QIcon(res::OpenFolderPicture()));

  // 10. The folder line.
  ShowSprayFolder();

  // 11. The preview, over the placeholder's rectangle.
  const QWidget* placeholder = GetDlgItem(res::IDC_PREVIEW);
  m_preview.Create(m_pClient, placeholder->geometry());

  // 12.
  m_bSprayValid = false;

  // 13. "<Favorites>" first.
  m_cboSubfolder->setCurrentIndex(0);

  // 14. The collection.
  FillSubfolderBox();
  FillSprayList();

  // 15. The mods.
  m_pMods.reset();
  BuildModList();

  // 16.
  return true;
}

void CZavexDlg::EndDialog(int nResult) {
  m_bEnded = true;
  m_nEndResult = nResult;
  if (m_bRunning) QDialog::done(nResult);
}

void CZavexDlg::done(int nResult) {
  // Every way out of the window (Esc, the close box, Exit) ends the modal run the same way.
  m_bEnded = true;
  m_nEndResult = nResult;
  QDialog::done(nResult);
}

void CZavexDlg::closeEvent(QCloseEvent* event) {
  done(QDialog::Rejected);
  event->accept();
}

void CZavexDlg::keyPressEvent(QKeyEvent* event) {
  // Enter presses the push button that has the focus, as in any dialog. Elsewhere it does
  // nothing: a player pressing Enter in a list should not lose the window. The buttons are
  // not auto-default, or Qt would make one of them answer Enter from every control.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
      button->click();
    }
    event->accept();
    return;
  }
  // Esc ends the run like the close box (QDialog's own handling).
  QDialog::keyPressEvent(event);
}

MsgAnswer CZavexDlg::Message(const MessageRequest& request) {
  return m_prompts.MessageBox(this, request);
}

void CZavexDlg::ShowOutOfMemory() {
  Message({.text = "Out of memory.\nApplication must terminate.",
           .caption = "Cannot Allocate Memory",
           .icon = MsgIcon::Stop});
  EndDialog(0);
}
