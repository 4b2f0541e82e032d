// The texts the models build for the player, in the player's language.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// `source` as translated under `context` (English where no translation is loaded), in UTF-8,
// with %1 to %9 replaced by `args` in one pass: an argument that holds "%2" itself, such as a
// path, stays as it is, byte for byte, whatever its encoding. A %-number with no argument stays
// in the text. `n`, when not negative, picks the plural form of a text that counts with %n.
// Mark `source` with QT_TRANSLATE_NOOP or QT_TRANSLATE_N_NOOP so that lupdate finds it.
std::string PlayerText(const char* context, const char* source,
                       std::initializer_list<std::string_view> args = {}, int n = -1);

} // namespace platform
