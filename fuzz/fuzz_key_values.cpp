// Fuzzes the KeyValues reader behind Steam's libraryfolders.vdf: any input is read or refused
// within the limits, and whatever it reads, written back out in either token style, reads back
// to the same entries.
#include "platform/KeyValues.h"
#include "platform/SteamLocator.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::KeyValue;
using platform::KeyValuesResult;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Same(const std::vector<KeyValue>& a, const std::vector<KeyValue>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].value != b[i].value || a[i].isBlock != b[i].isBlock ||
        !Same(a[i].entries, b[i].entries))
      return false;
  }
  return true;
}

// Checks the shape of a read tree: leaves without entries, blocks without text, depth within
// the limit. Returns the number of keys.
std::size_t CheckTree(const std::vector<KeyValue>& entries, int depth) {
  Check(depth <= platform::kMaxKeyValuesDepth);
  std::size_t count = 0;
  for (const KeyValue& entry : entries) {
    ++count;
    if (entry.isBlock) {
      Check(entry.value.empty());
      count += CheckTree(entry.entries, depth + 1);
    } else {
      Check(entry.entries.empty());
    }
  }
  return count;
}

// A bare token that starts the text must not start with a byte order mark, which the reader
// would skip.
bool CanGoUnquoted(const std::string& token) {
  if (token.empty() || token.starts_with("//") || token.starts_with("\xEF\xBB\xBF")) return false;
  return token.find_first_of(" \t\r\n\v\f\"{}") == std::string::npos;
}

void WriteToken(std::string& out, const std::string& token, bool unquoted) {
  if (unquoted && CanGoUnquoted(token)) {
    out += token;
    return;
  }
  out += '"';
  for (const char c : token) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

// Writes entries the way Steam does (quoted, tabs, LF) or the loosest way the reader allows
// (bare tokens where they can stand, CR LF, a comment line between entries).
void Write(std::string& out, const std::vector<KeyValue>& entries, bool loose) {
  for (const KeyValue& entry : entries) {
    WriteToken(out, entry.key, loose);
    if (entry.isBlock) {
      out += loose ? "{\r\n" : "\n{\n";
      Write(out, entry.entries, loose);
      out += "}";
    } else {
      out += loose ? " " : "\t\t";
      WriteToken(out, entry.value, loose);
    }
    out += loose ? "\r\n// next\r\n" : "\n";
  }
}

void CheckReadsBack(const std::vector<KeyValue>& entries, bool loose) {
  std::string text;
  Write(text, entries, loose);
  if (text.size() > platform::kMaxKeyValuesBytes) return;
  const KeyValuesResult again = platform::ParseKeyValues(text);
  Check(again.Ok());
  Check(Same(again.entries, entries));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const KeyValuesResult result = platform::ParseKeyValues(text);

  if (!result.Ok()) {
    Check(result.entries.empty());
    Check(result.errorOffset <= size);
  } else {
    Check(result.errorOffset == 0);
    Check(CheckTree(result.entries, 0) <= platform::kMaxKeyValuesEntries);
    CheckReadsBack(result.entries, false);
    CheckReadsBack(result.entries, true);

    // The library list takes at most one path from each entry of the list block.
    const std::vector<std::string> libraries = platform::LibraryFoldersFromVdf(result.entries);
    const KeyValue* list = platform::FindKey(result.entries, "libraryfolders");
    Check(libraries.empty() || (list != nullptr && list->isBlock));
    if (list != nullptr) Check(libraries.size() <= list->entries.size());
    for (const std::string& library : libraries)
      Check(!library.empty());
  }

  // A byte order mark in front changes nothing but the place of a refusal.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (!text.starts_with(kByteOrderMark) && size + 3 <= platform::kMaxKeyValuesBytes) {
    const KeyValuesResult marked =
        platform::ParseKeyValues(std::string(kByteOrderMark) + std::string(text));
    Check(marked.error == result.error);
    Check(marked.errorOffset == (result.Ok() ? 0 : result.errorOffset + 3));
    Check(Same(marked.entries, result.entries));
  }
  return 0;
}
