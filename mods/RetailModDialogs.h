// The Add Retail Mod and Remove Retail Mod dialogs of the Locations menu.
#pragma once

#include "mods/ModTypes.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class IPrompts;
} // namespace platform

// Asks for the folder where a retail mod's pldecal.wad belongs and the name to list it under.
// Ends with Accepted only through Add, which is enabled only while both are given.
class CAddRetailModDlg : public QDialog {
  Q_OBJECT

public:
  // Without a parent the dialog has no owner; the command passes the main window so the
  // dialog is modal over it and centred on it.
  explicit CAddRetailModDlg(platform::IPrompts& prompts, QWidget* parent = nullptr);

  // Initialises the controls, then runs the dialog through the prompts; returns
  // QDialog::Accepted or QDialog::Rejected.
  int DoModal();
  bool OnInitDialog();

  void OnBrowse();
  void OnChangeName();
  void OnAdd();
  void OnCancelButton();

  // What the command reads once the dialog has ended.
  std::string m_strName; // the name box's text
  std::string m_strPath; // the folder chosen with Browse..., empty until one is chosen

  static constexpr int kMaxNameLength = 20;

private:
  platform::IPrompts& m_prompts;
  QLabel* m_stcPath = nullptr;
  QLineEdit* m_edtName = nullptr;
  QPushButton* m_btnBrowse = nullptr;
  QPushButton* m_btnAdd = nullptr;
};

// Lists the retail mods by display name and gives back the one chosen. The dialog borrows the
// main window's retail mods and never changes them.
class CRemoveRetailModDlg : public QDialog {
  Q_OBJECT

public:
  explicit CRemoveRetailModDlg(platform::IPrompts& prompts, QWidget* parent = nullptr);

  // Called before the dialog is shown; the array must outlive the dialog.
  void SetRetailMods(const RetailMod* pRetailMods, std::int32_t nCount);

  // Initialises the controls, then runs the dialog through the prompts; returns
  // QDialog::Accepted or QDialog::Rejected.
  int DoModal();
  bool OnInitDialog();

  void FillRetailModBox();
  void OnSelchangeRetailModBox();
  // The stored pldecal.wad path of the first retail mod named exactly `name`, or "<None>".
  std::string GetRetailModPath(const std::string& name) const;
  void OnRemove();
  void OnCancelButton();

  // What the command reads once the dialog has ended: the display name chosen.
  std::string m_strName;

private:
  platform::IPrompts& m_prompts;
  const RetailMod* m_pRetailMods = nullptr;
  std::int32_t m_nRetailModCount = 0;
  QComboBox* m_cboRetailMods = nullptr;
  QLabel* m_stcPath = nullptr;
  QPushButton* m_btnRemove = nullptr;
};
