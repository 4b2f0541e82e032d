// The names of the temporaries that replace a file, "<destination name>.<HEX>.tmp". A plain
// text rule, the same on every host.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "<destination name>." with the name cut to 200 bytes on a UTF-8 character boundary, so that
// the number and the extension still fit the host's limit on a name.
std::string ReplacementPrefix(std::string_view destinationName);

} // namespace platform
