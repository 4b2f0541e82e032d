// The Steam install that the registry names, as the Steam client writes it: forward slashes, a
// lower-case drive letter, and the user's own name in it.
#include "platform/SteamLocator.h"

#include "platform/Paths.h"

#include "tests/windows/WinScratch.h"

#include <optional>

namespace platform {
namespace {

using testsupport::Long;
using testsupport::WideOf;

constexpr const wchar_t* kSteamKey = L"Software\\Valve\\Steam";

// Sets HKCU\Software\Valve\Steam\SteamPath for the test and puts back what was there.
class SteamPathValue {
public:
  SteamPathValue() {
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, kSteamKey, L"SteamPath", RRF_RT_REG_SZ, nullptr, nullptr,
                       &size) == ERROR_SUCCESS) {
      m_saved.emplace(size / sizeof(wchar_t), L'\0');
      ::RegGetValueW(HKEY_CURRENT_USER, kSteamKey, L"SteamPath", RRF_RT_REG_SZ, nullptr,
                     m_saved->data(), &size);
      m_saved->resize(size / sizeof(wchar_t) > 0 ? size / sizeof(wchar_t) - 1 : 0);
    }
  }
  ~SteamPathValue() {
    if (m_saved)
      Set(*m_saved);
    else
      ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kSteamKey, L"SteamPath");
  }
  static bool Set(const std::wstring& value) {
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, kSteamKey, L"SteamPath", REG_SZ, value.c_str(),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
  }

private:
  std::optional<std::wstring> m_saved;
};

class WindowsSteamTest : public testsupport::ScratchTest {};

TEST_F(WindowsSteamTest, TheRegistrysSteamFolderIsSearchedFirst) {
  const std::string steam = In("Steam von Jürgen");
  MakeFolder(steam);
  std::string folder = steam;
  for (const char* part : {"steamapps", "common", "Half-Life", "valve", "cl_dlls"}) {
    folder += std::string("\\") + part;
    MakeFolder(folder);
  }
  // Written the way the Steam client writes it.
  std::string written = steam;
  for (char& c : written)
    if (c == '\\') c = '/';
  written[0] = static_cast<char>(written[0] - 'A' + 'a');

  const SteamPathValue restore;
  ASSERT_TRUE(SteamPathValue::Set(WideOf(written)));
  const std::vector<std::string> installs = SteamInstallFolders("");
  ASSERT_FALSE(installs.empty());
  EXPECT_EQ(installs.front(), written);

  const std::optional<std::string> game = FindHalfLifeFolder("");
  ASSERT_TRUE(game.has_value());
  EXPECT_TRUE(SameFile(*game, steam + "\\steamapps\\common\\Half-Life")) << *game;
  EXPECT_TRUE(IsHalfLifeFolder(*game));

  // A Steam that has gone since: nothing found, nothing wrong.
  ASSERT_TRUE(SteamPathValue::Set(WideOf(In("Steam that is gone"))));
  EXPECT_FALSE(FindHalfLifeFolder("").has_value());
}

} // namespace
} // namespace platform
