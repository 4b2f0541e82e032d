// The Suggest Size command and the File menu's command states.
#include "app/ZavexDlg.h"

#include "image/SuggestedSize.h"
#include "platform/Prompts.h"

void CZavexDlg::OnSuggestSize() {
  // The command is only offered for a bitmap that was loaded and broke a size rule, so the
  // facts read here are that bitmap's.
  const image::SuggestedSize size = image::SuggestSize(m_nSprayWidth, m_nSprayHeight);
  Message({.text = image::SuggestSizeMessage(size.height, size.width, m_nSprayBits),
           .caption = "Suggested Size",
           .icon = platform::MsgIcon::Information});
}

void CZavexDlg::OnUpdateCompileToWad(CCmdUI& cmdUI) {
  cmdUI.Enable(m_bSprayValid);
}

void CZavexDlg::OnUpdateSuggestSize(CCmdUI& cmdUI) {
  // Only a bitmap that breaks a size rule has a size to suggest.
  cmdUI.Enable(!m_bSprayValid && !m_bSizeValid);
}
