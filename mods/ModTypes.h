// The records of the mod table and of the retail mods.
#pragma once

#include <string>

// A mod that the player names by hand: where its pldecal.wad belongs, and the name it is
// listed under.
struct RetailMod {
  std::string m_strDisplayName;
  std::string m_strWadPath; // full path of the mod's pldecal.wad
};

// One line of the mod list.
struct ModEntry {
  std::string m_strModName;     // folder name, or a retail mod's display name
  std::string m_strDestination; // full path of the pldecal.wad that Create Sprays writes
  std::string m_strSpray;       // full path of the assigned spray; empty for none
};
