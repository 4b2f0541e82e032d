// The main window for window tests: its controls found by name, the player's moves, the
// texts it shows, and temporary folders to run in.
#pragma once

#include "app/MainWindow.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The texts of a list view's lines, as shown.
inline std::vector<std::string> LinesOf(const QAbstractItemView& view, int role = Qt::DisplayRole) {
  std::vector<std::string> lines;
  const QAbstractItemModel* model = view.model();
  for (int i = 0; i < model->rowCount(); ++i)
    lines.push_back(model->index(i, 0).data(role).toString().toStdString());
  return lines;
}

class TestWindow : public MainWindow {
public:
  // Without a home folder of its own, a test window looks for Steam nowhere, and without a
  // process table for running games: the machine's own Half-Life, or another test's stand-in
  // game, must not change what a test sees.
  explicit TestWindow(widgets::IPrompts& prompts, MainWindowOptions options = {})
      : MainWindow(prompts, WithoutRealHome(std::move(options))) {}
  static MainWindowOptions WithoutRealHome(MainWindowOptions options) {
    if (!options.homeFolder) options.homeFolder = std::string();
    if (!options.processTable) options.processTable = std::string();
    return options;
  }

  template <typename Control> Control* Find(const char* name) const {
    auto* control = findChild<Control*>(QString::fromUtf8(name));
    if (control == nullptr) qFatal("control %s is missing", name);
    return control;
  }
  QListView* SprayList() const { return Find<QListView>("sprayList"); }
  QTreeView* ModList() const { return Find<QTreeView>("modList"); }
  QComboBox* SubfolderBox() const { return Find<QComboBox>("subfolderBox"); }
  QLabel* InfoLine() const { return Find<QLabel>("infoLine"); }
  QLabel* FolderLine() const { return Find<QLabel>("folderLine"); }
  QProgressBar* Progress() const { return Find<QProgressBar>("progress"); }
  QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  QLabel* Icon(const char* name) const { return Find<QLabel>(name); }

  // Each mod row as one line, "mod -- spray": the row's accessible text.
  std::vector<std::string> ModLines() const { return LinesOf(*ModList(), Qt::AccessibleTextRole); }
  std::vector<std::string> SprayLines() const { return LinesOf(*SprayList()); }
  std::vector<std::string> SubfolderEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < SubfolderBox()->count(); ++i)
      entries.push_back(SubfolderBox()->itemText(i).toStdString());
    return entries;
  }

  // Selects exactly the mod lines at `rows` as the player would, with the notification.
  void SelectMods(std::initializer_list<int> rows) {
    QItemSelectionModel* selection = ModList()->selectionModel();
    selection->clearSelection();
    for (int row : rows)
      selection->select(ModList()->model()->index(row, 0), QItemSelectionModel::Select);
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
  // Selects the spray line that shows `name` as the player would; false when there is none.
  bool SelectSpray(const std::string& name) {
    const std::vector<std::string> lines = SprayLines();
    const std::string shown = QString::fromStdString(name).toStdString();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] != shown) continue;
      SprayList()->setCurrentIndex(SprayList()->model()->index(static_cast<int>(i), 0));
      return true;
    }
    return false;
  }
  // Lets the window's event loop run until a Create Sprays run has ended and told its outcome,
  // as it would for the player; false when it goes on past `limitMs`.
  bool WaitForCreateSpraysToEnd(int limitMs = 60000) {
    QElapsedTimer waited;
    waited.start();
    while (IsCreatingSprays() && waited.elapsed() < limitMs)
      QTest::qWait(5);
    return !IsCreatingSprays();
  }
  // Takes the selection off the spray list as a Ctrl+click on the selected line would.
  void UnselectSpray() { SprayList()->selectionModel()->clearSelection(); }
};

// A fresh temporary folder; paths handed out as UTF-8 strings with the host separator.
class TempFolder {
public:
  TempFolder() { m_dir.setAutoRemove(true); }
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

// The text of a Zavex.ini as the program writes it: the two comment lines, the two folders,
// the count and the retail mods, each line ending in CR LF.
struct IniText {
  std::string sprayFolder;
  std::string halfLifeFolder;
  std::vector<std::pair<std::string, std::string>> retailMods; // display name, pldecal.wad path
  // The count as written; by default the number of retail mods.
  std::optional<std::string> count;
  bool comments = true;

  std::string Text() const {
    std::string records;
    for (const auto& [name, wadPath] : retailMods)
      records += name + "," + wadPath + ";";
    std::string text = comments ? "//Generated by ZAVEX\r\n//DO NOT EDIT!\r\n" : "";
    text += "SprayFolder=\"" + sprayFolder + "\"\r\nHalfLifeFolder=\"" + halfLifeFolder +
            "\"\r\nRetailModCount=" + count.value_or(std::to_string(retailMods.size())) +
            "\r\nRetailMods=\"" + records + "\"\r\n";
    return text;
  }
};

} // namespace testsupport
