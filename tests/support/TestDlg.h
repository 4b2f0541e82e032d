// The main window for window tests: its run state opened up, and temporary folders to run in.
#pragma once

#include "app/ZavexDlg.h"
#include "tests/support/ScriptedPrompts.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

// Lines and names are compared as lists of strings: a failed comparison shows both lists.
namespace QTest {
template <> inline char* toString(const std::vector<std::string>& lines) {
  QStringList quoted;
  for (const std::string& line : lines)
    quoted << '"' + QString::fromStdString(line) + '"';
  return qstrdup(('{' + quoted.join(QStringLiteral(", ")) + '}').toUtf8().constData());
}
} // namespace QTest

namespace testsupport {

class CTestZavexDlg : public CZavexDlg {
public:
  using CZavexDlg::CZavexDlg;
  using CZavexDlg::m_bSizeValid;
  using CZavexDlg::m_bSprayValid;
  using CZavexDlg::m_nModCount;
  using CZavexDlg::m_nRetailModCount;
  using CZavexDlg::m_nSprayBits;
  using CZavexDlg::m_nSprayHeight;
  using CZavexDlg::m_nSprayWidth;
  using CZavexDlg::m_pMods;
  using CZavexDlg::m_pRetailMods;
  using CZavexDlg::m_preview;
  using CZavexDlg::m_strHalfLifeFolder;
  using CZavexDlg::m_strProgramFolder;
  using CZavexDlg::m_strSprayFile;
  using CZavexDlg::m_strSprayFolder;
  using CZavexDlg::m_strSprayPath;
  using CZavexDlg::m_strSubfolder;

  QListWidget* SprayList() const { return qobject_cast<QListWidget*>(GetDlgItem(1002)); }
  QListWidget* ModList() const { return qobject_cast<QListWidget*>(GetDlgItem(1004)); }
  QComboBox* SubfolderBox() const { return qobject_cast<QComboBox*>(GetDlgItem(1016)); }
  QLabel* InfoLine() const { return qobject_cast<QLabel*>(GetDlgItem(1022)); }
  QLabel* FolderLine() const { return qobject_cast<QLabel*>(GetDlgItem(1011)); }
  QProgressBar* Progress() const { return qobject_cast<QProgressBar*>(GetDlgItem(1009)); }
  QPushButton* Button(int nID) const { return qobject_cast<QPushButton*>(GetDlgItem(nID)); }

  std::vector<std::string> ModLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < ModList()->count(); ++i)
      lines.push_back(ModList()->item(i)->text().toStdString());
    return lines;
  }
  std::vector<std::string> SprayLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < SprayList()->count(); ++i)
      lines.push_back(SprayList()->item(i)->text().toStdString());
    return lines;
  }
  std::vector<std::string> SubfolderEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < SubfolderBox()->count(); ++i)
      entries.push_back(SubfolderBox()->itemText(i).toStdString());
    return entries;
  }

  // Selects exactly the mod lines at `rows` as the player would, with the notification.
  void SelectMods(std::initializer_list<int> rows) {
    ModList()->clearSelection();
    for (int row : rows)
      ModList()->item(row)->setSelected(true);
  }
  // Chooses the subfolder box entry that shows `entry` as the player would, with the
  // notification; false when there is none.
  bool ChooseSubfolder(const std::string& entry) {
    const int index = SubfolderBox()->findText(QString::fromStdString(entry));
    if (index < 0) return false;
    SubfolderBox()->setCurrentIndex(index);
    emit SubfolderBox()->activated(index);
    return true;
  }
  // Selects the spray line with that text as the player would; false when there is none.
  bool SelectSpray(const std::string& name) {
    const auto found = SprayList()->findItems(QString::fromStdString(name), Qt::MatchExactly);
    if (found.isEmpty()) return false;
    SprayList()->setCurrentItem(found.front());
    return true;
  }
};

// A fresh temporary folder; paths handed out as UTF-8 strings with the host separator.
class CTempFolder {
public:
  CTempFolder() { m_dir.setAutoRemove(true); }
  std::string Path() const { return m_dir.path().toStdString(); }
  // The folder with a final separator, as the program folder is held.
  std::string WithSeparator() const { return Path() + "/"; }
  std::string operator/(const std::string& name) const { return Path() + "/" + name; }

  std::string MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(Path()) / relative);
    return *this / relative;
  }
  std::string WriteFile(const std::string& relative, const std::string& bytes) const {
    const auto path = std::filesystem::path(Path()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

private:
  QTemporaryDir m_dir;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace testsupport

// Spray building: the tool's time limit hook and a mod table set up without a Half-Life folder.
#include <QSignalBlocker>

#include <chrono>
#include <memory>
#include <vector>

namespace build {
// Defined in build/QlumpyRun.cpp: how long a qlumpy run may take before it is ended. A value of
// zero or less restores the normal limit.
void SetToolTimeLimitForTests(std::chrono::milliseconds limit);
} // namespace build

namespace testsupport {

// Replaces the mod table and the mod list lines, one line per entry showing its mod name.
inline void SetModTable(CTestZavexDlg& dlg, const std::vector<ModEntry>& mods) {
  dlg.m_pMods = std::make_unique<ModEntry[]>(mods.size());
  for (std::size_t i = 0; i < mods.size(); ++i)
    dlg.m_pMods[i] = mods[i];
  dlg.m_nModCount = static_cast<std::int32_t>(mods.size());
  QSignalBlocker blocker(dlg.ModList());
  dlg.ModList()->clear();
  for (const ModEntry& mod : mods)
    dlg.ModList()->addItem(QString::fromStdString(mod.m_strModName));
}

} // namespace testsupport
