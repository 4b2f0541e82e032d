// The file calls of platform/Files.h that each host writes with its own error numbers
// (platform/HostFiles.h), given the portable error as they leave the layer.
#include "platform/ErrorNumbers.h"
#include "platform/Files.h"
#include "platform/HostFiles.h"

namespace platform {

void DeleteFileQuietly(const std::string& path) {
  (void)host::DeleteFile(path);
}

std::error_code WriteFileInPlace(const std::string& path, std::string_view bytes,
                                 InPlaceFlush flush) {
  return ErrorFromNumber(host::WriteFileInPlace(path, bytes, flush));
}

std::error_code MakeWritable(const std::string& path) {
  return ErrorFromNumber(host::MakeWritable(path));
}

std::error_code DeleteFile(const std::string& path) {
  return ErrorFromNumber(host::DeleteFile(path));
}

std::error_code TestPath(const std::string& path) {
  return ErrorFromNumber(host::TestPath(path));
}

} // namespace platform
