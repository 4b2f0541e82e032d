// The spray collection: the spray folder, its subfolders, the chosen one and the sprays it holds.
#include "collection/SprayCollection.h"

#include "platform/AsciiCase.h"
#include "platform/FolderListing.h"
#include "platform/NameOrder.h"
#include "platform/Paths.h"

#include <QCoreApplication>

#include <string_view>

namespace collection {

const char* const kFavoritesText = QT_TRANSLATE_NOOP("SprayCollection", "<Favorites>");

std::string FavoritesText() {
  return QCoreApplication::translate("SprayCollection", kFavoritesText).toStdString();
}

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

namespace {

// The folder's entries, all of them: subfolders and files alike.
std::vector<platform::FolderEntry> List(const std::string& folder) {
  return platform::ListFolder(folder + "*");
}

// Puts `items` in `order` (item k becomes the one at order[k]) where they are: a hundred
// thousand names are moved, never copied, and need no second list to land in.
void Permute(std::vector<std::string>& items, const std::vector<std::size_t>& order) {
  std::vector<bool> placed(items.size(), false);
  for (std::size_t start = 0; start < items.size(); ++start) {
    if (placed[start]) continue;
    std::string first = std::move(items[start]);
    std::size_t at = start;
    for (;;) {
      placed[at] = true;
      const std::size_t from = order[at];
      if (from == start) {
        items[at] = std::move(first);
        break;
      }
      items[at] = std::move(items[from]);
      at = from;
    }
  }
}

} // namespace

void SprayCollection::Reload() {
  m_choices.clear();
  m_chosen.reset();
  m_subfolder.clear();
  m_sprays.clear();
  if (m_folder.empty()) return;

  std::vector<platform::FolderEntry> entries = List(ListedFolder());
  // The favourites go in first, so a subfolder whose name sorts equal to "<Favorites>" comes
  // after it.
  std::vector<std::string> texts{FavoritesText()};
  std::vector<FolderChoice> choices{{.favorites = true, .name = {}}};
  for (const platform::FolderEntry& entry : entries) {
    if (!entry.isFolder) continue;
    texts.push_back(entry.name);
    choices.push_back({.favorites = false, .name = entry.name});
  }
  m_choices.reserve(choices.size());
  for (const std::size_t i : platform::SortedOrder(texts)) {
    if (choices[i].favorites) m_chosen = m_choices.size();
    m_choices.push_back(std::move(choices[i]));
  }
  ListSprays(std::move(entries));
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

void SprayCollection::ListSprays(std::vector<platform::FolderEntry> entries) {
  // Bitmaps go in before WAD files; the sort keeps that order between equal names. A name
  // matches one pattern at most, so it can be moved out as it is found.
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const std::string_view extension : {".bmp", ".wad"}) {
    for (platform::FolderEntry& entry : entries) {
      // Only a regular file is a spray: a pipe or a device named like one would install as
      // an empty file, or hang the window that reads it. "*.bmp" is any name that ends so, in
      // any letter case; the ending is compared directly, as a folder holds thousands.
      if (entry.isRegular && platform::EndsWithIgnoringAsciiCase(entry.name, extension))
        names.push_back(std::move(entry.name));
    }
  }
  // The listing goes before the sort: its memory is the largest part of reading a big folder.
  std::vector<platform::FolderEntry>().swap(entries);
  names.shrink_to_fit();
  Permute(names, platform::SortedOrder(names));
  m_sprays = std::move(names);
}

} // namespace collection
