// The main window's mod table: the mod list, each mod's destination, the action buttons.
#include "app/ZavexDlg.h"

#include "platform/FolderListing.h"
#include "platform/ListSelection.h"
#include "platform/ListedNames.h"
#include "platform/Paths.h"
#include "platform/SortedInsert.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <new>
#include <vector>

void CZavexDlg::AddModLine(const std::string& name) {
  // The line keeps the folder name's own bytes: the destination is built from them.
  platform::KeepName(
      *m_lstMods->item(platform::InsertSorted(*m_lstMods, platform::ShownName(name))), name);
}

void CZavexDlg::BuildModList() {
  {
    // Refilling is the program's own doing: the selection handler must not run on the way.
    const QSignalBlocker blocker(m_lstMods);
    m_lstMods->clear();
    m_nModCount = 0;

    if (!m_strHalfLifeFolder.empty()) {
      // Only direct subfolders count, and only those with a client library folder: that is
      // what makes a folder a mod the game can load, rather than maps or a download cache.
      for (const platform::FolderEntry& entry :
           platform::ListFolder(m_strHalfLifeFolder + platform::kPathSeparator + "*.*")) {
        if (!entry.isFolder) continue;
        const std::string clientFolder =
            platform::JoinPath(platform::JoinPath(m_strHalfLifeFolder, entry.name), "cl_dlls");
        if (!platform::PathExists(clientFolder, true)) continue;
        AddModLine(entry.name);
        ++m_nModCount;
      }
    }

    // Retail mods are listed as they are: the player chose them, and a folder on a drive that
    // is not mounted right now is still theirs.
    for (std::int32_t i = 0; i < m_nRetailModCount && m_pRetailMods; ++i) {
      AddModLine(m_pRetailMods[i].m_strDisplayName);
      ++m_nModCount;
    }

    // The old table goes first, and every assignment with it.
    m_pMods.reset();
    try {
      m_pMods = std::make_unique<ModEntry[]>(static_cast<std::size_t>(m_nModCount));
    } catch (const std::bad_alloc&) {
      // No table: nothing may look up an entry while the run comes to its end.
      m_nModCount = 0;
      ShowOutOfMemory();
      return;
    }

    // The list sorted the names as they went in, so reading them back in line order gives
    // the table in display order.
    for (std::int32_t i = 0; i < m_nModCount; ++i) {
      ModEntry& entry = m_pMods[i];
      entry.m_strModName = platform::KeptName(*m_lstMods->item(i));
      entry.m_strDestination = GetModDestination(entry.m_strModName);
    }
  }
  UpdateActionButtons();
}

std::string CZavexDlg::GetModDestination(std::string name) const {
  // A retail mod of exactly that name wins: the player said where its pldecal.wad belongs.
  for (std::int32_t i = 0; i < m_nRetailModCount && m_pRetailMods; ++i) {
    if (m_pRetailMods[i].m_strDisplayName == name) return m_pRetailMods[i].m_strWadPath;
  }
  return platform::JoinPath(platform::JoinPath(m_strHalfLifeFolder, name), "pldecal.wad");
}

void CZavexDlg::UpdateActionButtons() {
  const int nSelected = static_cast<int>(m_lstMods->selectionModel()->selectedRows().size());
  if (nSelected <= 0) {
    m_btnApplyToSelected->setEnabled(false);
    m_btnClearSelected->setEnabled(false);
  } else {
    const std::optional<std::vector<int>> rows = SelectedModRows();
    if (!rows) return;
    const bool anyAssigned = std::any_of(rows->begin(), rows->end(), [&](int row) {
      return m_pMods && row < m_nModCount && !m_pMods[row].m_strSpray.empty();
    });
    m_btnClearSelected->setEnabled(anyAssigned);
    m_btnApplyToSelected->setEnabled(!m_lstSprays->selectedItems().isEmpty() && m_bSprayValid);
  }

  // Create Sprays looks at every mod, selected or not: it installs them all.
  bool anyToCreate = false;
  for (std::int32_t i = 0; i < m_nModCount && m_pMods && !anyToCreate; ++i)
    anyToCreate = !m_pMods[i].m_strSpray.empty();
  m_btnCreateSprays->setEnabled(anyToCreate);
}

std::optional<std::vector<int>> CZavexDlg::SelectedModRows() {
  try {
    return platform::SelectedRows(*m_lstMods);
  } catch (const std::bad_alloc&) {
    ShowOutOfMemory();
    return std::nullopt;
  }
}

void CZavexDlg::ReplaceModLine(int nIndex, const std::string& text) {
  // Line i stays line i: entry i of the table belongs to it until the next rebuild, so the
  // new text goes in at the same place and is never sorted in. Changing the text in place
  // keeps the line's selection, the current line and the anchor of a later Shift+click.
  m_lstMods->item(nIndex)->setText(QString::fromStdString(text));
}

void CZavexDlg::OnSelchangeModList() {
  UpdateActionButtons();
}
