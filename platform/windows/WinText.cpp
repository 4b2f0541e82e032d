// Text, paths, error numbers and attributes for the Windows host layer.
#include "platform/windows/WinText.h"

#include <cerrno>

namespace platform::windows {

// Turns UTF-8 paths into the form the wide Windows calls take, and their failures into errno
// values. HostPath widens its argument before making it absolute and prefixing it, while the
// attribute calls expect a path that is wide already. They report through LastErrno, which reads
// the thread's last error, so it has to run before another Windows call can replace that value.
std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The first call only measures. With an explicit length no terminating zero is counted, so n is
  // exactly the size of the result: the two bytes of "é" give n = 1.
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

// Measures, then converts, as Widen does. An unpaired surrogate, which a Windows file name may
// hold, comes out as U+FFFD, so such a name does not convert back to the same file.
std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::wstring HostPath(const std::string& utf8) {
  std::wstring path = Widen(utf8);
  if (path.empty()) return path;
  if (path.starts_with(LR"(\\?\)") || path.starts_with(LR"(\\.\)")) return path;
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  // GetFullPathNameW works on the text alone, at any length; the prefixed form that follows
  // is taken literally by the host, so it must already be absolute and clean.
  DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  // If the path cannot be resolved, it goes back without the prefix but with its slashes already
  // turned.
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  // The measuring call counts the terminating zero and a successful filling call does not: "C:\a"
  // gives 5, then 4. A second result that is not below the buffer size means the path grew in
  // between, for instance because the working folder changed.
  size = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return path;
  full.resize(size);
  // A device name such as NUL can resolve to \\.\NUL, and a further prefix would spoil it.
  if (full.starts_with(LR"(\\.\)") || full.starts_with(LR"(\\?\)")) return full;
  // A share loses its two leading backslashes to the UNC prefix: \\srv\pics\a becomes
  // \\?\UNC\srv\pics\a. This test has to follow the device test, since those forms start with two
  // backslashes too.
  if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
  return LR"(\\?\)" + full;
}

// Several codes share one errno value, so the mapping cannot be reversed. Only ERROR_SUCCESS gives
// 0; an unlisted code becomes EIO and still counts as a failure.
int ErrnoFromWin32(DWORD error) {
  switch (error) {
  case ERROR_SUCCESS: return 0;
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_DRIVE:
  case ERROR_BAD_NETPATH:
  case ERROR_BAD_NET_NAME:
  case ERROR_BAD_PATHNAME:
  case ERROR_NO_MORE_FILES:
  case ERROR_INVALID_NAME: return ENOENT;
  case ERROR_ACCESS_DENIED:
  case ERROR_NETWORK_ACCESS_DENIED:
  case ERROR_CURRENT_DIRECTORY:
  case ERROR_CANNOT_MAKE:
  case ERROR_FAIL_I24:
  case ERROR_DRIVE_LOCKED: return EACCES;
  case ERROR_PRIVILEGE_NOT_HELD: return EPERM;
  // Another program holds the file open without sharing it: the host's "busy".
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
  case ERROR_USER_MAPPED_FILE:
  case ERROR_BUSY: return EBUSY;
  case ERROR_FILE_EXISTS:
  case ERROR_ALREADY_EXISTS: return EEXIST;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL: return ENOSPC;
  case ERROR_WRITE_PROTECT: return EROFS;
  case ERROR_NOT_ENOUGH_MEMORY:
  case ERROR_OUTOFMEMORY: return ENOMEM;
  case ERROR_FILE_TOO_LARGE: return EFBIG;
  case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
  case ERROR_DIRECTORY: return ENOTDIR;
  case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
  case ERROR_NOT_SAME_DEVICE: return EXDEV;
  case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
  case 681: // ERROR_STOPPED_ON_SYMLINK, which mingw-w64 does not name
    return ELOOP;
  case ERROR_BROKEN_PIPE:
  case ERROR_NO_DATA: return EPIPE;
  case ERROR_INVALID_HANDLE: return EBADF;
  case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
  case ERROR_BAD_EXE_FORMAT:
  case ERROR_EXE_MACHINE_TYPE_MISMATCH: return ENOEXEC;
  case ERROR_CRC:
  case ERROR_READ_FAULT:
  case ERROR_WRITE_FAULT:
  case ERROR_IO_DEVICE: return EIO;
  case ERROR_INVALID_PARAMETER: return EINVAL;
  // Not EINVAL, which this layer gives a path that is no regular file: callers act on that.
  default: return EIO;
  }
}

int LastErrno() {
  return ErrnoFromWin32(::GetLastError());
}

int OwnAttributes(const std::wstring& path, DWORD& attributes) {
  attributes = ::GetFileAttributesW(path.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ? LastErrno() : 0;
}

// FILE_FLAG_OPEN_REPARSE_POINT is left out on purpose: without it the open goes through a link to
// its target, which FollowedAttributes depends on.
UniqueHandle OpenToAsk(const std::wstring& path) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
  return UniqueHandle(::CreateFileW(path.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

int FollowedAttributes(const std::wstring& path, DWORD& attributes) {
  if (const int error = OwnAttributes(path, attributes)) return error;
  // Anything but a reparse point is already answered, which spares opening a handle.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return 0;
  const UniqueHandle handle = OpenToAsk(path);
  // A link whose target is gone fails here, although its own attributes were read. The caller's
  // `attributes` then still holds those of the link.
  if (!handle.Valid()) return LastErrno();
  BY_HANDLE_FILE_INFORMATION info{};
  // The error number is taken before the handle's destructor runs, so closing cannot change it.
  if (!::GetFileInformationByHandle(handle.Get(), &info)) return LastErrno();
  attributes = info.dwFileAttributes;
  return 0;
}

} // namespace platform::windows
