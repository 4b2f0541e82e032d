// The main window: owns the models and the controls; each handler reads the controls, asks a
// model, refreshes the views and the command states, and tells the player what happened.
#pragma once

#include "app/CommandStates.h"
#include "app/PreviewWidget.h"
#include "collection/SprayCollection.h"
#include "image/SprayPicture.h"
#include "mods/ModTable.h"
#include "platform/FolderClaim.h"
#include "settings/StoredSettings.h"
#include "spraybuild/SprayInstaller.h"

#include <QDialog>
#include <QFont>
#include <QFutureWatcher>
#include <QIcon>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListView;
class QTreeView;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class HelpWindow;

namespace app {
struct Command;
class ModTableModel;
} // namespace app

namespace widgets {
class ElidedLabel;
class IPrompts;
class LinesModel;
struct MessageRequest;
enum class MsgAnswer;
} // namespace widgets

struct MainWindowOptions {
  // Replaces the folder of the running executable (window tests use a temporary one); it must
  // end with the host separator.
  std::optional<std::string> programFolder{};
  // How long one qlumpy run may take before it is stopped.
  std::chrono::milliseconds toolTimeLimit = spraybuild::kToolTimeLimit;
  // The player's home folder, where the Steam folders are looked for; by default the real one.
  std::optional<std::string> homeFolder{};
  // The host's process table, where running games are looked for (platform::RunningEngineGamesIn);
  // by default the real one.
  std::optional<std::string> processTable{};
};

// The spray selected in the list, as last examined.
struct SelectedSpray {
  std::string path;
  std::string name;
  // Whether it may be assigned and compiled. Only a new selection or a change of subfolder
  // changes it; a Refresh leaves it as it was.
  bool valid = false;
  // The facts of the bitmap examined last and whether its size meets the rules, for Suggest
  // Size; reset when a WAD or a file that does not load is examined.
  image::BitmapFacts facts;
  bool sizeValid = true;
};

class MainWindow : public QDialog {
  Q_OBJECT

public:
  explicit MainWindow(widgets::IPrompts& prompts, MainWindowOptions options = {});
  ~MainWindow() override;

  // Start-up, then the modal run; returns the result the run ended with. Start-up runs before
  // the window is shown, not from its show event: its messages come before the window, and it
  // may end the run before there is anything to show (out of memory while loading the settings).
  int exec() override;
  // The start-up steps; public so window tests can start the window without a modal loop.
  bool StartUp();
  // Ends the modal run with `result`: every way out (Esc, the close box, Exit, a fatal error)
  // comes here. During start-up the run ends as soon as start-up returns.
  void done(int result) override;
  bool IsEnded() const { return m_ended; }

  // What the window holds, for reading.
  const collection::SprayCollection& Collection() const { return m_collection; }
  const mods::ModTable& Mods() const { return m_mods; }
  const std::vector<mods::RetailMod>& RetailMods() const { return m_mods.RetailMods(); }
  const std::string& HalfLifeFolder() const { return m_mods.HalfLifeFolder(); }
  const SelectedSpray& Spray() const { return m_spray; }
  PreviewWidget& Preview() { return m_preview; }
  HelpWindow* Help() const { return m_helpWindow.get(); }
  QMenuBar* MenuBar() const { return m_menuBar; }

  // Stored settings
  // The settings file as stored, read without a word to the player.
  settings::LoadResult ReadStoredSettings() const;
  // Takes the settings read, and tells the player what the read found; false on a first run.
  bool LoadSettings(settings::LoadResult loaded);
  bool SaveSettings();
  void DeleteLeftoverTempFiles();

  // Spray checks and suggested size
  bool CheckSprayBitmap(const image::SprayPicture& picture);

  // Mods: where the games are.
  // A Steam install of Half-Life, looked for in the player's home folder.
  std::optional<std::string> FindHalfLife() const;
  // The mods of the other Steam games of the engine, looked for in the player's home folder.
  std::vector<platform::OtherGameMod> FindOtherGameMods() const;
  // Where the pickers of a game's folder open: Steam's games folder, when Steam is here.
  std::string SteamGamesFolder() const;

  // Installing sprays. Create Sprays runs on a worker: the window goes on answering, the bar
  // follows the run, and Cancel stops it before the next mod's files are renamed.
  bool IsCreatingSprays() const { return m_installing; }
  // Waits for a run of Create Sprays to end and tells its outcome; returns at once without one.
  void WaitForCreateSprays();
  // Any picture made into a spray of the collection: chosen in the open dialog, or dropped on
  // the window. Each one gets the Import Picture dialog; the last one saved is selected.
  void ImportPictures(const std::vector<std::string>& paths);

  // Applies the command states to every button and menu entry; called after every change.
  void UpdateCommandStates();

public slots:
  // The handlers, named after the operations they carry out; the commands, lists and boxes are
  // connected to them.
  // Spray collection
  void ShowSprayFolder();
  void FillSubfolderBox();
  // The subfolder box anew from the collection as it was last read.
  void ShowSubfolders();
  void FillSprayList();
  void OnSelchangeSubfolder();
  void OnRefresh();
  void OnOpen();
  void OnChangeSprayFolder();

  // Spray checks and suggested size
  void OnSelchangeSprayList();
  void OnSuggestSize();

  // Mods and assignments
  void BuildModList();
  void OnSelchangeModList();
  void OnApplyToSelected();
  void OnClearSelected();
  void OnChangeHalfLifeFolder();
  void OnHalfLifeNotInstalled();
  void OnAddRetailMod();
  void OnRemoveRetailMod();

  // Installing sprays
  void OnCreateSprays();
  void OnCancelCreateSprays();
  void OnCompileToWad();
  void OnImportPicture();
  // File > Paste Picture: the clipboard's picture, or the picture files (or folders) it names.
  void OnPastePicture();
  void OnRestoreGameSpray();

  // The preview's zoom: 1 to 4, kept while the player moves through the list.
  void OnZoom(int zoom);

  // About, help, exit
  void OnAbout();
  void OnHelpContents();
  void OnExit();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void CreateControls();
  void CreateMenu();
  void ConnectCommands();
  QAction* AddCommand(QMenu& menu, const app::Command& command);
  QPushButton* AddButton(const app::Command& command);

  widgets::MsgAnswer Message(const widgets::MessageRequest& request);
  void ShowOutOfMemory();
  // The status icons of these broken rules shown, and the palette's warning with
  // `paletteWarning`; every other one hidden.
  void ShowStatusIcons(std::span<const image::SprayRule> broken, bool paletteWarning);
  void HideStatusIcons() { ShowStatusIcons({}, false); }
  // The preview, the info line and the status icons emptied: no spray is shown.
  void ClearSprayView();
  // A WAD spray or a file that does not load: the facts and icons of the bitmap before it go.
  void ForgetExaminedBitmap();
  void ShowBuildFailure(const spraybuild::BuildFailure& failure);
  // Every mod's new files of a Create Sprays run are in place, its last flush still to come:
  // the installed column shows them while the run ends.
  void OnSpraysInPlace();
  // The end of a Create Sprays run: the command states back, the outcome told once.
  void OnCreateSpraysFinished();
  spraybuild::SprayInstaller Installer() const;
  std::vector<std::size_t> SelectedModRows() const;
  void RefreshModLines(std::span<const std::size_t> rows);
  // The mods' spray files changed: the installed column is read again for the rows in view.
  void ShowInstalledAnew();
  // The name of the listed spray that shows `texture`; empty when none does.
  std::string InstalledSprayName(const wad::Bitmap8& texture) const;
  // The player's home folder, where Steam is looked for; empty for none.
  std::string HomeFolder() const;
  // The mod list shows the table's lines afresh.
  void ShowModLines();

  // A folder as the Locations menu shows it: empty when it fits, else with its middle left out.
  struct ShownFolder {
    const std::string& For(const QFont& font, int room, const std::string& path);
    std::string folder;
    QFont font;
    int width = -1;
    std::string shown;
  };
  ShownFolder m_sprayFolderShown;
  ShownFolder m_halfLifeFolderShown;

  // The models.
  collection::SprayCollection m_collection;
  mods::ModTable m_mods; // with the Half-Life folder, the retail mods and the other games
  SelectedSpray m_spray;
  app::CommandStates m_states;
  std::string m_programFolder;
  std::unique_ptr<platform::FolderClaim> m_folderClaim; // held while the window lives
  bool m_keepStoredSettings = false; // the stored retail mods could not be read: leave the file

  // How the window reaches the player and the host.
  widgets::IPrompts& m_prompts;
  MainWindowOptions m_options;
  bool m_ended = false; // done() was called
  int m_endResult = 0;
  QIcon m_icon;

  // The controls, in tab order.
  QWidget* m_client = nullptr; // the client area: the folder row over the two columns
  QMenuBar* m_menuBar = nullptr;
  QPushButton* m_openButton = nullptr;
  widgets::ElidedLabel* m_folderLine = nullptr;
  QComboBox* m_subfolderCombo = nullptr;
  QListView* m_sprayList = nullptr;
  widgets::LinesModel* m_sprayLines = nullptr;
  QPushButton* m_refreshButton = nullptr;
  QTreeView* m_modList = nullptr;
  app::ModTableModel* m_modTable = nullptr;
  QProgressBar* m_progressBar = nullptr;
  PreviewWidget m_preview;
  QLabel* m_infoLine = nullptr;
  QPushButton* m_applyToSelectedButton = nullptr;
  QPushButton* m_clearSelectedButton = nullptr;
  QPushButton* m_createSpraysButton = nullptr;
  QPushButton* m_cancelCreateSpraysButton = nullptr;
  QLabel* m_heightIcon = nullptr;
  QLabel* m_widthIcon = nullptr;
  QLabel* m_areaIcon = nullptr;
  QLabel* m_bitsIcon = nullptr;
  QLabel* m_paletteIcon = nullptr; // warns of a colour picture the game draws in one colour
  // The menu entries.
  QAction* m_importPictureAction = nullptr;
  QAction* m_pastePictureAction = nullptr;
  QAction* m_compileToWadAction = nullptr;
  QAction* m_suggestSizeAction = nullptr;
  QAction* m_restoreGameSprayAction = nullptr;
  QAction* m_exitAction = nullptr;
  QAction* m_changeSprayFolderAction = nullptr;
  QAction* m_changeHalfLifeFolderAction = nullptr;
  QAction* m_halfLifeNotInstalledAction = nullptr;
  QAction* m_addRetailModAction = nullptr;
  QAction* m_removeRetailModAction = nullptr;
  QAction* m_zoomActions[PreviewWidget::kMaxZoom] = {};
  QAction* m_zoomInAction = nullptr;
  QAction* m_zoomOutAction = nullptr;
  QAction* m_wallAction[3] = {}; // checkerboard, dark wall, light wall
  void OnWall(image::Wall wall);
  // One picture through the Import Picture dialog; the name of the spray saved, or empty.
  std::string ImportOnePicture(QImage picture, const std::string& pictureName);
  // Every picture of a dropped or named folder, with its first choices and no dialog.
  std::string ImportFolderPictures(const std::vector<std::string>& pictures);
  void SelectImportedSpray(const std::string& name);
  std::string PreviewBackgroundKey() const;
  QAction* m_helpContentsAction = nullptr;
  QAction* m_aboutAction = nullptr;
  std::unique_ptr<HelpWindow> m_helpWindow;

  // The Create Sprays run on its worker: its outcome, and the stop Cancel asks for, whose state
  // the worker shares so that it outlives neither; a compile that runs ends at once.
  bool m_installing = false;
  bool m_installedShown = false; // the run's new files shown in the installed column already
  QFutureWatcher<spraybuild::InstallReport> m_installWatcher;
  std::stop_source m_stopInstall;
};
