// The main window's mod list: the table, assigning sprays, the Half-Life folder and retail mods.
#include "app/MainWindow.h"

#include "app/ModTableView.h"
#include "app/RetailModDialogs.h"
#include "mods/RetailModRules.h"
#include "widgets/Prompts.h"

#include <QTreeView>

#include <algorithm>

using widgets::MsgAnswer;
using widgets::MsgButtons;
using widgets::MsgIcon;

void MainWindow::BuildModList() {
  // A rescan: every assignment goes with the old lines. The list is told of new lines also
  // where the table has lines it was never shown (a Half-Life folder found at the first start).
  const bool changed = m_mods.Rescan();
  if (changed || m_modTable->rowCount() != static_cast<int>(m_mods.size())) {
    ShowModLines();
    return;
  }
  // The same lines as the list shows: the rows stay and only the installed column is read and
  // drawn anew, one column of the list instead of all four. As with new lines, nothing stays
  // selected or current, and the list shows its top.
  m_modList->selectionModel()->clear();
  m_modList->scrollToTop();
  m_modTable->InstalledChanged();
  UpdateCommandStates();
}

void MainWindow::ShowModLines() {
  // A reset takes the selection away without a notification: the new lines are the program's
  // own doing.
  m_modTable->Reset();
  UpdateCommandStates();
}

std::string MainWindow::InstalledSprayName(const wad::Bitmap8& texture) const {
  std::vector<std::string> paths;
  paths.reserve(m_collection.Sprays().size());
  for (std::size_t i = 0; i < m_collection.Sprays().size(); ++i)
    paths.push_back(m_collection.SprayPath(i));
  const std::optional<std::size_t> found = mods::FindSprayShowing(texture, paths);
  return found ? m_collection.Sprays()[*found] : std::string();
}

void MainWindow::ShowInstalledAnew() {
  m_mods.ForgetInstalled();
  m_modTable->InstalledChanged();
}

void MainWindow::RefreshModLines(std::span<const std::size_t> rows) {
  // Line i stays line i: the new text goes in at the same place and is never sorted in, which
  // keeps the line's selection, the current line and the anchor of a later Shift+click.
  m_modTable->RowsChanged(rows);
}

void MainWindow::OnSelchangeModList() {
  UpdateCommandStates();
}

void MainWindow::OnApplyToSelected() {
  const std::vector<std::size_t> rows = SelectedModRows();
  const mods::ModTable::ApplyResult result = m_mods.Apply(rows, m_spray.path, m_spray.name);
  RefreshModLines(result.changed);
  UpdateCommandStates();

  // One warning for the whole press, however many mods were skipped.
  if (result.skippedSameFile) {
    Message({.text = tr("One or more mods have not been set because the source and destination "
                        "would be the same file.Check your Locations settings to find the "
                        "conflict.")
                         .toStdString(),
             .caption = tr("Source And Destination Are The Same").toStdString(),
             .icon = MsgIcon::Exclamation});
  }
}

void MainWindow::OnClearSelected() {
  const std::vector<std::size_t> rows = SelectedModRows();
  m_mods.Clear(rows);
  RefreshModLines(rows);
  UpdateCommandStates();
}

void MainWindow::OnChangeHalfLifeFolder() {
  // The picker opens where Steam keeps Half-Life, or else its other games, when it does; the
  // player may still go anywhere, hidden folders included.
  const std::optional<std::string> found = FindHalfLife();
  const std::optional<std::string> picked = m_prompts.PickFolder(
      tr("Select your Half-Life folder.\nSee the ZAVEX documentation if you need help.")
          .toStdString(),
      found ? *found : SteamGamesFolder(), true);
  // Cancelled, or an item with no file-system path: nothing changes.
  if (!picked || picked->empty()) return;

  // The folder is taken as given, and picking the same one again rescans it: that is how a
  // player picks up a mod installed since the last scan.
  m_mods.SetHalfLifeFolder(*picked);
  ShowModLines();
}

void MainWindow::OnHalfLifeNotInstalled() {
  const MsgAnswer answer =
      Message({.text = tr("This command will unset the Half-Life folder.\nThis feature is for "
                          "retail mod users who have accidentally set the Half-Life "
                          "folder.\nContinue?")
                           .toStdString(),
               .caption = tr("Half-Life Is Not Installed").toStdString(),
               .icon = MsgIcon::Exclamation,
               .buttons = MsgButtons::YesNo,
               .defaultAnswer = MsgAnswer::No});
  if (answer != MsgAnswer::Yes) return;

  m_mods.SetHalfLifeFolder({});
  ShowModLines();
}

void MainWindow::OnAddRetailMod() {
  AddRetailModDialog dlg(m_prompts, this);
  dlg.SetBrowseStart(SteamGamesFolder());
  // Checked while the dialog is still open, so the player can correct what was typed.
  dlg.SetCheck([&](const std::string& name, const std::string& folder) {
    // Zavex.ini keeps the retail mods as "name,path;" records without escapes: such a name or
    // folder would come back cut up or changed at the next start, or take other mods with it.
    if (!mods::IsStorableRetailText(name) || !mods::IsStorableRetailText(folder)) {
      m_prompts.MessageBox(
          &dlg, {.text = tr("The display name and the folder of a retail mod cannot contain a "
                            "comma, a semicolon, a double quote or a line break.\nPlease choose "
                            "another name or folder.")
                             .toStdString(),
                 .caption = tr("Add Retail Mod...").toStdString(),
                 .icon = MsgIcon::Exclamation});
      return false;
    }
    // Two lines of one name cannot be told apart in the mod list.
    const auto& entries = m_mods.Entries();
    const bool listed =
        std::any_of(entries.begin(), entries.end(),
                    [&](const mods::ModEntry& entry) { return entry.name == name; });
    if (listed) {
      const MsgAnswer answer = m_prompts.MessageBox(
          &dlg, {.text = tr("A mod named \"%1\" is already in the mod list.\nAdd this retail "
                            "mod under the same name?")
                             .arg(QString::fromStdString(name))
                             .toStdString(),
                 .caption = tr("Add Retail Mod...").toStdString(),
                 .icon = MsgIcon::Exclamation,
                 .buttons = MsgButtons::YesNo,
                 .defaultAnswer = MsgAnswer::No});
      if (answer != MsgAnswer::Yes) return false;
    }
    return true;
  });
  if (m_prompts.RunModal(dlg) != QDialog::Accepted) return;
  const std::string name = dlg.Name();
  const std::string folder = dlg.Folder();

  // One folder holds one pldecal.wad, so two retail mods there would overwrite each other.
  const std::vector<mods::RetailMod>& retailMods = m_mods.RetailMods();
  if (const auto duplicate = mods::FindRetailModWithFolder(retailMods, folder)) {
    Message({.text = tr("The path:\n\"%1\"\nhas already been added as \"%2\"")
                         .arg(QString::fromStdString(folder),
                              QString::fromStdString(retailMods[*duplicate].displayName))
                         .toStdString(),
             .caption = tr("Duplicate Retail Mod").toStdString(),
             .icon = MsgIcon::Exclamation});
    return;
  }

  // The other lines keep their sprays: adding a mod is no reason to assign them again.
  m_mods.AddRetailMod({name, mods::MakeRetailWadPath(folder)});
  ShowModLines();
}

void MainWindow::OnRemoveRetailMod() {
  RemoveRetailModDialog dlg(this);
  dlg.SetRetailMods(m_mods.RetailMods());
  if (m_prompts.RunModal(dlg) != QDialog::Accepted) return;
  const std::optional<std::size_t> chosen = dlg.Chosen();
  if (!chosen || *chosen >= m_mods.RetailMods().size()) return;

  m_mods.RemoveRetailMod(*chosen);
  ShowModLines();
}
