// The mod table: one entry per line of the mod list, where its spray goes and what is assigned.
#include "mods/ModTable.h"

#include "mods/LibList.h"
#include "mods/RetailModRules.h"
#include "platform/FolderListing.h"
#include "platform/NameOrder.h"
#include "platform/Paths.h"

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>
#include <utility>

namespace mods {

ModTable ModTable::Build(const std::string& halfLifeFolder, std::span<const RetailMod> retailMods,
                         std::span<const platform::OtherGameMod> otherGameMods) {
  ModTable table(halfLifeFolder, {retailMods.begin(), retailMods.end()},
                 {otherGameMods.begin(), otherGameMods.end()});
  table.m_entries = List(halfLifeFolder, retailMods, otherGameMods);
  table.m_installed.resize(table.m_entries.size());
  return table;
}

std::vector<ModEntry> ModTable::List(const std::string& halfLifeFolder,
                                     std::span<const RetailMod> retailMods,
                                     std::span<const platform::OtherGameMod> otherGameMods) {
  std::vector<ModEntry> listed;
  if (!halfLifeFolder.empty()) {
    // Only direct subfolders count, and only those with a client library folder: that is what
    // makes a folder a mod the game can load, rather than maps or a download cache.
    for (const platform::FolderEntry& entry :
         platform::ListFolder(halfLifeFolder + platform::kPathSeparator + "*.*")) {
      if (!entry.isFolder) continue;
      const std::string modFolder = platform::JoinPath(halfLifeFolder, entry.name);
      // A game copied from a system whose names ignore case may hold "CL_DLLS".
      if (!platform::HasChildFolderNoCase(modFolder, "cl_dlls")) continue;
      ModEntry mod;
      mod.name = entry.name;
      mod.destination = platform::JoinPath(modFolder, "pldecal.wad");
      mod.origin = ModOrigin::HalfLife;
      mod.game = ReadLibListGame(modFolder);
      listed.push_back(std::move(mod));
    }
  }
  // A player may have set another game's folder as the Half-Life folder: a mod of it that the
  // scan above listed is listed once. Its folder is looked up once, and a game's mods share it.
  const std::optional<platform::FileId> halfLifeId = halfLifeFolder.empty() || otherGameMods.empty()
                                                         ? std::nullopt
                                                         : platform::IdentifyFile(halfLifeFolder);
  const std::size_t scanned = listed.size();
  std::string lastGame;
  bool lastIsHalfLife = false;
  for (const platform::OtherGameMod& other : otherGameMods) {
    const std::string game = platform::GetFolderOfPath(other.folder);
    if (game != lastGame) {
      lastGame = game;
      lastIsHalfLife = halfLifeId && platform::IdentifyFile(game) == halfLifeId;
    }
    if (lastIsHalfLife &&
        std::any_of(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(scanned),
                    [&](const ModEntry& mod) { return mod.name == other.name; }))
      continue;
    ModEntry mod;
    mod.name = other.name;
    mod.destination = platform::JoinPath(other.folder, "pldecal.wad");
    mod.origin = ModOrigin::OtherGame;
    mod.game = ReadLibListGame(other.folder);
    listed.push_back(std::move(mod));
  }
  // Retail mods are listed as they are: the player chose them, and a folder on a drive that is
  // not mounted right now is still theirs. Only a blank one, or one without a full path, has
  // nowhere to go.
  for (std::size_t i = 0; i < retailMods.size(); ++i) {
    if (!IsListableRetailMod(retailMods[i])) continue;
    ModEntry mod;
    mod.name = retailMods[i].displayName;
    mod.destination = retailMods[i].wadPath;
    mod.origin = ModOrigin::Retail;
    mod.retailIndex = i;
    listed.push_back(std::move(mod));
  }

  std::vector<std::string> names;
  names.reserve(listed.size());
  for (const ModEntry& entry : listed)
    names.push_back(entry.name);
  std::vector<ModEntry> entries;
  entries.reserve(listed.size());
  for (const std::size_t i : platform::SortedOrder(names))
    entries.push_back(std::move(listed[i]));
  return entries;
}

ModTable::ModTable(std::string halfLifeFolder, std::vector<RetailMod> retailMods,
                   std::vector<platform::OtherGameMod> otherGameMods)
    : m_halfLifeFolder(std::move(halfLifeFolder)), m_retailMods(std::move(retailMods)),
      m_otherGameMods(std::move(otherGameMods)) {}

bool ModTable::Rescan() {
  return Relist(false);
}

void ModTable::SetHalfLifeFolder(std::string folder) {
  m_halfLifeFolder = std::move(folder);
  Relist(false);
}

void ModTable::AddRetailMod(RetailMod mod) {
  m_retailMods.push_back(std::move(mod));
  Relist(true);
}

void ModTable::RemoveRetailMod(std::size_t index) {
  if (index >= m_retailMods.size()) return;
  m_retailMods.erase(m_retailMods.begin() + static_cast<std::ptrdiff_t>(index));
  Relist(true);
}

bool ModTable::Relist(bool keep) {
  // Only the assigned lines are remembered, by where they install and what they are called: two
  // retail mods of one folder (a hand-edited file) or a retail mod in a Half-Life mod's folder
  // are other lines. Lines alike in all of it cannot be told apart and take theirs in order.
  using Key = std::tuple<ModOrigin, std::string, std::string>;
  std::map<Key, std::deque<const ModEntry*>> assigned;
  const std::vector<ModEntry> old = std::move(m_entries);
  if (keep) {
    for (const ModEntry& entry : old)
      if (!entry.spray.empty())
        assigned[{entry.origin, entry.name, entry.destination}].push_back(&entry);
  }
  m_entries = List(m_halfLifeFolder, m_retailMods, m_otherGameMods);
  // What each mod has installed is read anew for the new lines, when they are shown.
  m_installed.assign(m_entries.size(), std::nullopt);
  for (ModEntry& entry : m_entries) {
    if (assigned.empty()) break;
    const auto found = assigned.find({entry.origin, entry.name, entry.destination});
    if (found == assigned.end() || found->second.empty()) continue;
    entry.spray = found->second.front()->spray;
    entry.sprayName = found->second.front()->sprayName;
    found->second.pop_front();
  }
  return m_entries != old;
}

const InstalledSpray& ModTable::Installed(std::size_t row) const {
  std::optional<InstalledSpray>& known = m_installed.at(row);
  if (!known) known = ReadInstalledSpray(TempDecalPath(m_entries.at(row)));
  return *known;
}

bool ModTable::InstalledRead(std::size_t row) const {
  return m_installed.at(row).has_value();
}

void ModTable::ForgetInstalled() {
  for (std::optional<InstalledSpray>& known : m_installed)
    known.reset();
}

std::string ModTable::TempDecalPath(const ModEntry& entry) {
  return platform::GetFolderOfPath(entry.destination) + "tempdecal.wad";
}

std::string ModTable::LineText(std::size_t row) const {
  const ModEntry& entry = m_entries.at(row);
  return entry.spray.empty() ? entry.name : entry.name + " -- " + entry.sprayName;
}

bool ModTable::SameSprayFile(const std::string& a, const std::string& b) {
  // The names as bytes (two different names never count as one because they decode alike),
  // and the file on disk, however it is reached: ~/.steam/steam is a link on every Steam
  // install.
  return platform::SamePathText(a, b) || platform::SameFile(a, b);
}

bool ModTable::IsOwnSprayFile(const std::string& sprayPath, const ModEntry& entry) {
  return SameSprayFile(sprayPath, entry.destination) ||
         SameSprayFile(sprayPath, TempDecalPath(entry));
}

ModTable::ApplyResult ModTable::Apply(std::span<const std::size_t> rows,
                                      const std::string& sprayPath, const std::string& sprayName) {
  ApplyResult result;
  for (const std::size_t row : rows) {
    if (row >= m_entries.size()) continue;
    ModEntry& entry = m_entries[row];
    if (IsOwnSprayFile(sprayPath, entry)) {
      result.skippedSameFile = true;
      continue;
    }
    entry.spray = sprayPath;
    entry.sprayName = sprayName;
    result.changed.push_back(row);
  }
  return result;
}

void ModTable::Clear(std::span<const std::size_t> rows) {
  for (const std::size_t row : rows) {
    if (row >= m_entries.size()) continue;
    m_entries[row].spray.clear();
    m_entries[row].sprayName.clear();
  }
}

bool ModTable::AnyAssigned() const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [](const ModEntry& entry) { return !entry.spray.empty(); });
}

bool ModTable::AnyAssigned(std::span<const std::size_t> rows) const {
  return std::any_of(rows.begin(), rows.end(), [&](std::size_t row) {
    return row < m_entries.size() && !m_entries[row].spray.empty();
  });
}

} // namespace mods
