// Reading a folder on the Win32 API.
#include "platform/FolderListing.h"

#include "platform/FolderPattern.h"
#include "platform/windows/WinText.h"

namespace platform {

using namespace windows;

void VisitFolder(const std::string& pattern,
                 const std::function<void(const FolderEntryView&)>& visit) {
  const FolderPattern split = SplitFolderPattern(pattern);
  std::wstring folder = HostPath(split.folder);
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  // Every name is read and matched here: the host's own matching also looks at the short 8.3
  // names, so that "*.bmp" would find "spray.bmpx".
  WIN32_FIND_DATAW data{};
  const HANDLE find = ::FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view wide(data.cFileName);
    if (wide == L"." || wide == L"..") continue;
    const std::string name = Narrow(wide);
    if (!MatchesPattern(name, split.namePattern)) continue;
    DWORD attributes = data.dwFileAttributes;
    // A link or junction counts as what it points to, and a link to nothing as neither kind.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        FollowedAttributes(folder + std::wstring(wide), attributes) != 0) {
      visit({name, false, false});
      continue;
    }
    const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isRegular = !isFolder && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
    visit({name, isFolder, isRegular});
  } while (::FindNextFileW(find, &data));
  ::FindClose(find);
}

} // namespace platform
