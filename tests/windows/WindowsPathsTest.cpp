// The form in which paths reach the wide API. Wine does not hold paths to MAX_PATH, so the
// long-path cases of the other tests would pass under it without the \\?\ form; here that form
// itself is checked, as Windows needs it: absolute, with backslashes, with "." and ".."
// resolved, since the host takes a prefixed path literally.
#include "platform/windows/WinText.h"

#include "tests/windows/WinScratch.h"

namespace platform::windows {
namespace {

std::wstring CurrentFolder() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD n = ::GetCurrentDirectoryW(MAX_PATH + 1, buffer);
  std::wstring folder(buffer, n);
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

TEST(WindowsPathsTest, PathsReachTheHostAbsoluteCleanAndInTheirLongForm) {
  const std::string deep = "C:\\Steam\\" + std::string(300, 'x') + "\\pldecal.wad";
  struct Case {
    std::string path;
    std::wstring host;
  };
  const Case cases[] = {
      {"C:\\Games\\Half-Life\\valve\\pldecal.wad", LR"(\\?\C:\Games\Half-Life\valve\pldecal.wad)"},
      {"C:/Program Files (x86)/Steam", LR"(\\?\C:\Program Files (x86)\Steam)"},
      {"C:\\Games\\.\\Half-Life\\cstrike\\..\\valve", LR"(\\?\C:\Games\Half-Life\valve)"},
      {"\\\\server\\share\\sprays\\a.bmp", LR"(\\?\UNC\server\share\sprays\a.bmp)"},
      {"\\\\?\\C:\\already\\long", LR"(\\?\C:\already\long)"},
      {"C:\\Jürgen\\日本.wad", L"\\\\?\\C:\\J\u00FCrgen\\\u65E5\u672C.wad"},
      {"relative\\spray.bmp", L"\\\\?\\" + CurrentFolder() + L"\\relative\\spray.bmp"},
      {deep, L"\\\\?\\C:\\Steam\\" + std::wstring(300, L'x') + L"\\pldecal.wad"},
      {"NUL", LR"(\\.\NUL)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HostPath(c.path), c.host) << c.path;
  EXPECT_EQ(Narrow(Widen("Ærø ünd 日本語")), "Ærø ünd 日本語");
}

} // namespace
} // namespace platform::windows
