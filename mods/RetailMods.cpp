// The Add and Remove Retail Mod commands.
#include "app/ZavexDlg.h"

void CZavexDlg::OnAddRetailMod() {
}

void CZavexDlg::OnRemoveRetailMod() {
}

void CZavexDlg::OnUpdateRemoveRetailMod(CCmdUI& cmdUI) {
  cmdUI.Enable(m_nRetailModCount != 0);
}
