// Path operations on the host: the program's own folder, the folder part of a path, folder tests,
// path comparison.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The separator used wherever the program joins a path: '\' on Windows, '/' elsewhere.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline constexpr std::string_view kExecutableSuffix = ".exe";
#else
inline constexpr char kPathSeparator = '/';
inline constexpr std::string_view kExecutableSuffix = "";
#endif

// The folder that holds the running program file, ending with the separator. Reads the full
// path of the executable, however long it is.
std::string GetProgramFolder();

// The drive and directory part of `path`, ending with its last '\' or '/'; empty when the path
// holds no separator. The drive is the first two characters when the second is a colon.
std::string GetFolderOfPath(std::string_view path);

// Whether `path` stands on its own: it starts at the root ("/..."; on Windows a drive's root,
// "E:\..." or "E:/...", or a share, "\\server\..."). Any other path would be resolved against
// the working folder, which is wherever the program happened to be started from.
bool IsAbsolutePath(std::string_view path);

// With bFolder true: whether `path` names an existing folder. With bFolder false: whether it
// names an existing entry that is not a folder. The path is taken as it is, with no wildcard.
bool PathExists(const std::string& path, bool bFolder);

// `folder` + separator + `name`.
std::string JoinPath(std::string_view folder, std::string_view name);

// Whether two paths are written the same, compared as bytes: names need not be valid UTF-8, and
// two different names must never count as one because they decode to the same text. On
// Windows, whose file system ignores the case of ASCII letters, those are folded too.
bool SamePathText(std::string_view a, std::string_view b);

// Whether both paths name one file on disk (the same device and inode, on Windows the same
// volume and file index), however they reach it: through a symbolic link such as
// ~/.steam/steam, a hard link, or "." and ".." parts. False when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// What tells one file on disk from every other: the device and inode, on Windows the volume
// serial number and file index. Ordered, so that a set of the files met needs no comparison of
// each new one with all the others.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  friend auto operator<=>(const FileId&, const FileId&) = default;
};

// The identity of the file or folder `path` names (a link followed); nothing when it does not
// exist or cannot be reached.
std::optional<FileId> IdentifyFile(const std::string& path);

} // namespace platform
