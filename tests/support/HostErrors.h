// The host layer's errors as the tests name them: Fails(std::errc::...) for a failure, Ok() for
// success. Both compare exactly (category and value), so a test also catches an error that
// only resembles the portable one, or a success reported as an error of value zero.
#pragma once

#include <system_error>

namespace testsupport {

inline std::error_code Fails(std::errc condition) {
  return std::make_error_code(condition);
}

inline std::error_code Ok() {
  return {};
}

} // namespace testsupport
