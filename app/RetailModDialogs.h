// The Add Retail Mod and Remove Retail Mod dialogs of the Locations menu.
#pragma once

#include "mods/ModTypes.h"

#include <QDialog>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class ElidedLabel;
class IPrompts;
} // namespace widgets

// Asks for the folder where a retail mod's pldecal.wad belongs and the name to list it under.
// Ends with Accepted only through Add, which is enabled only while both are given.
class AddRetailModDialog : public QDialog {
  Q_OBJECT

public:
  // Without a parent the dialog has no owner; the command passes the main window so the
  // dialog is modal over it and centred on it.
  explicit AddRetailModDialog(widgets::IPrompts& prompts, QWidget* parent = nullptr);

  void OnBrowse();
  void OnChangeName();
  void OnAdd();
  // Asked by Add before the dialog ends: false keeps it open with what the player typed.
  void SetCheck(std::function<bool(const std::string& name, const std::string& folder)> check) {
    m_check = std::move(check);
  }
  void OnCancelButton();
  // Where Browse... opens: the folder Steam keeps its games in, when there is one.
  void SetBrowseStart(std::string folder) { m_browseStart = std::move(folder); }

  // What the command reads once the dialog has ended: the name box's text, and the folder
  // chosen with Browse... (empty until one is chosen).
  const std::string& Name() const { return m_name; }
  const std::string& Folder() const { return m_path; }

  static constexpr int kMaxNameLength = 20;

private:
  std::string m_name;
  std::string m_path;
  widgets::IPrompts& m_prompts;
  std::function<bool(const std::string&, const std::string&)> m_check;
  std::string m_browseStart;
  widgets::ElidedLabel* m_pathLabel = nullptr;
  QLineEdit* m_nameEdit = nullptr;
  QPushButton* m_browseButton = nullptr;
  QPushButton* m_addButton = nullptr;
};

// Lists the retail mods by display name, one entry per record, and gives back the one chosen.
// The dialog borrows the main window's retail mods and never changes them.
class RemoveRetailModDialog : public QDialog {
  Q_OBJECT

public:
  explicit RemoveRetailModDialog(QWidget* parent = nullptr);

  // Fills the box with the records, which must outlive the dialog; called before it is shown.
  void SetRetailMods(std::span<const mods::RetailMod> retailMods);

  void FillRetailModBox();
  void OnSelchangeRetailModBox();
  void OnRemove();
  void OnCancelButton();

  // What the command reads once the dialog has ended: the record chosen.
  std::optional<std::size_t> Chosen() const { return m_chosen; }

private:
  std::span<const mods::RetailMod> m_retailMods;
  std::vector<std::size_t> m_order; // the record of each entry of the box
  std::optional<std::size_t> m_chosen;
  QComboBox* m_retailModCombo = nullptr;
  widgets::ElidedLabel* m_pathLabel = nullptr;
  QPushButton* m_removeButton = nullptr;
};
