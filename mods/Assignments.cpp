// Assigning sprays to mods, and the Half-Life folder commands.
#include "app/ZavexDlg.h"

#include "platform/ListSelection.h"
#include "platform/Prompts.h"

#include <QListWidget>
#include <QString>

#include <vector>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Whether two paths name the same file on a file system that ignores letter case. Nothing
// else is normalised: the test only has to catch a mod's own pldecal.wad picked as its spray.
bool SamePathNoCase(const std::string& a, const std::string& b) {
  return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                          Qt::CaseInsensitive) == 0;
}

} // namespace

void CZavexDlg::OnApplyToSelected() {
  const std::optional<std::vector<int>> rows = SelectedModRows();
  if (!rows) return;

  bool bSkipped = false;
  for (int row : *rows) {
    if (!m_pMods || row >= m_nModCount) continue;
    ModEntry& entry = m_pMods[row];
    // Installing a mod's own pldecal.wad over itself would truncate it before it is read.
    if (SamePathNoCase(m_strSprayPath, entry.m_strDestination)) {
      bSkipped = true;
      continue;
    }
    entry.m_strSpray = m_strSprayPath;
    ReplaceModLine(row, entry.m_strModName + " -- " + m_strSprayFile);
  }
  UpdateActionButtons();

  // One warning for the whole press, however many mods were skipped.
  if (bSkipped) {
    Message({.text = "One or more mods have not been set because the source and destination "
                     "would be the same file.Check your Locations settings to find the conflict.",
             .caption = "Source And Destination Are The Same",
             .icon = MsgIcon::Exclamation});
  }
}

void CZavexDlg::OnClearSelected() {
  const std::optional<std::vector<int>> rows = SelectedModRows();
  if (!rows) return;

  for (int row : *rows) {
    if (!m_pMods || row >= m_nModCount) continue;
    ModEntry& entry = m_pMods[row];
    entry.m_strSpray.clear();
    ReplaceModLine(row, entry.m_strModName);
  }
  UpdateActionButtons();
}

void CZavexDlg::OnChangeHalfLifeFolder() {
  const std::optional<std::string> picked = m_prompts.PickFolder(
      "Select your Half-Life folder.\nSee the ZAVEX documentation if you need help.");
  // Cancelled, or an item with no file-system path: nothing changes.
  if (!picked || picked->empty()) return;

  // The folder is taken as given, and picking the same one again rescans it: that is how a
  // player picks up a mod installed since the last scan.
  m_strHalfLifeFolder = *picked;
  BuildModList();
}

void CZavexDlg::OnHalfLifeNotInstalled() {
  const MsgAnswer answer =
      Message({.text = "This command will unset the Half-Life folder.\nThis feature is for retail "
                       "mod users who have accidentally set the Half-Life folder.\nContinue?",
               .caption = "Half-Life Is Not Installed",
               .icon = MsgIcon::Exclamation,
               .buttons = MsgButtons::YesNo,
               .defaultAnswer = MsgAnswer::No});
  if (answer != MsgAnswer::Yes) return;

  m_strHalfLifeFolder.clear();
  BuildModList();
}

void CZavexDlg::OnUpdateHalfLifeNotInstalled(CCmdUI& cmdUI) {
  cmdUI.Enable(!m_strHalfLifeFolder.empty());
}
