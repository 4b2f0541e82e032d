// Create Sprays, Compile To Wad and the start-up clean-up of temporary files.
#include "app/ZavexDlg.h"

#include "build/QlumpyScript.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QProgressBar>

#include <algorithm>

using platform::MsgIcon;

void CZavexDlg::OnCreateSprays() {
  const int n = m_lstMods->count();
  // A range of 0 to 0 turns the bar into an endless busy animation; with no mods it simply
  // stays empty.
  m_ctlProgress->setRange(0, std::max(n, 1));
  m_ctlProgress->setValue(0);

  // WAD sprays that could not be copied. They do not stop the run (the other mods are still
  // installed) but the player hears of every one of them, and no success is claimed.
  std::string failedCopies;
  const auto reportFailedCopies = [&] {
    if (failedCopies.empty()) return;
    Message({.text = failedCopies, .caption = "Error", .icon = MsgIcon::Stop});
  };

  for (int i = 0; i < n; ++i) {
    // The table and the list are built together; should they ever disagree, a line without an
    // entry has nothing assigned.
    const ModEntry* entry = i < m_nModCount ? &m_pMods[i] : nullptr;
    if (entry && !entry->m_strSpray.empty()) {
      if (build::IsWadSprayName(entry->m_strSpray)) {
        // A ready-made WAD goes in as it is, through a temporary beside the old file, so a
        // failed copy leaves the mod's current spray whole.
        if (const int error =
                platform::CopyFileReplacing(entry->m_strSpray, entry->m_strDestination)) {
          if (!failedCopies.empty()) failedCopies += "\n\n";
          failedCopies += "The WAD spray \"" + entry->m_strSpray + "\" could not be copied to " +
                          entry->m_strModName +
                          ".\nError#: " + NumberToText(static_cast<std::uint32_t>(error));
        }
      } else if (!CompileBitmap(entry->m_strSpray, entry->m_strDestination)) {
        // CompileBitmap has said why; the mods after this one are left as they are.
        reportFailedCopies();
        return;
      }
    }
    // One step per line, with or without a spray, so the bar ends full.
    m_ctlProgress->setValue(m_ctlProgress->value() + 1);
    // Let the bar show each step; the player's input waits until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

  if (failedCopies.empty()) {
    Message({.text = "Spray(s) created!", .caption = "Success", .icon = MsgIcon::Information});
  } else {
    reportFailedCopies();
  }
  m_ctlProgress->setValue(0);
}

void CZavexDlg::OnCompileToWad() {
  // "logo.bmp" proposes "logo.wad": the shown name without its extension.
  const std::string stem =
      m_strSprayFile.size() >= 4 ? m_strSprayFile.substr(0, m_strSprayFile.size() - 4) : "";
  const std::optional<std::string> chosen =
      m_prompts.SaveFile(this, {.title = "Compile To Wad...",
                                .filterName = "Wad File (*.wad)",
                                .proposedName = stem + ".wad",
                                .defaultExtension = "wad"});
  if (!chosen) return;

  const std::string& path = *chosen;
  if (const int error = platform::TestPath(platform::GetFolderOfPath(path))) {
    if (error == 2) {
      Message({.text = "Cannot find specified path.",
               .caption = "Error",
               .icon = MsgIcon::Exclamation});
    } else {
      Message({.text = "An unexpected error occured.\nError#: " +
                       NumberToText(static_cast<std::uint32_t>(error)),
               .caption = "Error",
               .icon = MsgIcon::Stop});
    }
    return;
  }

  if (CompileBitmap(m_strSprayPath, path))
    Message({.text = "Spray created!", .caption = "Success", .icon = MsgIcon::Information});
}

std::string CZavexDlg::NumberToText(std::uint32_t number) {
  return build::NumberToText(number);
}

void CZavexDlg::DeleteLeftoverTempFiles() {
  // Only the program folder itself: that is where compiles reserve their two files, and a
  // player's own subfolders are none of our business. Without a known program folder the
  // search would run in whatever folder we were started from, among the player's own files.
  if (m_strProgramFolder.empty()) return;
  for (const platform::FolderEntry& entry : platform::ListFolder(m_strProgramFolder + "*.tmp")) {
    if (entry.isFolder) continue;
    if (build::IsLeftoverTempFileName(entry.name))
      platform::DeleteFileQuietly(m_strProgramFolder + entry.name);
  }
}
