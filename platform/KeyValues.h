// Reader of Valve's KeyValues text format, the format of Steam's libraryfolders.vdf.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry of a KeyValues text: a key with either a text value or a block of entries.
struct KeyValue {
  std::string key;
  std::string value;             // a leaf's text; empty for a block
  std::vector<KeyValue> entries; // a block's entries in the order of the text
  bool isBlock = false;

  // The first entry of this block whose key equals `name` in any ASCII letter case (Steam has
  // written both "LibraryFolders" and "libraryfolders"); null when there is none.
  const KeyValue* Find(std::string_view name) const;
};

// The first of `entries` whose key equals `name` in any ASCII letter case; null when none.
const KeyValue* FindKey(const std::vector<KeyValue>& entries, std::string_view name);

// Why a text was refused.
enum class KeyValuesError {
  None,
  TooLarge,           // more than kMaxKeyValuesBytes of text
  TooManyEntries,     // more than kMaxKeyValuesEntries keys
  TooDeep,            // blocks nested more than kMaxKeyValuesDepth deep
  NulByte,            // a NUL byte: binary data, not text
  UnterminatedString, // a quoted text that the end of the input cuts off
  KeyExpected,        // a '{' where a key belongs
  MissingValue,       // a key with neither a value nor a block after it
  UnexpectedClose,    // a '}' with no block open
  UnclosedBlock,      // the text ends inside a block
};

struct KeyValuesResult {
  KeyValuesError error = KeyValuesError::None;
  std::size_t errorOffset = 0;   // the byte where the reader gave up; 0 on success
  std::vector<KeyValue> entries; // the top-level entries; empty on failure

  bool Ok() const { return error == KeyValuesError::None; }
};

// A libraryfolders.vdf is a few kilobytes, one that also lists every installed game perhaps a
// few hundred; anything far beyond that is not one, and the limits keep a hostile file from
// costing more than a few megabytes or a deep recursion.
inline constexpr std::size_t kMaxKeyValuesBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxKeyValuesEntries = 100000;
inline constexpr int kMaxKeyValuesDepth = 32;

// Reads a KeyValues text: pairs of tokens, key then value, where a value may instead be a
// block of pairs in braces. A token is quoted ("..." in which \\ stands for a backslash and \"
// for a quote; any other backslash is kept as it is, so an unescaped Windows path survives) or
// unquoted (a run of characters up to white space, a quote or a brace). `//` starts a comment
// up to the end of the line where a token could start. A UTF-8 byte order mark at the start is
// skipped; any white space and line ends (LF, CR LF, CR) separate tokens. Text that is not
// this format is refused with the reason and where it was found, never with partial entries.
KeyValuesResult ParseKeyValues(std::string_view text);

} // namespace platform
