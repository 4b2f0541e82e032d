// Fuzzes the settings file reader: every line becomes one entry, and what the writer makes of
// any input reads back to the same entries.
#include "settings/SettingsFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The reader skips spaces and '=' between key and value, so a value that starts with one
// (left behind when quotes around it are removed) loses it when written back bare. The
// program itself stores its paths inside quotes, which is what keeps such a start.
std::string WithoutLeadingSeparators(const std::string& value) {
  return value.substr(std::min(value.find_first_not_of(" ="), value.size()));
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SettingsFile first;
  first.Parse(text);

  // One entry per line: every LF ends one, and text after the last LF is one more.
  const auto lineEnds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  Check(first.EntryCount() == lineEnds + (text.empty() || text.back() == '\n' ? 0 : 1));

  for (std::size_t i = 0; i < first.EntryCount(); ++i) {
    const std::string& key = first.KeyAt(i);
    const std::string& value = first.ValueAt(i);
    Check(key.find('\n') == std::string::npos && value.find('\n') == std::string::npos);
    Check(value.find('"') == std::string::npos);
    if (!key.empty() && key[0] == '/') {
      Check(value.empty());
      continue;
    }
    // A key stops at the first space or '=' and right after a quote.
    Check(key.find_first_of(" =") == std::string::npos);
    Check(key.find('"') == std::string::npos || key.find('"') == key.size() - 1);
    // Lookups find the first entry with that key in any letter case. Each lookup scans the
    // list, so only the first lines are looked up to keep runs fast on many-line inputs.
    if (i >= 32) continue;
    std::string found = "unchanged";
    Check(first.GetValue(key, found));
    std::size_t j = 0;
    while (!EqualNoCase(first.KeyAt(j), key))
      ++j;
    Check(j <= i && found == first.ValueAt(j));
  }

  const std::string written = first.Text();
  SettingsFile second;
  second.Parse(written);
  Check(second.EntryCount() == first.EntryCount());
  for (std::size_t i = 0; i < first.EntryCount(); ++i) {
    Check(second.KeyAt(i) == first.KeyAt(i));
    Check(second.ValueAt(i) == WithoutLeadingSeparators(first.ValueAt(i)));
  }
  // After one write the text is stable: writing again changes nothing.
  SettingsFile third;
  third.Parse(second.Text());
  Check(third.Text() == second.Text());
  return 0;
}
