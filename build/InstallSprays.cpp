// Create Sprays, Compile To Wad and the start-up clean-up of temporary files.
#include "app/ZavexDlg.h"

void CZavexDlg::OnCreateSprays() {
}

void CZavexDlg::OnCompileToWad() {
}

std::string CZavexDlg::NumberToText(std::uint32_t number) {
  (void)number;
  return {};
}

void CZavexDlg::DeleteLeftoverTempFiles() {
}
