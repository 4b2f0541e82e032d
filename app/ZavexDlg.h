// The main window: the whole state of a run, its start-up and shutdown, and every command.
#pragma once

#include "image/ImagePreview.h"
#include "mods/ModTypes.h"
#include "platform/FolderListing.h"

#include <QDialog>
#include <QIcon>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class CHelpWindow;

namespace platform {
class IPrompts;
struct MessageRequest;
enum class MsgAnswer;
} // namespace platform

// The state object handed to a command-state handler each time a drop-down menu opens.
class CCmdUI {
public:
  CCmdUI(int nID, QAction& action) : m_nID(nID), m_action(action) {}
  void Enable(bool bOn);
  void SetText(const std::string& text);
  int m_nID;

private:
  QAction& m_action;
};

// The program is one modal dialog. Its member operations live in the folder of the subsystem
// that owns them: settings/ (LoadSettings, SaveSettings), collection/ (the spray collection),
// mods/ (mod table, assignments, retail mods), build/ (qlumpy script and run, installing),
// image/ (spray checks, suggested size); app/ holds start-up, layout and command routing.
class CZavexDlg : public QDialog {
  Q_OBJECT

public:
  // `programFolder` replaces the folder of the running executable (window tests use a
  // temporary one); it must end with the host separator.
  explicit CZavexDlg(platform::IPrompts& prompts, std::optional<std::string> programFolder = {});
  ~CZavexDlg() override;

  // Start-up, then the modal run; returns the result the run ended with.
  int DoModal();
  // The start-up steps; public so window tests can start the window without a modal loop.
  bool OnInitDialog();
  // Ends the modal run with `nResult`; during start-up, the run ends as soon as start-up returns.
  void EndDialog(int nResult);
  bool IsEnded() const { return m_bEnded; }

  // The control of the main window with the given identifier, or null.
  QWidget* GetDlgItem(int nID) const;
  QMenuBar* MenuBar() const { return m_pMenuBar; }
  // The menu entry of a command.
  QAction* CommandAction(int nID) const;
  CHelpWindow* HelpWindow() const { return m_pHelpWindow.get(); }

  // Layout and command routing
  void UpdateMenuCommands(QMenu& menu);
  void OnInitMenuPopup(QMenu& menu);
  void OnUpdateChangeSprayFolder(CCmdUI& cmdUI);
  void OnUpdateChangeHalfLifeFolder(CCmdUI& cmdUI);
  void HideStatusIcons();
  void OnExit();

  // About box and help
  void OnSysCommand(unsigned int nID);
  void OnAbout();
  void OnHelpContents();
  void OnDestroy();

  // Stored settings
  bool LoadSettings();
  bool SaveSettings();

  // Spray collection
  void ShowSprayFolder();
  void FillSubfolderBox();
  void FillSprayList();
  void OnSelchangeSubfolder();
  void OnRefresh();
  void OnOpen();
  void OnChangeSprayFolder();

  // Mod table
  void BuildModList();
  std::string GetModDestination(std::string name) const;
  void UpdateActionButtons();
  void OnSelchangeModList();

  // Assigning sprays
  void OnApplyToSelected();
  void OnClearSelected();
  void OnChangeHalfLifeFolder();
  void OnHalfLifeNotInstalled();
  void OnUpdateHalfLifeNotInstalled(CCmdUI& cmdUI);

  // Retail mods
  void OnAddRetailMod();
  void OnRemoveRetailMod();
  void OnUpdateRemoveRetailMod(CCmdUI& cmdUI);

  // qlumpy script and run
  bool WriteQlumpyScript(std::string bitmapPath, std::string& scriptPath, std::string& wadPath);
  bool CompileBitmap(std::string bitmapPath, std::string destinationPath);

  // Installing sprays
  void OnCreateSprays();
  void OnCompileToWad();
  static std::string NumberToText(std::uint32_t number);
  void DeleteLeftoverTempFiles();

  // Spray checks and suggested size
  void OnSelchangeSprayList();
  bool CheckSprayBitmap();
  // A WAD spray or a file that does not load: the facts and icons of the bitmap before it go.
  void ForgetExaminedBitmap();
  void OnSuggestSize();
  void OnUpdateCompileToWad(CCmdUI& cmdUI);
  void OnUpdateSuggestSize(CCmdUI& cmdUI);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int nResult) override;

  // The state of a run, in declaration order with the values it holds before start-up.
  bool m_bSprayValid = false;
  bool m_bSizeValid = true;
  std::uint16_t m_nSprayBits = 0;
  std::int32_t m_nSprayWidth = 0;
  std::int32_t m_nSprayHeight = 0;
  QLabel* m_stcBitsIcon = nullptr;   // 1042
  QLabel* m_stcAreaIcon = nullptr;   // 1041
  QLabel* m_stcWidthIcon = nullptr;  // 1040
  QLabel* m_stcHeightIcon = nullptr; // 1039
  std::int32_t m_nModCount = 0;
  std::int32_t m_nRetailModCount = 0;
  QProgressBar* m_ctlProgress = nullptr;
  std::string m_strProgramFolder;
  std::unique_ptr<RetailMod[]> m_pRetailMods;
  QPushButton* m_btnCreateSprays = nullptr;
  QPushButton* m_btnClearSelected = nullptr;
  QLabel* m_stcInfoLine = nullptr;
  QPushButton* m_btnOpen = nullptr;
  QLabel* m_stcFolderLine = nullptr;
  std::string m_strSprayPath;
  std::unique_ptr<ModEntry[]> m_pMods;
  QPushButton* m_btnApplyToSelected = nullptr;
  std::string m_strHalfLifeFolder;
  std::string m_strSprayFile;
  std::string m_strSprayFolder;
  QListWidget* m_lstMods = nullptr;
  QComboBox* m_cboSubfolder = nullptr;
  QListWidget* m_lstSprays = nullptr;
  CImagePreview m_preview;
  std::string m_strSubfolder;
  QIcon m_hIcon;

  // Beyond the run state: how the window reaches the player and the host.
  platform::IPrompts& m_prompts;
  std::optional<std::string> m_strProgramFolderOverride;
  bool m_bRunning = false; // inside the modal loop
  bool m_bEnded = false;   // EndDialog was called
  int m_nEndResult = 0;
  bool m_bKeepStoredSettings = false; // the stored retail mods could not be read: leave the file
  QMenuBar* m_pMenuBar = nullptr;
  QWidget* m_pClient = nullptr; // the dialog's client area, laid out in dialog units
  std::unique_ptr<CHelpWindow> m_pHelpWindow;
  // The spray folder as FillSubfolderBox just read it, kept for the FillSprayList that always
  // follows it, so a folder of thousands of sprays is read once per refill, not twice. Taken
  // (and emptied) by that FillSprayList; every later one reads the folder afresh.
  struct FolderListing {
    std::string folder; // as ListedFolder() names it
    std::vector<platform::FolderEntry> entries;
  };
  std::optional<FolderListing> m_favoritesListing;

  platform::MsgAnswer Message(const platform::MessageRequest& request);
  void ShowOutOfMemory();
  void ReplaceModLine(int nIndex, const std::string& text);
  void AddModLine(const std::string& name);
  // The selected lines of the mod list, lowest first; nothing after the out-of-memory end.
  std::optional<std::vector<int>> SelectedModRows();
  std::string ListedFolder() const;

private:
  void CreateControls();
  void CreateMenu();
  void ConnectCommands();
};
