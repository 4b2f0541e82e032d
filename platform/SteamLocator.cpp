// Finds a Steam install of Half-Life.
#include "platform/SteamLocator.h"

#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <cwchar>
#include <fstream>
#include <iterator>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

bool IsAllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The folders already met, told apart by what they are on disk and not by name, so a folder
// reached again through a symbolic link or a second spelling is recognised.
class FolderSet {
public:
  // Adds `folder` when it names an existing folder not yet in the set; false otherwise.
  bool Insert(const std::string& folder) {
#ifdef _WIN32
    std::error_code ec;
    const std::filesystem::path path = ToFsPath(folder);
    if (!std::filesystem::is_directory(path, ec)) return false;
    for (const auto& seen : m_seen)
      if (std::filesystem::equivalent(seen, path, ec)) return false;
    m_seen.push_back(path);
    return true;
#else
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    const std::pair<dev_t, ino_t> id(st.st_dev, st.st_ino);
    if (std::find(m_seen.begin(), m_seen.end(), id) != m_seen.end()) return false;
    m_seen.push_back(id);
    return true;
#endif
  }

private:
#ifdef _WIN32
  std::vector<std::filesystem::path> m_seen;
#else
  std::vector<std::pair<dev_t, ino_t>> m_seen;
#endif
};

// The bytes of `path` when it is a regular file of at most `maxBytes`; nothing otherwise. A
// pipe or device under that name is refused instead of waited on.
std::optional<std::string> ReadSmallRegularFile(const std::string& path, std::size_t maxBytes) {
#ifdef _WIN32
  std::error_code ec;
  const std::filesystem::path fsPath = ToFsPath(path);
  if (!std::filesystem::is_regular_file(fsPath, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(fsPath, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || bytes.size() > maxBytes) return std::nullopt;
  return bytes;
#else
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uintmax_t>(st.st_size) <= maxBytes) {
    bytes.emplace();
    // Read up to one byte past the limit, so a file that grew since fstat is refused too.
    char buffer[16 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || bytes->size() + static_cast<std::size_t>(n) > maxBytes) {
        bytes.reset();
        break;
      }
      if (n == 0) break;
      bytes->append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return bytes;
#endif
}

// `parent`'s child folder `name`, matched exactly first and else in any letter case (older
// Steam on Linux wrote "SteamApps", and a game copied from Windows may hold "CL_DLLS"); empty
// when there is none.
std::string ChildFolderAnyCase(const std::string& parent, const std::string& name) {
  const std::string exact = JoinPath(parent, name);
  if (PathExists(exact, true)) return exact;
  for (const FolderEntry& entry : ListFolder(exact))
    if (entry.isFolder) return JoinPath(parent, entry.name);
  return {};
}

// A library path from a libraryfolders.vdf, when it can name a folder here: a relative path
// would be taken from whatever the working folder happens to be.
bool IsUsableLibraryPath(const std::string& path) {
  return !path.empty() && ToFsPath(path).is_absolute();
}

#ifdef _WIN32
// The Steam folder that the Steam client records for the current user, or empty.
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
  buffer.resize(::wcsnlen(buffer.c_str(), buffer.size()));
  const auto u8 = std::filesystem::path(buffer).u8string();
  return std::string(u8.begin(), u8.end());
}
#endif

} // namespace

std::vector<std::string> LibraryFoldersFromVdf(const std::vector<KeyValue>& vdf) {
  std::vector<std::string> folders;
  const KeyValue* list = FindKey(vdf, "libraryfolders");
  if (list == nullptr || !list->isBlock) return folders;
  for (const KeyValue& entry : list->entries) {
    if (entry.isBlock) {
      // The new layout: "0" { "path" "..." "label" "" "apps" { ... } }
      const KeyValue* path = entry.Find("path");
      if (path != nullptr && !path->isBlock && !path->value.empty()) folders.push_back(path->value);
    } else if (IsAllDigits(entry.key) && !entry.value.empty()) {
      // The old layout: "1" "D:\\Games\\Steam"
      folders.push_back(entry.value);
    }
  }
  return folders;
}

std::vector<std::string> SteamInstallFolders(const std::string& home) {
  std::vector<std::string> folders;
#ifdef _WIN32
  if (std::string registry = SteamPathFromRegistry(); !registry.empty())
    folders.push_back(std::move(registry));
#endif
  if (home.empty()) return folders;
  const std::string share = JoinPath(JoinPath(home, ".local"), "share");
  folders.push_back(JoinPath(JoinPath(home, ".steam"), "steam"));
  folders.push_back(JoinPath(share, "Steam"));
  const std::string flatpak =
      JoinPath(JoinPath(JoinPath(home, ".var"), "app"), "com.valvesoftware.Steam");
  folders.push_back(JoinPath(JoinPath(JoinPath(flatpak, ".local"), "share"), "Steam"));
  return folders;
}

std::vector<std::string> SteamLibraryFolders(const std::string& home) {
  std::vector<std::string> libraries;
  FolderSet seen;
  for (const std::string& steam : SteamInstallFolders(home)) {
    // A Steam folder met before under another name has had its list read already.
    if (!seen.Insert(steam)) continue;
    libraries.push_back(steam);
    const std::string steamapps = ChildFolderAnyCase(steam, "steamapps");
    if (steamapps.empty()) continue;
    const auto text =
        ReadSmallRegularFile(JoinPath(steamapps, "libraryfolders.vdf"), kMaxKeyValuesBytes);
    if (!text) continue;
    const KeyValuesResult vdf = ParseKeyValues(*text);
    if (!vdf.Ok()) continue;
    for (std::string& library : LibraryFoldersFromVdf(vdf.entries))
      if (IsUsableLibraryPath(library) && seen.Insert(library))
        libraries.push_back(std::move(library));
  }
  return libraries;
}

bool IsHalfLifeFolder(const std::string& folder) {
  const std::string valve = JoinPath(folder, "valve");
  return PathExists(valve, true) && !ChildFolderAnyCase(valve, "cl_dlls").empty();
}

std::vector<std::string> HalfLifeFolderCandidates(const std::string& home) {
  std::vector<std::string> candidates;
  FolderSet seen;
  for (const std::string& library : SteamLibraryFolders(home)) {
    const std::string steamapps = ChildFolderAnyCase(library, "steamapps");
    if (steamapps.empty()) continue;
    std::string game = JoinPath(JoinPath(steamapps, "common"), "Half-Life");
    if (IsHalfLifeFolder(game) && seen.Insert(game)) candidates.push_back(std::move(game));
  }
  return candidates;
}

std::optional<std::string> FindHalfLifeFolder(const std::string& home) {
  std::vector<std::string> candidates = HalfLifeFolderCandidates(home);
  if (candidates.empty()) return std::nullopt;
  return std::move(candidates.front());
}

} // namespace platform
