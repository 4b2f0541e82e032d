// The spray checks of the selected spray.
#include "app/ZavexDlg.h"

#include "build/QlumpyScript.h"
#include "image/SprayRules.h"
#include "platform/ListedNames.h"

#include <QLabel>
#include <QListWidget>

void CZavexDlg::OnSelchangeSprayList() {
  // Refills do not come here (they are the program's own doing), but Ctrl+click can take the
  // selection off the line the player chose: then no spray is chosen any more, and neither
  // Apply to Selected nor the File menu may act on the one before.
  const QList<QListWidgetItem*> selected = m_lstSprays->selectedItems();
  if (selected.isEmpty()) {
    m_bSprayValid = false;
    m_preview.Clear();
    m_stcInfoLine->setText(QString());
    ForgetExaminedBitmap();
    UpdateActionButtons();
    return;
  }

  m_strSprayFile = platform::KeptName(*selected.front());
  m_strSprayPath = ListedFolder() + m_strSprayFile;

  if (build::IsWadSprayName(m_strSprayFile)) {
    // A WAD is ready for the game as it is; it is not opened until it is copied.
    m_preview.ShowText("WAD");
    m_bSprayValid = true;
    m_stcInfoLine->setText(QString());
    ForgetExaminedBitmap();
  } else {
    m_preview.Clear();
    if (m_preview.LoadFile(m_strSprayPath)) {
      m_bSprayValid = CheckSprayBitmap();
    } else {
      // The preview itself says why ("File not found." or "Error loading file.").
      m_stcInfoLine->setText(QStringLiteral("Bad Image Format"));
      m_bSprayValid = false;
      ForgetExaminedBitmap();
    }
  }
  UpdateActionButtons();
}

void CZavexDlg::ForgetExaminedBitmap() {
  // Red icons beside a WAD spray or an unreadable file would blame it for the rules the bitmap
  // before it broke, and Suggest Size would answer for a picture no longer shown.
  HideStatusIcons();
  m_bSizeValid = true;
  m_nSprayHeight = 0;
  m_nSprayWidth = 0;
  m_nSprayBits = 0;
}

bool CZavexDlg::CheckSprayBitmap() {
  HideStatusIcons();
  m_nSprayHeight = m_preview.GetImageHeight();
  m_nSprayWidth = m_preview.GetImageWidth();
  m_nSprayBits = m_preview.GetBitsPerPixel();

  const image::SprayCheck check =
      image::CheckSprayRules(m_nSprayWidth, m_nSprayHeight, m_nSprayBits);
  // Suggest Size reads this; the bit depth has no say in it.
  m_bSizeValid = check.sizeValid;
  for (const int nID : check.IconsToShow()) {
    QWidget* icon = GetDlgItem(nID);
    icon->setVisible(true);
    icon->setEnabled(true);
  }
  m_stcInfoLine->setText(QString::fromStdString(check.infoLine));
  return check.sprayValid;
}
