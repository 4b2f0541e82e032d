// The records of the mod table and of the retail mods.
#pragma once

#include <cstddef>
#include <string>

namespace mods {

// A mod that the player names by hand: where its pldecal.wad belongs, and the name it is
// listed under.
struct RetailMod {
  std::string displayName;
  std::string wadPath; // full path of the mod's pldecal.wad

  friend bool operator==(const RetailMod&, const RetailMod&) = default;
};

// Where a line of the mod list came from, which decides where its spray goes.
enum class ModOrigin {
  HalfLife,  // a folder of the Half-Life folder
  OtherGame, // a folder of another Steam game of the engine (Sven Co-op)
  Retail,    // a retail mod the player named
};

// One line of the mod list.
struct ModEntry {
  std::string name;        // folder name (its own bytes), or a retail mod's display name
  std::string destination; // full path of the pldecal.wad that Create Sprays writes
  std::string spray;       // full path of the assigned spray; empty for none
  std::string sprayName;   // the spray's file name as the line shows it
  std::string game;        // the game value of the folder's liblist.gam, its own bytes; empty
                           // for a retail mod and where there is none
  ModOrigin origin = ModOrigin::HalfLife;
  std::size_t retailIndex = 0; // the record in the retail mods, for ModOrigin::Retail

  friend bool operator==(const ModEntry&, const ModEntry&) = default;
};

} // namespace mods
