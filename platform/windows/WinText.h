// What every Windows source of the host layer shares: UTF-8 and UTF-16, host paths that may be
// longer than MAX_PATH, error numbers, handles, and the attributes of a path.
#pragma once

// Only the platform layer's own Windows sources include this.

#include <string>
#include <string_view>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The layer's own DeleteFile (Files.h) keeps its name here; the host's is called by its full
// name, DeleteFileW.
#ifdef DeleteFile
#undef DeleteFile
#endif

namespace platform::windows {

// UTF-8 to UTF-16 and back. Bytes that are not UTF-8 become U+FFFD, as the host would show
// them; names on Windows are UTF-16 and cannot hold raw bytes anyway.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The path as the wide API should get it: made absolute (the working folder, "." and ".." and
// '/' resolved the way Windows resolves them), then prefixed with \\?\ (\\?\UNC\ for a share),
// so that a path longer than MAX_PATH works like any other. A device path (\\.\...) and one that
// has the prefix already are left alone.
std::wstring HostPath(const std::string& utf8);

// The errno value that means what a Win32 error code means: the portable condition the
// interface reports (platform/ErrorNumbers.h makes it a std::error_code of the generic category),
// so that a caller's std::errc::no_such_file_or_directory, permission_denied, file_exists, ...
// holds on either host.
int ErrnoFromWin32(DWORD error);

// ErrnoFromWin32(GetLastError()).
int LastErrno();

// Closes a handle when the scope ends.
class UniqueHandle {
public:
  explicit UniqueHandle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.m_handle) {
    other.m_handle = INVALID_HANDLE_VALUE;
  }
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      m_handle = other.m_handle;
      other.m_handle = INVALID_HANDLE_VALUE;
    }
    return *this;
  }
  ~UniqueHandle() { Reset(); }
  HANDLE Get() const { return m_handle; }
  bool Valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
  // Closes now: 0 or the error number.
  int Close() {
    if (!Valid()) return 0;
    const BOOL ok = ::CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    return ok ? 0 : LastErrno();
  }
  void Reset() {
    if (Valid()) ::CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
  }

private:
  HANDLE m_handle;
};

// The attributes of the entry `path` names itself: a symbolic link or junction is not followed
// and shows FILE_ATTRIBUTE_REPARSE_POINT. 0 with `attributes` set, or the error number.
int OwnAttributes(const std::wstring& path, DWORD& attributes);

// The attributes of what `path` stands for, reparse points followed to their target. 0, or the
// error number (ENOENT also for a link to nothing).
int FollowedAttributes(const std::wstring& path, DWORD& attributes);

// Opens what `path` stands for (links followed) for no access at all, which any other opener
// allows, to ask about it: its attributes, its volume and file index, its type.
UniqueHandle OpenToAsk(const std::wstring& path);

} // namespace platform::windows
