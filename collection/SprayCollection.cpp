// The spray collection: the spray folder, its subfolders, the chosen one and the sprays it holds.
#include "collection/SprayCollection.h"

#include "platform/FolderListing.h"
#include "platform/NameOrder.h"
#include "platform/Paths.h"

namespace collection {

void SprayCollection::SetFolder(std::string folder) {
  m_folder = std::move(folder);
  m_choices.clear();
  m_chosen.reset();
  m_subfolder.clear();
  m_sprays.clear();
}

std::string SprayCollection::ListedFolder() const {
  std::string folder = m_folder + platform::kPathSeparator + m_subfolder;
  if (!m_subfolder.empty()) folder += platform::kPathSeparator;
  return folder;
}

std::vector<SprayCollection::Entry> SprayCollection::List(const std::string& folder) {
  std::vector<Entry> entries;
  for (platform::FolderEntry& entry : platform::ListFolder(folder + "*"))
    entries.push_back({std::move(entry.name), entry.isFolder, entry.isRegular});
  return entries;
}

void SprayCollection::Reload() {
  m_choices.clear();
  m_chosen.reset();
  m_subfolder.clear();
  m_sprays.clear();
  if (m_folder.empty()) return;

  const std::vector<Entry> entries = List(ListedFolder());
  // The favourites go in first, so a subfolder whose name sorts equal to "<Favorites>" comes
  // after it.
  std::vector<std::string> texts{kFavoritesText};
  std::vector<FolderChoice> choices{{.favorites = true, .name = {}}};
  for (const Entry& entry : entries) {
    if (!entry.isFolder) continue;
    texts.push_back(entry.name);
    choices.push_back({.favorites = false, .name = entry.name});
  }
  m_choices.reserve(choices.size());
  for (const std::size_t i : platform::SortedOrder(texts)) {
    if (choices[i].favorites) m_chosen = m_choices.size();
    m_choices.push_back(std::move(choices[i]));
  }
  ListSprays(entries);
}

void SprayCollection::Choose(std::size_t index) {
  if (index >= m_choices.size()) return;
  m_chosen = index;
  m_subfolder = m_choices[index].favorites ? std::string() : m_choices[index].name;
  ReadSprays();
}

void SprayCollection::ReadSprays() {
  m_sprays.clear();
  if (m_folder.empty()) return;
  ListSprays(List(ListedFolder()));
}

void SprayCollection::ListSprays(const std::vector<Entry>& entries) {
  // Bitmaps go in before WAD files; the sort keeps that order between equal names.
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const char* pattern : {"*.bmp", "*.wad"}) {
    for (const Entry& entry : entries) {
      // Only a regular file is a spray: a pipe or a device named like one would install as
      // an empty file, or hang the window that reads it.
      if (entry.isRegular && platform::MatchesPattern(entry.name, pattern))
        names.push_back(entry.name);
    }
  }
  m_sprays.reserve(names.size());
  for (const std::size_t i : platform::SortedOrder(names))
    m_sprays.push_back(std::move(names[i]));
}

} // namespace collection
