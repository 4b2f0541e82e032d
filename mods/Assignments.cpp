// Assigning sprays to mods, and the Half-Life folder commands.
#include "app/ZavexDlg.h"

void CZavexDlg::OnApplyToSelected() {
}

void CZavexDlg::OnClearSelected() {
}

void CZavexDlg::OnChangeHalfLifeFolder() {
}

void CZavexDlg::OnHalfLifeNotInstalled() {
}

void CZavexDlg::OnUpdateHalfLifeNotInstalled(CCmdUI& cmdUI) {
  cmdUI.Enable(!m_strHalfLifeFolder.empty());
}
