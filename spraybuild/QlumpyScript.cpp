// The window-free rules of spray building.
#include "spraybuild/QlumpyScript.h"

#include "platform/AsciiCase.h"
#include "platform/Paths.h"

namespace spraybuild {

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
  using platform::StartsWithIgnoringAsciiCase;
  return platform::EndsWithIgnoringAsciiCase(name, ".tmp") &&
         (StartsWithIgnoringAsciiCase(name, "scr") || StartsWithIgnoringAsciiCase(name, "wad"));
}

std::string NumberToText(std::uint32_t number) {
  return std::to_string(number);
}

std::string QlumpyFileName() {
  return "qlumpy" + std::string(platform::kExecutableSuffix);
}

} // namespace spraybuild
