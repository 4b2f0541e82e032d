// Free file names. Whether a name is taken is the host's question (NameTaken, in the host's
// Paths.cpp), answered so that a dangling link also counts as taken.
#include "platform/FreeFileName.h"

namespace platform {

std::string FreeFileName(const std::string& folder, const std::string& fileName) {
  const auto dot = fileName.rfind('.');
  // A leading dot (".bmp") is the whole name, not an extension.
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? fileName.substr(0, dot) : fileName;
  const std::string extension = hasExtension ? fileName.substr(dot) : std::string();
  if (!NameTaken(folder + fileName)) return folder + fileName;
  for (int n = 2; n <= 9999; ++n) {
    std::string candidate = folder + stem + " (" + std::to_string(n) + ")" + extension;
    if (!NameTaken(candidate)) return candidate;
  }
  return {};
}

} // namespace platform
