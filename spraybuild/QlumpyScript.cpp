// The window-free rules of spray building.
#include "spraybuild/QlumpyScript.h"

#include "platform/Files.h"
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
  // Only the exact names a compile reserves: the program folder is the player's too, and a
  // "Scrapbook.TMP" or "wad notes.tmp" kept there is theirs.
  return platform::IsReservedTempName(name, kScriptPrefix) ||
         platform::IsReservedTempName(name, kWadPrefix);
}

std::string NumberToText(std::uint32_t number) {
  return std::to_string(number);
}

std::string QlumpyFileName() {
  return "qlumpy" + std::string(platform::kExecutableSuffix);
}

} // namespace spraybuild
