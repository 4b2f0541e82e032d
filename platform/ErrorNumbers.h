// The host's error numbers inside the host layer, and the portable errors its interface gives
// for them (platform/Errors.h). Only the host layer's own sources include this: the code behind
// the interface works with the numbers its host calls give, and turns them into errors where a
// result leaves the layer.
#pragma once

#include <cerrno>
#include <system_error>

namespace platform {

// The error for an errno value (on Windows, the errno value that the Win32 error was mapped
// to): clear for 0, so that success compares equal to a default error_code.
inline std::error_code ErrorFromNumber(int number) noexcept {
  return number == 0 ? std::error_code() : std::error_code(number, std::generic_category());
}

// The errno value for an error handed into the layer (a test hook's): a generic one as it is,
// another by the portable condition it stands for, EIO when it has none.
inline int NumberFromError(std::error_code error) noexcept {
  if (!error) return 0;
  if (error.category() == std::generic_category()) return error.value();
  const std::error_condition condition = error.default_error_condition();
  return condition.category() == std::generic_category() ? condition.value() : EIO;
}

} // namespace platform
