// The names of the temporaries that replace a file, "<destination name>.<HEX>.tmp": how they
// are made and how a leftover is known. Plain text rules, the same on every host.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "<destination name>." with the name cut to 200 bytes on a UTF-8 character boundary, so that
// the number and the extension still fit the host's limit on a name.
std::string ReplacementPrefix(std::string_view destinationName);

// Whether `name` is "<ReplacementPrefix(destinationName)><HEX>.tmp", HEX as ReserveTempFile
// writes it: 1 to 8 upper-case digits, never a leading zero.
bool IsReplacementTempNameFor(std::string_view name, std::string_view destinationName);

} // namespace platform
