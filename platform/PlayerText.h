// The texts the models build for the player, in the player's language.
#pragma once

#include <cstdint>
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

// The `n` that picks the plural form for `number`: the number itself, or one beyond int's range
// that ends in the same nine digits, which is all any language's plural rule looks at.
inline int PluralCount(std::uint64_t number) {
  constexpr std::uint64_t kLastDigits = 1'000'000'000;
  return static_cast<int>(number <= kLastDigits ? number : kLastDigits + number % kLastDigits);
}

} // namespace platform
