// The Suggest Size command and the File menu's command states.
#include "app/ZavexDlg.h"

void CZavexDlg::OnSuggestSize() {
}

void CZavexDlg::OnUpdateCompileToWad(CCmdUI& cmdUI) {
  cmdUI.Enable(m_bSprayValid);
}

void CZavexDlg::OnUpdateSuggestSize(CCmdUI& cmdUI) {
  // Only a bitmap that breaks a size rule has a size to suggest.
  cmdUI.Enable(!m_bSprayValid && !m_bSizeValid);
}
