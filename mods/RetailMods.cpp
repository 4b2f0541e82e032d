// The Add and Remove Retail Mod commands.
#include "app/ZavexDlg.h"

#include "mods/RetailModDialogs.h"
#include "mods/RetailModRules.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <new>
#include <span>

using platform::MsgIcon;

namespace {

std::span<const RetailMod> AsSpan(const std::unique_ptr<RetailMod[]>& array, std::int32_t count) {
  if (!array || count <= 0) return {};
  return {array.get(), static_cast<std::size_t>(count)};
}

} // namespace

void CZavexDlg::OnAddRetailMod() {
  CAddRetailModDlg dlg(m_prompts, this);
  if (dlg.DoModal() != QDialog::Accepted) return;
  const std::string name = dlg.m_strName;
  const std::string folder = dlg.m_strPath;

  // Zavex.ini keeps the retail mods as "name,path;" records without escapes: such a name or
  // folder would come back cut up or changed at the next start, or take other mods with it.
  if (!mods::IsStorableRetailText(name) || !mods::IsStorableRetailText(folder)) {
    Message({.text = "The display name and the folder of a retail mod cannot contain a comma, a "
                     "semicolon, a double quote or a line break.\nPlease choose another name "
                     "or folder.",
             .caption = "Add Retail Mod...",
             .icon = MsgIcon::Exclamation});
    return;
  }

  // One folder holds one pldecal.wad, so two retail mods there would overwrite each other.
  const auto existing = AsSpan(m_pRetailMods, m_nRetailModCount);
  if (const auto duplicate = mods::FindRetailModWithFolder(existing, folder)) {
    Message({.text = "The path:\n\"" + folder + "\"\nhas already been added as \"" +
                     existing[*duplicate].m_strDisplayName + "\"",
             .caption = "Duplicate Retail Mod",
             .icon = MsgIcon::Exclamation});
    return;
  }

  // The array is replaced as a whole: the new one is complete before the old one goes.
  std::unique_ptr<RetailMod[]> grown;
  try {
    grown = std::make_unique<RetailMod[]>(existing.size() + 1);
    std::copy(existing.begin(), existing.end(), grown.get());
    grown[existing.size()] = RetailMod{name, mods::MakeRetailWadPath(folder)};
  } catch (const std::bad_alloc&) {
    ShowOutOfMemory();
    return;
  }
  m_pRetailMods = std::move(grown);
  m_nRetailModCount = static_cast<std::int32_t>(existing.size() + 1);

  BuildModList();
}

void CZavexDlg::OnRemoveRetailMod() {
  CRemoveRetailModDlg dlg(m_prompts, this);
  dlg.SetRetailMods(m_pRetailMods.get(), m_nRetailModCount);
  if (dlg.DoModal() != QDialog::Accepted) return;

  // The box shows equal names alike; of those, the one added last goes.
  const auto existing = AsSpan(m_pRetailMods, m_nRetailModCount);
  const auto found = mods::FindLastRetailModNamed(existing, dlg.m_strName);
  if (!found) return;

  std::unique_ptr<RetailMod[]> shrunk;
  try {
    shrunk = std::make_unique<RetailMod[]>(existing.size() - 1);
    std::size_t next = 0;
    for (std::size_t i = 0; i < existing.size(); ++i)
      if (i != *found) shrunk[next++] = existing[i];
  } catch (const std::bad_alloc&) {
    ShowOutOfMemory();
    return;
  }
  m_pRetailMods = std::move(shrunk);
  m_nRetailModCount = static_cast<std::int32_t>(existing.size() - 1);

  BuildModList();
}

void CZavexDlg::OnUpdateRemoveRetailMod(CCmdUI& cmdUI) {
  cmdUI.Enable(m_nRetailModCount != 0);
}
