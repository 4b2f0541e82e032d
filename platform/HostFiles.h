// The file calls each host writes on its own calls, giving 0 or the host's error number; the
// interface's forms of them (platform/Files.h), which give the portable error, are written once
// for both hosts in platform/FileErrors.cpp. Only the host layer's own sources include this.
#pragma once

#include "platform/Files.h"

#include <string>
#include <string_view>

namespace platform::host {

int WriteFileInPlace(const std::string& path, std::string_view bytes, InPlaceFlush flush);
int MakeWritable(const std::string& path);
int DeleteFile(const std::string& path);
int TestPath(const std::string& path);

} // namespace platform::host
