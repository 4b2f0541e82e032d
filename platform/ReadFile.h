// Reads a whole regular file into memory, refusing folders, pipes, devices and oversized files.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct FileBytes {
  std::string bytes;
  int error = 0; // 0, or the host's error number: ENOENT, EACCES, EISDIR for a folder, ENODEV
                 // for anything else that is no regular file, EFBIG for one over the limit
};

// The contents of `path`, read at once. The file is opened without blocking, so a named pipe
// or a device given by mistake is refused instead of hanging the caller.
FileBytes ReadRegularFile(const std::string& path, std::uint64_t maxBytes);

} // namespace platform
