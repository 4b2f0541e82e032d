// Reads of many small files in a row, on Windows: the ordinary bounded read, whose one open
// already tells a regular file from anything else.
#include "platform/Files.h"

namespace platform {

ReadResult ReadSmallFileStart(const std::string& path, std::size_t n) {
  ReadResult result = ReadFileStart(path, n);
  result.writable = false; // not asked for: the callers read names, never rewrite the file
  return result;
}

ReadResult ReadSmallRegularFile(const std::string& path, std::uintmax_t maxBytes) {
  return ReadRegularFile(path, maxBytes);
}

} // namespace platform
