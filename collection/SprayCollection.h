// The spray collection: the spray folder, its subfolders, the chosen one and the sprays it holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace collection {

// One entry of the subfolder box: the spray folder itself ("<Favorites>") or one of its
// subfolders. The favourites entry is known by its role, so a real subfolder that happens to be
// named "<Favorites>" is a subfolder like any other.
struct FolderChoice {
  bool favorites = false;
  std::string name; // the subfolder's own bytes; empty for the favourites entry

  friend bool operator==(const FolderChoice&, const FolderChoice&) = default;
};

// The text the subfolder box shows for the spray folder itself, in English, and in the player's
// language (UTF-8), which is also the text it sorts by among the subfolders.
extern const char* const kFavoritesText;
std::string FavoritesText();

class SprayCollection {
public:
  const std::string& Folder() const { return m_folder; }
  bool HasFolder() const { return !m_folder.empty(); }
  // A new spray folder; nothing is read until Reload.
  void SetFolder(std::string folder);

  // Reads the spray folder afresh: its subfolders, with the favourites chosen, and the sprays
  // of the favourites. The folder is read once for both.
  void Reload();
  // Chooses entry `index` of Choices() and reads its sprays.
  void Choose(std::size_t index);
  // Reads the sprays of the chosen folder again.
  void ReadSprays();

  // The entries of the subfolder box in list order, the favourites among them; empty without a
  // spray folder.
  const std::vector<FolderChoice>& Choices() const { return m_choices; }
  // The entry chosen, an index into Choices(); nullopt without a spray folder.
  std::optional<std::size_t> Chosen() const { return m_chosen; }
  // The chosen subfolder's name; empty for the favourites.
  const std::string& Subfolder() const { return m_subfolder; }

  // The bitmaps and WAD files of the chosen folder, in list order.
  const std::vector<std::string>& Sprays() const { return m_sprays; }

  // The folder whose sprays are listed, ending with the separator: the spray folder, a
  // separator, and the subfolder with a separator of its own when one is chosen.
  std::string ListedFolder() const;
  std::string SprayPath(std::size_t index) const { return ListedFolder() + m_sprays.at(index); }

private:
  std::string m_folder;
  std::vector<FolderChoice> m_choices;
  std::optional<std::size_t> m_chosen;
  std::string m_subfolder;
  std::vector<std::string> m_sprays;
};

} // namespace collection
