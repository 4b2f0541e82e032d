// The main window's spray collection: the folder line, the subfolder box and the spray list.
#include "app/ZavexDlg.h"

void CZavexDlg::ShowSprayFolder() {
}

void CZavexDlg::FillSubfolderBox() {
}

void CZavexDlg::FillSprayList() {
}

void CZavexDlg::OnSelchangeSubfolder() {
}

void CZavexDlg::OnRefresh() {
}

void CZavexDlg::OnOpen() {
}

void CZavexDlg::OnChangeSprayFolder() {
}
