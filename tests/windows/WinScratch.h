// A scratch folder for the Windows host tests, made and removed with the wide API itself, so
// that names past MAX_PATH and read-only files inside it go too.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Converts in two calls: the first, given no buffer, returns the length, and the second fills a
// string of that size. The byte count is passed instead of -1, so no terminator is counted: the
// two bytes of "ü" give n = 1. Empty input gives n = 0 and an empty string.
inline std::wstring WideOf(const std::string& utf8) {
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

inline std::string Utf8Of(const std::wstring& wide) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                        nullptr, nullptr);
  return utf8;
}

// The \\?\ form of an absolute path with backslashes, which the wide API takes at any length.
inline std::wstring Long(const std::string& utf8) {
  // Windows takes this form literally and resolves no "." or forward slash in it. C:\t becomes
  // \\?\C:\t.
  return L"\\\\?\\" + WideOf(utf8);
}

// Works depth first, since RemoveDirectoryW takes only an empty folder. Failures are not reported.
// The path must have no trailing backslash, because one is added here.
inline void RemoveTree(const std::wstring& longPath) {
  WIN32_FIND_DATAW data{};
  const HANDLE find = ::FindFirstFileW((longPath + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      // Following these two entries would recurse into the same folder again or climb to its
      // parent.
      if (name == L"." || name == L"..") continue;
      // DeleteFileW refuses a read-only file, so the attributes are reset first. The tests below
      // use those in data, read before the reset.
      const std::wstring child = longPath + L"\\" + name;
      ::SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      // A folder that is a reparse point is removed as a link and not entered, so what it points
      // to keeps its contents.
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
          (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        RemoveTree(child);
      else if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        ::RemoveDirectoryW(child.c_str());
      else
        ::DeleteFileW(child.c_str());
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
  }
  ::RemoveDirectoryW(longPath.c_str());
}

class ScratchTest : public testing::Test {
protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
    ASSERT_GT(n, 0u);
    std::wstring base(temp, n);
    // Drops the trailing backslash, as the next statement adds its own.
    if (base.back() == L'\\') base.pop_back();
    m_root = Utf8Of(base) + "\\zavex-host-" + std::to_string(::GetCurrentProcessId()) + "-" +
             std::to_string(::GetTickCount64());
    ASSERT_TRUE(::CreateDirectoryW(Long(m_root).c_str(), nullptr));
  }
  void TearDown() override { RemoveTree(Long(m_root)); }

  // m_root + '\' + name.
  std::string In(const std::string& name) const { return m_root + "\\" + name; }

  // Replaces existing content. A failed ASSERT leaves only this helper, and the test body runs on.
  void Write(const std::string& path, const std::string& bytes) {
    const HANDLE file = ::CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ASSERT_TRUE(
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ::CloseHandle(file);
  }

  // Shares reading, writing and deletion, so it can open a file that another handle still holds
  // for writing.
  std::string Read(const std::string& path) {
    const HANDLE file = ::CreateFileW(Long(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<cannot open>";
    std::string bytes;
    char buffer[4096];
    DWORD n = 0;
    // At the end of the file ReadFile succeeds with n = 0: 5000 bytes arrive as 4096, 904, then 0.
    while (::ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0)
      bytes.append(buffer, n);
    ::CloseHandle(file);
    return bytes;
  }

  DWORD Attributes(const std::string& path) { return ::GetFileAttributesW(Long(path).c_str()); }

  void MakeFolder(const std::string& path) {
    ASSERT_TRUE(::CreateDirectoryW(Long(path).c_str(), nullptr)) << path;
  }

  // The names in a folder, as the host lists them.
  std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data{};
    const HANDLE find = ::FindFirstFileW((Long(folder) + L"\\*").c_str(), &data);
    // A folder that cannot be listed looks the same as an empty one.
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = data.cFileName;
      if (name != L"." && name != L"..") names.push_back(Utf8Of(name));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return names;
  }

  std::string m_root;
};

} // namespace testsupport
