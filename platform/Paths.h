// Path operations on the host: the program's own folder, the folder part of a path, folder tests.
#pragma once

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

// With bFolder true: whether `path` names an existing folder. With bFolder false: whether it
// names an existing entry that is not a folder. The path is taken as it is, with no wildcard.
bool PathExists(const std::string& path, bool bFolder);

// `folder` + separator + `name`.
std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace platform
