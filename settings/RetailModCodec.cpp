// The text form of the retail mods and their count in the settings file.
#include "settings/RetailModCodec.h"

#include <algorithm>
#include <limits>

namespace settings {

// Joins retail mods into one line of text, cuts such text back into records, and counts the
// records. Decoding fills only the records it is handed and never adds one, so the caller sizes
// them first, for which CountRetailRecords gives the number.
std::string EncodeRetailMods(std::span<const mods::RetailMod> records) {
  std::string text;
  for (const mods::RetailMod& mod : records) {
    text += mod.displayName;
    text += ',';
    text += mod.wadPath;
    text += ';';
  }
  return text;
}

void DecodeRetailMods(std::string_view text, std::span<mods::RetailMod> records) {
  std::size_t start = 0;
  std::size_t record = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',') {
      // A second comma before the ';' overwrites the name: "a,b,c;" gives the name "b" and the
      // path "c".
      if (record < records.size()) records[record].displayName = text.substr(start, i - start);
      start = i + 1;
    } else if (text[i] == ';') {
      if (record < records.size()) records[record].wadPath = text.substr(start, i - start);
      ++record;
      start = i + 1;
    }
  }
}

std::size_t CountRetailRecords(std::string_view text) {
  const auto ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), ';'));
  // For "a,b;c" this adds one to the single ';' and gives 2, though decoding leaves that second
  // record untouched.
  const bool cutShort = !text.empty() && text.back() != ';';
  return ends + (cutShort ? 1 : 0);
}

std::int32_t ParseCount(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr long long kLimit = 1LL << 32; // beyond every 32-bit value: saturate early
  long long value = 0;
  // Digits past the limit are still consumed but no longer added, so value stays below 43 billion
  // and cannot overflow.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (value < kLimit) value = value * 10 + (text[i] - '0');
  // The sign is applied before the clamping, so -2147483648 comes through exactly.
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

} // namespace settings
