// The mod table: one entry per line of the mod list, where its spray goes and what is assigned.
#pragma once

#include "mods/InstalledSpray.h"
#include "mods/ModTypes.h"
#include "platform/SteamLocator.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mods {

class ModTable {
public:
  ModTable() = default;
  // Holds the Half-Life folder, the retail mods and the other games' mods the lines are made
  // of; no line is listed until Rescan.
  ModTable(std::string halfLifeFolder, std::vector<RetailMod> retailMods,
           std::vector<platform::OtherGameMod> otherGameMods = {});

  // A table of `halfLifeFolder`, `retailMods` and `otherGameMods`, listed at once: every
  // subfolder of `halfLifeFolder` that holds a client library folder (cl_dlls), then the mods of
  // the other games of the engine, then every listable retail mod (IsListableRetailMod), in list
  // order (names sorted without regard to letter case; among equal names the Half-Life mods
  // first, then the other games' in the order given, then the retail mods in their stored
  // order). An empty Half-Life folder lists the others alone; another game's mods are left out
  // when `halfLifeFolder` is that game's own folder, which lists them already. Each entry's
  // destination follows its origin: a mod folder's pldecal.wad lies in it, a retail mod's where
  // the player put it. The game name of every mod folder is read from its liblist.gam.
  static ModTable Build(const std::string& halfLifeFolder, std::span<const RetailMod> retailMods,
                        std::span<const platform::OtherGameMod> otherGameMods = {});

  // What the lines are made of. The table owns them, as the spray collection owns its folder.
  const std::string& HalfLifeFolder() const { return m_halfLifeFolder; }
  const std::vector<RetailMod>& RetailMods() const { return m_retailMods; }

  // Lists the lines afresh from the Half-Life folder and the retail mods: a mod installed
  // since shows up, and every assignment is forgotten. Whether any line is other than before,
  // in what it shows or where it installs; what the mods have installed is read anew either way.
  bool Rescan();
  // A new Half-Life folder (empty: none), rescanned at once; picking the same one again is how
  // a player picks up a mod installed since. Every assignment is forgotten.
  void SetHalfLifeFolder(std::string folder);
  // Adds a retail mod after the others, or removes the one at `index` of RetailMods(), and
  // rescans. The lines that remain keep their assignments: a line of the same origin, name
  // and destination as before gets the spray it had.
  void AddRetailMod(RetailMod mod);
  void RemoveRetailMod(std::size_t index);
  // The mods of the other games of the engine, found through Steam; listed from the next Rescan.
  void SetOtherGameMods(std::vector<platform::OtherGameMod> mods) {
    m_otherGameMods = std::move(mods);
  }

  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  const ModEntry& operator[](std::size_t row) const { return m_entries.at(row); }
  const std::vector<ModEntry>& Entries() const { return m_entries; }

  // The line's text: the mod's name, and " -- " and the spray's name when one is assigned.
  std::string LineText(std::size_t row) const;

  struct ApplyResult {
    std::vector<std::size_t> changed; // rows whose line changed
    bool skippedSameFile = false;     // a selected mod's own spray file was the spray
  };
  // Assigns the spray at `sprayPath` (shown as `sprayName`) to every row of `rows` except a mod
  // whose own pldecal.wad it is: installing it over itself would truncate it before it is read.
  ApplyResult Apply(std::span<const std::size_t> rows, const std::string& sprayPath,
                    const std::string& sprayName);
  // Takes the assignments off `rows`.
  void Clear(std::span<const std::size_t> rows);

  // What the row's mod has installed now, read from its tempdecal.wad the first time a row
  // is asked about and kept until ForgetInstalled: a list of thousands of mods reads only
  // those its view shows.
  const InstalledSpray& Installed(std::size_t row) const;
  // Whether the row's installed spray has been read since the table was built or last told
  // to forget.
  bool InstalledRead(std::size_t row) const;
  // Every row's installed spray is read anew when next asked: the files have changed.
  void ForgetInstalled();
  // The tempdecal.wad beside the entry's pldecal.wad, the file the game reads today.
  static std::string TempDecalPath(const ModEntry& entry);

  bool AnyAssigned() const;
  bool AnyAssigned(std::span<const std::size_t> rows) const;

  // Whether two paths name the same spray file, the test that keeps a mod's own pldecal.wad
  // from being assigned to it.
  static bool SameSprayFile(const std::string& a, const std::string& b);
  // Whether the spray is one of the two files the mod reads its spray from: its pldecal.wad, or
  // the tempdecal.wad beside it.
  static bool IsOwnSprayFile(const std::string& sprayPath, const ModEntry& entry);

private:
  // The lines of `halfLifeFolder`, `retailMods` and `otherGameMods`, in list order, nothing
  // assigned.
  static std::vector<ModEntry> List(const std::string& halfLifeFolder,
                                    std::span<const RetailMod> retailMods,
                                    std::span<const platform::OtherGameMod> otherGameMods);
  // Rescans; with `keep`, each new line takes the assignment of the old line of its origin,
  // name and destination. Whether the lines are other than before.
  bool Relist(bool keep);

  std::string m_halfLifeFolder;
  std::vector<RetailMod> m_retailMods;
  // Found through Steam at every start, never stored: they are listed whatever the Half-Life
  // folder is.
  std::vector<platform::OtherGameMod> m_otherGameMods;
  std::vector<ModEntry> m_entries;
  // A cache filled as rows are shown, hence mutable: reading a row does not change the table.
  mutable std::vector<std::optional<InstalledSpray>> m_installed;
};

} // namespace mods
