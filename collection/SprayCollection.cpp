// The main window's spray collection: the folder line, the subfolder box and the spray list.
#include "app/ZavexDlg.h"

#include "platform/FolderListing.h"
#include "platform/ListedNames.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "platform/SortedInsert.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <vector>

namespace {

// The subfolder box's entry for the spray folder itself. No real folder can carry this name on
// the system the collection was first kept on, which forbids '<' and '>' in names.
const char* const kFavorites = "<Favorites>";

} // namespace

std::string CZavexDlg::ListedFolder() const {
  std::string folder = m_strSprayFolder + platform::kPathSeparator + m_strSubfolder;
  if (!m_strSubfolder.empty()) folder += platform::kPathSeparator;
  return folder;
}

void CZavexDlg::ShowSprayFolder() {
  m_stcFolderLine->setText(m_strSprayFolder.empty()
                               ? QStringLiteral("<Please set your spray folder>")
                               : QString::fromStdString(m_strSprayFolder));
}

void CZavexDlg::FillSubfolderBox() {
  m_strSubfolder.clear();
  m_favoritesListing.reset();
  const QSignalBlocker blocker(m_cboSubfolder);
  m_cboSubfolder->clear();
  if (m_strSprayFolder.empty()) return;

  m_cboSubfolder->addItem(QString::fromUtf8(kFavorites));
  m_cboSubfolder->setCurrentIndex(0);
  // The box follows its current entry as names are inserted around it, so "<Favorites>" stays
  // chosen even where a name such as "2004" sorts before it.
  m_favoritesListing = FolderListing{
      ListedFolder(), platform::ListFolder(m_strSprayFolder + platform::kPathSeparator + "*.*")};
  for (const platform::FolderEntry& entry : m_favoritesListing->entries) {
    if (!entry.isFolder) continue;
    platform::KeepName(*m_cboSubfolder,
                       platform::InsertSorted(*m_cboSubfolder, platform::ShownName(entry.name)),
                       entry.name);
  }
}

void CZavexDlg::FillSprayList() {
  // The favourites' listing that the subfolder box has just read, if it is still the listed
  // folder; otherwise the folder is read now.
  std::optional<FolderListing> favorites = std::move(m_favoritesListing);
  m_favoritesListing.reset();
  {
    const QSignalBlocker blocker(m_lstSprays);
    m_lstSprays->clear();
    if (m_strSprayFolder.empty()) return;

    // One listing serves both patterns: a collection of ten thousand sprays is not read twice.
    // Bitmaps go in first, then WAD files, and the sorted add interleaves them by name.
    const std::vector<platform::FolderEntry> entries =
        favorites && favorites->folder == ListedFolder()
            ? std::move(favorites->entries)
            : platform::ListFolder(ListedFolder() + "*");
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const char* pattern : {"*.bmp", "*.wad"}) {
      for (const platform::FolderEntry& entry : entries) {
        if (!entry.isFolder && platform::MatchesPattern(entry.name, pattern))
          names.push_back(entry.name);
      }
    }
    platform::AddSortedNames(*m_lstSprays, names);
  }
  // Nothing is selected after a refill, so Apply to Selected stays off.
  m_btnApplyToSelected->setEnabled(false);
  UpdateActionButtons();
}

void CZavexDlg::OnSelchangeSubfolder() {
  const int nIndex = m_cboSubfolder->currentIndex();
  if (nIndex < 0) return;
  m_strSubfolder = platform::KeptName(*m_cboSubfolder, nIndex);
  if (m_strSubfolder == kFavorites) m_strSubfolder.clear();
  FillSprayList();
  m_preview.Clear();
  m_stcInfoLine->setText(QString());
  HideStatusIcons();
  m_bSprayValid = false;
}

void CZavexDlg::OnRefresh() {
  ShowSprayFolder();
  m_stcInfoLine->setText(QString());
  m_preview.Clear();
  HideStatusIcons();
  FillSubfolderBox();
  FillSprayList();
  // A rescan of the mods: the assignments made so far are dropped with the old table.
  BuildModList();
}

void CZavexDlg::OnOpen() {
  if (m_strSprayFolder.empty()) {
    Message({.text = "Please set your spray folder.",
             .caption = "No Spray Folder Set",
             .icon = platform::MsgIcon::Information});
    return;
  }
  // The spray folder itself, whichever subfolder is chosen: the player browses from the top.
  m_prompts.OpenFolder(m_strSprayFolder);
}

void CZavexDlg::OnChangeSprayFolder() {
  const std::optional<std::string> picked =
      m_prompts.PickFolder("Select your spray folder.\nSee the ZAVEX documentation for help.");
  // Cancelled, or an item with no file-system path: nothing changes.
  if (!picked || picked->empty()) return;

  m_strSprayFolder = *picked;
  ShowSprayFolder();
  m_btnOpen->setEnabled(true);
  m_stcInfoLine->setText(QString());
  m_preview.Clear();
  // The icons go with the info line and the picture they belong to.
  HideStatusIcons();
  FillSubfolderBox();
  FillSprayList();
  // The mod list stays as it is: an assignment holds the spray's full path, which a new spray
  // folder does not change.
}
