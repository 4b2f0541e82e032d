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
class CAddRetailModDlg : public QDialog {
  Q_OBJECT

public:
  // Without a parent the dialog has no owner; the command passes the main window so the
  // dialog is modal over it and centred on it.
  explicit CAddRetailModDlg(widgets::IPrompts& prompts, QWidget* parent = nullptr);

  // Initialises the controls, then runs the dialog through the prompts; returns
  // QDialog::Accepted or QDialog::Rejected.
  int DoModal();
  bool OnInitDialog();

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

  // What the command reads once the dialog has ended.
  std::string m_strName; // the name box's text
  std::string m_strPath; // the folder chosen with Browse..., empty until one is chosen

  static constexpr int kMaxNameLength = 20;

private:
  widgets::IPrompts& m_prompts;
  std::function<bool(const std::string&, const std::string&)> m_check;
  std::string m_browseStart;
  widgets::ElidedLabel* m_stcPath = nullptr;
  QLineEdit* m_edtName = nullptr;
  QPushButton* m_btnBrowse = nullptr;
  QPushButton* m_btnAdd = nullptr;
};

// Lists the retail mods by display name, one entry per record, and gives back the one chosen.
// The dialog borrows the main window's retail mods and never changes them.
class CRemoveRetailModDlg : public QDialog {
  Q_OBJECT

public:
  explicit CRemoveRetailModDlg(widgets::IPrompts& prompts, QWidget* parent = nullptr);

  // Called before the dialog is shown; the records must outlive the dialog.
  void SetRetailMods(std::span<const mods::RetailMod> retailMods);

  // Initialises the controls, then runs the dialog through the prompts; returns
  // QDialog::Accepted or QDialog::Rejected.
  int DoModal();
  bool OnInitDialog();

  void FillRetailModBox();
  void OnSelchangeRetailModBox();
  void OnRemove();
  void OnCancelButton();

  // What the command reads once the dialog has ended: the record chosen.
  std::optional<std::size_t> Chosen() const { return m_chosen; }

private:
  widgets::IPrompts& m_prompts;
  std::span<const mods::RetailMod> m_retailMods;
  std::vector<std::size_t> m_order; // the record of each entry of the box
  std::optional<std::size_t> m_chosen;
  QComboBox* m_cboRetailMods = nullptr;
  widgets::ElidedLabel* m_stcPath = nullptr;
  QPushButton* m_btnRemove = nullptr;
};
