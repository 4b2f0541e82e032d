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

// What one reading of a folder keeps: the names of its subfolders, when asked for, and of its
// sprays, in the order the file system gave them. Nothing else of the folder is held, even for a
// moment: a folder of a hundred thousand files is read in one pass.
struct Listing {
  std::vector<std::string> subfolders;
  std::vector<std::string> sprays;
};

Listing Read(const std::string& folder, bool withSubfolders) {
  Listing listing;
  platform::VisitFolder(folder + "*", [&](const platform::FolderEntryView& entry) {
    if (entry.isFolder) {
      if (withSubfolders) listing.subfolders.emplace_back(entry.name);
      return;
    }
    // Only a regular file is a spray: a pipe or a device named like one would install as an
    // empty file, or hang the window that reads it. "*.bmp" is any name that ends so, in any
    // letter case; the ending is compared directly, as a folder holds thousands.
    if (entry.isRegular && (platform::EndsWithIgnoringAsciiCase(entry.name, ".bmp") ||
                            platform::EndsWithIgnoringAsciiCase(entry.name, ".wad")))
      listing.sprays.emplace_back(entry.name);
  });
  return listing;
}

// The names in list order. Each is moved once, into a list of its exact size, in list order:
// that holds the list twice for a moment, and takes half the time of moving the names round
// within one list, which reads them in no order at all.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  const std::vector<std::size_t> order = platform::SortedOrder(names);
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (const std::size_t i : order)
    sorted.push_back(std::move(names[i]));
  return sorted;
}

} // namespace

void SprayCollection::Reload() {
  m_choices.clear();
  m_chosen.reset();
  m_subfolder.clear();
  m_sprays.clear();
  if (m_folder.empty()) return;

  Listing listing = Read(ListedFolder(), true);
  // The favourites go in first, so a subfolder whose name sorts equal to "<Favorites>" comes
  // after it.
  std::vector<std::string> texts{FavoritesText()};
  std::vector<FolderChoice> choices{{.favorites = true, .name = {}}};
  for (std::string& name : listing.subfolders) {
    texts.push_back(name);
    choices.push_back({.favorites = false, .name = std::move(name)});
  }
  m_choices.reserve(choices.size());
  for (const std::size_t i : platform::SortedOrder(texts)) {
    if (choices[i].favorites) m_chosen = m_choices.size();
    m_choices.push_back(std::move(choices[i]));
  }
  m_sprays = Sorted(std::move(listing.sprays));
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
  m_sprays = Sorted(Read(ListedFolder(), false).sprays);
}

} // namespace collection
