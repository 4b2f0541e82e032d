// The text form of the retail mods and their count in the settings file.
#pragma once

#include "mods/ModTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace settings {

// "name,path;" for each retail mod in order; the empty list gives the empty string. Neither
// separator is escaped, so names and paths must not hold ',' or ';' to read back unchanged.
std::string EncodeRetailMods(std::span<const mods::RetailMod> records);

// Cuts `text` into `records`: a ',' ends a record's display name, a ';' its path and the
// record. Separators beyond the last record, and text after the last separator, are ignored.
void DecodeRetailMods(std::string_view text, std::span<mods::RetailMod> records);

// The number of records in `text` as DecodeRetailMods cuts it: one per ';', and one more for
// text after the last ';', a record cut short.
std::size_t CountRetailRecords(std::string_view text);

// Reads a count the way the C library's atol does (leading blanks, an optional sign, digits up
// to the first other character, none giving 0), saturating at the limits of 32 bits instead of
// overflowing.
std::int32_t ParseCount(std::string_view text);

} // namespace settings
