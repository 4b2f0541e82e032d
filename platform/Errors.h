// The host's own words for an error number.
#pragma once

#include <string>
#include <system_error>

namespace platform {

// "Permission denied", "No space left on device": what the system calls error `error`.
inline std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

} // namespace platform
