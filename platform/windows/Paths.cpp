// Path tests on the Win32 API: the program's folder, existence, sameness, taken names.
#include "platform/Paths.h"

#include "platform/FreeFileName.h"
#include "platform/windows/WinText.h"

namespace platform {

using namespace windows;

std::string GetProgramFolder() {
  // GetModuleFileNameW truncates silently, so grow the buffer until the whole path fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  // A program started through a long path has the \\?\ form; the rest of the program joins
  // names to the plain one, which HostPath turns back into the long form where it is used.
  if (buffer.starts_with(LR"(\\?\UNC\)"))
    buffer = LR"(\\)" + buffer.substr(8);
  else if (buffer.starts_with(LR"(\\?\)"))
    buffer = buffer.substr(4);
  return GetFolderOfPath(Narrow(buffer));
}

bool PathExists(const std::string& path, bool bFolder) {
  if (path.empty()) return false;
  DWORD attributes = 0;
  if (FollowedAttributes(HostPath(path), attributes) != 0) return false;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? bFolder : !bFolder;
}

bool SameFile(const std::string& a, const std::string& b) {
  const std::optional<FileId> first = IdentifyFile(a);
  if (!first) return false;
  const std::optional<FileId> second = IdentifyFile(b);
  return second && *first == *second;
}

std::optional<FileId> IdentifyFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const UniqueHandle handle = OpenToAsk(HostPath(path));
  if (!handle.Valid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle.Get(), &info)) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber,
                (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

bool NameTaken(const std::string& path) {
  // The entry itself, not what a link points to, so that a dangling link counts as taken. A
  // name the host will not say anything about (held by the system, say) counts as taken too.
  DWORD attributes = 0;
  const int error = OwnAttributes(HostPath(path), attributes);
  return error == 0 || (error != ENOENT && error != ENOTDIR);
}

} // namespace platform
