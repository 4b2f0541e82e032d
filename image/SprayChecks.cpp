// The spray checks of the selected spray.
#include "app/ZavexDlg.h"

void CZavexDlg::OnSelchangeSprayList() {
}

bool CZavexDlg::CheckSprayBitmap() {
  return false;
}
