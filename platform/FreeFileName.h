// Finds a name for a new file that takes nothing away: "name.bmp", else "name (2).bmp", ...
#pragma once

#include <string>

namespace platform {

// The first of `folder` + "stem.ext", "stem (2).ext", "stem (3).ext", ... that names nothing
// at all (no file, folder or link, not even a dangling one). `folder` ends with the separator;
// `fileName` is "stem.ext" (the extension is the part after the last dot, if any). Empty when
// even "stem (9999).ext" is taken.
std::string FreeFileName(const std::string& folder, const std::string& fileName);

// Whether `path` names anything at all: a file, a folder, a link, even a dangling one.
bool NameTaken(const std::string& path);

} // namespace platform
