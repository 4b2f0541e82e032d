// Fuzzes qlumpy's script reader: it either refuses with a reason or gives paths and a lump name
// that mean what the script says, and a script written back from them reads the same.
#include "spraybuild/QlumpyScript.h"
#include "tools/qlumpy/Script.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A path is used as a file name as it stands: a quote, a line break or a NUL in it would
// make the tool open some other file than the one the script names.
bool IsPlainPath(const std::string& path) {
  return !path.empty() && path.find_first_of(std::string_view("\"\r\n\0", 4)) == std::string::npos;
}

bool IsPlainLumpName(const std::string& name) {
  if (name.empty() || name.size() > qlumpy::kMaxLumpNameLength) return false;
  for (const char c : name)
    if (c <= ' ' || c >= 0x7F || c == '"') return false;
  return true;
}

bool SameScript(const qlumpy::Script& a, const qlumpy::Script& b) {
  return a.destination == b.destination && a.bitmap == b.bitmap && a.lumpName == b.lumpName;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const qlumpy::ScriptResult result = qlumpy::ParseScript(text);
  if (!result.script) {
    Check(!result.error.empty());
    return 0;
  }
  Check(result.error.empty());
  const qlumpy::Script& script = *result.script;
  Check(IsPlainPath(script.destination));
  Check(IsPlainPath(script.bitmap));
  Check(IsPlainLumpName(script.lumpName));

  // The same request in the tightest layout, LF line ends, reads back unchanged.
  const std::string plain = "$DEST \"" + script.destination + "\"\n$loadbmp \"" + script.bitmap +
                            "\"\n" + script.lumpName + " miptex -1 -1 -1 -1";
  const qlumpy::ScriptResult again = qlumpy::ParseScript(plain);
  Check(again.script && SameScript(*again.script, script));

  // And so does the script the program itself writes for these two paths.
  Check(spraybuild::IsScriptSafePath(script.destination) &&
        spraybuild::IsScriptSafePath(script.bitmap));
  const qlumpy::ScriptResult written =
      qlumpy::ParseScript(spraybuild::QlumpyScriptText(script.destination, script.bitmap));
  Check(written.script && written.script->destination == script.destination &&
        written.script->bitmap == script.bitmap && written.script->lumpName == "ZAVEX");
  return 0;
}
