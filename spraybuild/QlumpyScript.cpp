// The window-free rules of spray building.
#include "spraybuild/QlumpyScript.h"

#include "platform/Paths.h"

#include <algorithm>

namespace spraybuild {

namespace {

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` equals `lower` (already lower case), ASCII letters compared without regard to case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(),
                    [](char a, char b) { return FoldAscii(a) == b; });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() >= lower.size() && EqualsIgnoringCase(text.substr(0, lower.size()), lower);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() >= lower.size() &&
         EqualsIgnoringCase(text.substr(text.size() - lower.size()), lower);
}

} // namespace

std::string QlumpyScriptText(const std::string& wadPath, const std::string& bitmapPath) {
  std::string text;
  text.reserve(wadPath.size() + bitmapPath.size() + 64);
  text += "$DEST    \"";
  text += wadPath;
  text += "\"\r\n\r\n";
  text += "$loadbmp    \"";
  text += bitmapPath;
  text += "\"\r\n";
  text += "ZAVEX  miptex -1 -1 -1 -1\r\n";
  return text;
}

bool IsScriptSafePath(std::string_view path) {
  return path.find_first_of(std::string_view("\"\r\n\0", 4)) == std::string_view::npos;
}

bool IsLeftoverTempFileName(std::string_view name) {
  return EndsWithIgnoringCase(name, ".tmp") &&
         (StartsWithIgnoringCase(name, "scr") || StartsWithIgnoringCase(name, "wad"));
}

std::string NumberToText(std::uint32_t number) {
  return std::to_string(number);
}

bool IsWadSprayName(std::string_view name) {
  return EndsWithIgnoringCase(name, "wad");
}

std::string QlumpyFileName() {
  return "qlumpy" + std::string(platform::kExecutableSuffix);
}

} // namespace spraybuild
