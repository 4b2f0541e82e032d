// Compiling a bitmap into a WAD file with qlumpy from a generated script.
#include "app/ZavexDlg.h"

bool CZavexDlg::WriteQlumpyScript(std::string bitmapPath, std::string& scriptPath, std::string& wadPath) {
  (void)bitmapPath;
  (void)scriptPath;
  (void)wadPath;
  return false;
}

bool CZavexDlg::CompileBitmap(std::string bitmapPath, std::string destinationPath) {
  (void)bitmapPath;
  (void)destinationPath;
  return false;
}
