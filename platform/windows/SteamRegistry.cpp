// The Steam install the registry names, on the Win32 API.
#include "platform/SteamRegistry.h"

#include "platform/windows/WinText.h"

#include <cwchar>

namespace platform {

// Reads the current user's Steam folder in two registry calls, the first for the size in bytes and
// the second for the text, and returns it as UTF-8, or an empty string when either call fails.
std::string SteamPathFromRegistry() {
  const wchar_t* const key = L"Software\\Valve\\Steam";
  const wchar_t* const value = L"SteamPath";
  DWORD size = 0;
  if (::RegGetValueW(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
          ERROR_SUCCESS ||
      size < sizeof(wchar_t))
    return {};
  std::wstring buffer(size / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ, nullptr, buffer.data(), &size) !=
      ERROR_SUCCESS)
    return {};
  // The reported size includes the terminating zero, so the text is cut at the first zero.
  buffer.resize(::wcsnlen(buffer.c_str(), buffer.size()));
  return windows::Narrow(buffer);
}

} // namespace platform
