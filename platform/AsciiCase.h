// ASCII letter case, whatever the locale: the one fold every name comparison of Zavex uses.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

// Only A-Z fold: std::tolower would also fold the bytes of a single-byte code page that a Qt
// program's locale may name, and file systems and the game compare names byte by byte.
constexpr char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string FoldedAscii(std::string_view text) {
  std::string folded(text);
  for (char& c : folded)
    c = FoldAscii(c);
  return folded;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldAscii(x) == FoldAscii(y);
         });
}

constexpr bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         EqualsIgnoringAsciiCase(text.substr(0, start.size()), start);
}

constexpr bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         EqualsIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

} // namespace platform
