// Window-free rules of the retail mods: their pldecal.wad path, the folder shown for one, the
// duplicate test and the texts the settings file can keep.
#pragma once

#include "mods/ModTypes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mods {

// The chosen folder, the separator unless the folder already ends with one (a root), and
// "pldecal.wad".
std::string MakeRetailWadPath(std::string_view folder);

// The folder of a retail mod's pldecal.wad as the player chose it: its final separator dropped,
// except for a root ("/", "E:\"), which keeps it.
std::string RetailModFolder(std::string_view wadPath);

// Index of the first retail mod whose folder equals `folder` exactly (letter case counts).
std::optional<std::size_t> FindRetailModWithFolder(std::span<const RetailMod> mods,
                                                   std::string_view folder);

// Whether a retail mod gets a line in the mod list: it has a name, and its pldecal.wad a full
// path. A blank record, or a path that would be looked for in whatever folder Zavex was started
// from, is no mod a spray could go to.
bool IsListableRetailMod(const RetailMod& mod);

// The settings file splits retail mod records at ',' and ';', drops '"' and ends lines at
// line breaks: a name or folder holding any of these would come back changed.
bool IsStorableRetailText(std::string_view text);

} // namespace mods
