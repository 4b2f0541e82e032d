// The main window's mod table: the mod list, each mod's destination, the action buttons.
#include "app/ZavexDlg.h"

void CZavexDlg::BuildModList() {
}

std::string CZavexDlg::GetModDestination(std::string name) const {
  (void)name;
  return {};
}

void CZavexDlg::UpdateActionButtons() {
}

void CZavexDlg::OnSelchangeModList() {
}
