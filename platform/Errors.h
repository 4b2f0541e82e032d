// The errors of the host layer, as the rest of the program sees them.
#pragma once

// Every function of the host layer that can fail reports a std::error_code: clear (false) on
// success, else one of the generic category, whose value is the portable condition the host's
// own error means. A missing file is std::errc::no_such_file_or_directory on either host, so
// callers compare with std::errc and never with a host's numbers; the Windows side maps its
// Win32 errors onto these conditions (windows/WinText.cpp).

#include <string>
#include <system_error>

namespace platform {

// "Permission denied", "No space left on device": what the system calls `error`.
inline std::string ErrorText(std::error_code error) {
  return error.message();
}

} // namespace platform
