// The main window's controls, menu, start-up, modal run, shutdown and command states.
#include "app/MainWindow.h"

#include "app/Commands.h"
#include "app/HelpWindow.h"
#include "app/ModTableView.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SteamLocator.h"
#include "res/Artwork.h"
#include "settings/StoredSettings.h"
#include "widgets/ElidedLabel.h"
#include "widgets/LinesModel.h"
#include "widgets/ListSelection.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

using widgets::MessageRequest;
using widgets::MsgAnswer;
using widgets::MsgIcon;

namespace {

// A settings file the player made read-only, or something that is no file at all in its
// place, is left alone at exit on purpose; the start-up has already treated it as absent.
bool KeptOnPurpose(const std::string& path) {
  const platform::ReadResult existing = platform::ReadFileStart(path, 0);
  if (existing.error == std::errc::is_a_directory || existing.error == std::errc::invalid_argument)
    return true;
  return !existing.error && !existing.writable;
}

// Gives a list room for a number of lines of a number of characters of its font, so that it
// keeps its share of the window at any font size; a larger window gives it more. The list's own
// size hint is Qt's fixed one, whatever the font.
void GiveRoomFor(QAbstractScrollArea& list, int characters, int lines, int header = 0) {
  const QFontMetrics metrics(list.font());
  const int frame = 2 * list.frameWidth();
  list.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  list.setMinimumSize(characters * metrics.averageCharWidth() + frame,
                      header + lines * metrics.lineSpacing() + frame);
}

} // namespace

MainWindow::MainWindow(widgets::IPrompts& prompts, MainWindowOptions options)
    : QDialog(nullptr), m_prompts(prompts), m_options(std::move(options)),
      m_icon(res::ProgramIcon()) {}

MainWindow::~MainWindow() {
  // A run still going on is stopped (its compile at once, else before its next renames) and
  // waited for: it must not write into the mods after the window, and the program, are gone.
  if (m_installing) {
    m_stopInstall.request_stop();
    m_installWatcher.waitForFinished();
  }
  // The mod list's view outlives the table it shows, which goes with the window's members.
  if (m_modTable != nullptr) m_modTable->Detach();
  // The help is no longer needed once the main window goes.
  m_helpWindow.reset();
  // The settings are written at every ordinary end of a run, and only here.
  SaveSettings();
}

int MainWindow::exec() {
  StartUp();
  // Start-up may already have ended the run (out of memory while loading the settings).
  if (m_ended) return m_endResult;
  return QDialog::exec();
}

QAction* MainWindow::AddCommand(QMenu& menu, const app::Command& command) {
  QAction* action = menu.addAction(QCoreApplication::translate("Commands", command.caption));
  action->setObjectName(QString::fromUtf8(command.name));
  if (*command.shortcut != '\0') {
    action->setShortcut(QKeySequence(QString::fromUtf8(command.shortcut)));
    // The window holds every entry too, so its shortcut works while no menu is open.
    addAction(action);
  }
  return action;
}

QPushButton* MainWindow::AddButton(const app::Command& command) {
  auto* button =
      new QPushButton(QCoreApplication::translate("Commands", command.caption), m_client);
  button->setObjectName(QString::fromUtf8(command.name));
  // Not auto-default: Qt would make one of them answer Enter from every control.
  button->setAutoDefault(false);
  button->setEnabled(false);
  if (*command.shortcut != '\0')
    button->setShortcut(QKeySequence(QString::fromUtf8(command.shortcut)));
  return button;
}

void MainWindow::CreateControls() {
  setWindowTitle(QStringLiteral("Zavex"));
  // Caption with system menu, minimise and maximise boxes. The layout's own size is the
  // smallest; the lists and the preview take the room a larger window gives, the buttons
  // keep their size.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  // Pictures dropped on the window are imported as sprays.
  setAcceptDrops(true);

  m_client = new QWidget(this);
  m_client->setObjectName(QStringLiteral("client"));
  auto label = [](auto* made, const char* name) {
    made->setObjectName(QString::fromUtf8(name));
    made->setTextFormat(Qt::PlainText); // ampersands and angle brackets show as they are
    return made;
  };
  auto list = [&](const char* name, QAbstractItemView::SelectionMode mode,
                  widgets::LinesModel*& lines, int characters, int rows) {
    auto* view = new QListView(m_client);
    view->setObjectName(QString::fromUtf8(name));
    GiveRoomFor(*view, characters, rows);
    lines = new widgets::LinesModel(view);
    view->setModel(lines);
    view->setSelectionMode(mode);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setUniformItemSizes(true); // a hundred thousand lines stay quick to lay out
    return view;
  };

  // Created in the order Tab visits them. The Open button shows only its picture; its text is
  // its tooltip.
  m_openButton = AddButton(app::kOpen);
  m_openButton->setToolTip(tr("Open"));
  m_openButton->setAccessibleName(m_openButton->toolTip());
  m_openButton->setIcon(QIcon(res::OpenFolderPicture()));

  // A long folder path loses its middle on the line and shows whole as the tooltip, so the
  // line takes the room the row has rather than asking for the path's width.
  m_folderLine = label(new widgets::ElidedLabel(m_client), "folderLine");
  m_folderLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_folderLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  m_subfolderCombo = new QComboBox(m_client);
  m_subfolderCombo->setObjectName(QStringLiteral("subfolderBox"));
  m_subfolderCombo->setMaxVisibleItems(12);
  // Styles that drop a box down as a popup menu ignore the count above and can cover the
  // screen with two thousand subfolders; the list form keeps to it.
  m_subfolderCombo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // A subfolder with a long name does not widen the window: the box takes its column's width.
  m_subfolderCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_subfolderCombo->setMinimumContentsLength(12);

  m_sprayList = list("sprayList", QAbstractItemView::SingleSelection, m_sprayLines, 40, 6);

  m_refreshButton = AddButton(app::kRefresh);
  m_refreshButton->setEnabled(true);

  m_modList = app::CreateModTableView(m_client, m_mods, m_modTable);
  m_modTable->SetSprayNameOf(
      [this](const wad::Bitmap8& texture) { return InstalledSprayName(texture); });
  m_modList->setObjectName(QStringLiteral("modList"));
  // Four columns: room for a mod's folder, its game's name, a spray's name and what is
  // installed, each a dozen characters or more, so that the common names show whole.
  GiveRoomFor(*m_modList, 64, 7, m_modList->header()->sizeHint().height());

  m_progressBar = new QProgressBar(m_client);
  m_progressBar->setObjectName(QStringLiteral("progress"));
  m_progressBar->setTextVisible(false);
  m_progressBar->setRange(0, 100);
  m_progressBar->setValue(0);
  // A thin bar under the mod list: it shows how far a run is, with no text of its own.
  m_progressBar->setMaximumHeight(std::max(6, m_progressBar->fontMetrics().height() * 2 / 3));

  m_preview.setObjectName(QStringLiteral("preview"));
  m_preview.setParent(m_client);
  m_preview.KeepRoomFor(
      {tr("Error loading file."), tr("File not found."), tr("Too large to preview")});

  // The info line fits its text to its width with a smaller font where it must (SetFittedText),
  // so it takes the width of the preview's column rather than widening it.
  m_infoLine = label(new QLabel(m_client), "infoLine");
  m_infoLine->setAlignment(Qt::AlignCenter);
  m_infoLine->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_infoLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  m_applyToSelectedButton = AddButton(app::kApplyToSelected);
  m_clearSelectedButton = AddButton(app::kClearSelected);
  m_createSpraysButton = AddButton(app::kCreateSprays);
  // The run that does the work stands out as the largest button.
  m_createSpraysButton->setMinimumHeight(m_createSpraysButton->sizeHint().height() * 5 / 3);
  // Cancel stands where Create Sprays stands, shown only while a run goes on.
  m_cancelCreateSpraysButton = AddButton(app::kCancelCreateSprays);
  m_cancelCreateSpraysButton->setVisible(false);
  m_cancelCreateSpraysButton->setMinimumHeight(m_createSpraysButton->minimumHeight());

  // The colour-picture warning first, then one icon per broken rule.
  const struct {
    QLabel*& icon;
    const char* name;
    QPixmap picture;
  } icons[] = {{m_paletteIcon, "paletteIcon", res::PaletteWarningPicture()},
               {m_heightIcon, "heightIcon", res::StatusIconPicture(image::SprayRule::Height)},
               {m_widthIcon, "widthIcon", res::StatusIconPicture(image::SprayRule::Width)},
               {m_areaIcon, "areaIcon", res::StatusIconPicture(image::SprayRule::Area)},
               {m_bitsIcon, "bitsIcon", res::StatusIconPicture(image::SprayRule::Depth)}};
  auto* iconRow = new QHBoxLayout;
  iconRow->addStretch();
  for (const auto& icon : icons) {
    icon.icon = label(new QLabel(m_client), icon.name);
    icon.icon->setAlignment(Qt::AlignCenter);
    icon.icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    icon.icon->setPixmap(icon.picture);
    // A hidden icon keeps its room: the buttons below do not jump when a rule breaks.
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    icon.icon->setSizePolicy(policy);
    icon.icon->setVisible(false);
    icon.icon->setEnabled(false);
    iconRow->addWidget(icon.icon);
  }
  iconRow->addStretch();

  // The folder row on top; under it the spray and mod column beside the preview's column. The
  // lists share the height a larger window gives, the preview takes all of it, and the two
  // columns share the width.
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(m_openButton);
  folderRow->addWidget(m_folderLine, 1);

  auto* sprayColumn = new QVBoxLayout;
  sprayColumn->addWidget(m_subfolderCombo);
  sprayColumn->addWidget(m_sprayList, 1);
  sprayColumn->addWidget(m_refreshButton, 0, Qt::AlignHCenter);
  sprayColumn->addWidget(m_modList, 1);
  sprayColumn->addWidget(m_progressBar);

  // The three buttons are as wide as the widest of them, centred under the preview.
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_applyToSelectedButton);
  buttons->addWidget(m_clearSelectedButton);
  buttons->addWidget(m_createSpraysButton);
  buttons->addWidget(m_cancelCreateSpraysButton);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addLayout(buttons);
  buttonRow->addStretch();

  auto* previewColumn = new QVBoxLayout;
  previewColumn->addWidget(&m_preview, 1);
  previewColumn->addWidget(m_infoLine);
  previewColumn->addLayout(iconRow);
  previewColumn->addLayout(buttonRow);

  auto* grid = new QGridLayout(m_client);
  grid->addLayout(folderRow, 0, 0, 1, 2);
  grid->addLayout(sprayColumn, 1, 0);
  grid->addLayout(previewColumn, 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_client);
}

void MainWindow::CreateMenu() {
  m_menuBar = new QMenuBar(this);
  QMenu* file = m_menuBar->addMenu(tr("&File"));
  m_importPictureAction = AddCommand(*file, app::kImportPicture);
  m_pastePictureAction = AddCommand(*file, app::kPastePicture);
  file->addSeparator();
  m_compileToWadAction = AddCommand(*file, app::kCompileToWad);
  m_suggestSizeAction = AddCommand(*file, app::kSuggestSize);
  m_restoreGameSprayAction = AddCommand(*file, app::kRestoreGameSpray);
  file->addSeparator();
  m_exitAction = AddCommand(*file, app::kExit);

  QMenu* locations = m_menuBar->addMenu(tr("&Locations"));
  locations->setToolTipsVisible(true); // the folders, whole
  m_changeSprayFolderAction = AddCommand(*locations, app::kChangeSprayFolder);
  locations->addSeparator();
  m_changeHalfLifeFolderAction = AddCommand(*locations, app::kChangeHalfLifeFolder);
  m_halfLifeNotInstalledAction = AddCommand(*locations, app::kHalfLifeNotInstalled);
  locations->addSeparator();
  m_addRetailModAction = AddCommand(*locations, app::kAddRetailMod);
  m_removeRetailModAction = AddCommand(*locations, app::kRemoveRetailMod);

  QMenu* view = m_menuBar->addMenu(tr("&View"));
  auto* zoomLevels = new QActionGroup(this);
  const app::Command* levels[] = {&app::kZoom1, &app::kZoom2, &app::kZoom3, &app::kZoom4};
  for (int i = 0; i < PreviewWidget::kMaxZoom; ++i) {
    m_zoomActions[i] = AddCommand(*view, *levels[i]);
    m_zoomActions[i]->setCheckable(true);
    zoomLevels->addAction(m_zoomActions[i]);
  }
  view->addSeparator();
  m_zoomInAction = AddCommand(*view, app::kZoomIn);
  m_zoomOutAction = AddCommand(*view, app::kZoomOut);
  view->addSeparator();
  auto* walls = new QActionGroup(this);
  const app::Command* wallCommands[] = {&app::kWallCheckerboard, &app::kWallDark, &app::kWallLight};
  for (int i = 0; i < 3; ++i) {
    m_wallAction[i] = AddCommand(*view, *wallCommands[i]);
    m_wallAction[i]->setCheckable(true);
    walls->addAction(m_wallAction[i]);
    connect(m_wallAction[i], &QAction::triggered, this,
            [this, i] { OnWall(static_cast<image::Wall>(i)); });
  }
  m_wallAction[0]->setChecked(true);

  QMenu* help = m_menuBar->addMenu(tr("&Help"));
  m_helpContentsAction = AddCommand(*help, app::kHelpContents);
  help->addSeparator();
  m_aboutAction = AddCommand(*help, app::kAbout);
  layout()->setMenuBar(m_menuBar);
}

void MainWindow::ConnectCommands() {
  // Only the player's choice notifies, as with the original list controls: refilling the box
  // from the program does not.
  connect(m_subfolderCombo, &QComboBox::activated, this, &MainWindow::OnSelchangeSubfolder);
  // A refill resets the list's model, which takes the selection away without a notification,
  // so only the player's changes arrive here.
  connect(m_sprayList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &MainWindow::OnSelchangeSprayList);
  connect(m_modList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &MainWindow::OnSelchangeModList);

  connect(m_openButton, &QPushButton::clicked, this, &MainWindow::OnOpen);
  connect(m_refreshButton, &QPushButton::clicked, this, &MainWindow::OnRefresh);
  connect(m_applyToSelectedButton, &QPushButton::clicked, this, &MainWindow::OnApplyToSelected);
  connect(m_clearSelectedButton, &QPushButton::clicked, this, &MainWindow::OnClearSelected);
  connect(m_createSpraysButton, &QPushButton::clicked, this, &MainWindow::OnCreateSprays);
  connect(m_cancelCreateSpraysButton, &QPushButton::clicked, this,
          &MainWindow::OnCancelCreateSprays);
  // The worker's progress and its end arrive queued, on this thread.
  connect(&m_installWatcher, &QFutureWatcherBase::progressValueChanged, m_progressBar,
          &QProgressBar::setValue);
  connect(&m_installWatcher, &QFutureWatcherBase::finished, this,
          &MainWindow::OnCreateSpraysFinished);

  connect(m_importPictureAction, &QAction::triggered, this, &MainWindow::OnImportPicture);
  connect(m_pastePictureAction, &QAction::triggered, this, &MainWindow::OnPastePicture);
  connect(m_compileToWadAction, &QAction::triggered, this, &MainWindow::OnCompileToWad);
  connect(m_suggestSizeAction, &QAction::triggered, this, &MainWindow::OnSuggestSize);
  connect(m_restoreGameSprayAction, &QAction::triggered, this, &MainWindow::OnRestoreGameSpray);
  connect(m_exitAction, &QAction::triggered, this, &MainWindow::OnExit);
  connect(m_changeSprayFolderAction, &QAction::triggered, this, &MainWindow::OnChangeSprayFolder);
  connect(m_changeHalfLifeFolderAction, &QAction::triggered, this,
          &MainWindow::OnChangeHalfLifeFolder);
  connect(m_halfLifeNotInstalledAction, &QAction::triggered, this,
          &MainWindow::OnHalfLifeNotInstalled);
  connect(m_addRetailModAction, &QAction::triggered, this, &MainWindow::OnAddRetailMod);
  connect(m_removeRetailModAction, &QAction::triggered, this, &MainWindow::OnRemoveRetailMod);
  for (int i = 0; i < PreviewWidget::kMaxZoom; ++i)
    connect(m_zoomActions[i], &QAction::triggered, this, [this, i] { OnZoom(i + 1); });
  connect(m_zoomInAction, &QAction::triggered, this, [this] { OnZoom(m_preview.Zoom() + 1); });
  connect(m_zoomOutAction, &QAction::triggered, this, [this] { OnZoom(m_preview.Zoom() - 1); });
  connect(&m_preview, &PreviewWidget::ZoomRequested, this,
          [this](int step) { OnZoom(m_preview.Zoom() + step); });
  connect(m_helpContentsAction, &QAction::triggered, this, &MainWindow::OnHelpContents);
  connect(m_aboutAction, &QAction::triggered, this, &MainWindow::OnAbout);
}

bool MainWindow::StartUp() {
  // The program folder and the stored settings come first, with nothing said yet: the spray
  // folder they name is the longest read of the start-up (a hundred thousand sprays for some
  // players), and it is read on a helper thread while the controls are made, into a collection
  // of its own. What the settings have to tell the player is told once the window has its size.
  m_programFolder =
      m_options.programFolder ? *m_options.programFolder : platform::GetProgramFolder();
  settings::LoadResult stored = ReadStoredSettings();
  collection::SprayCollection early;
  early.SetFolder(stored.settings.sprayFolder);
  std::future<void> earlyReading;
  if (early.HasFolder()) {
    try {
      earlyReading = std::async(std::launch::async, [&early] { early.Reload(); });
    } catch (const std::system_error&) {
      // No thread to be had: the folder is read where it always was.
    }
  }

  // 1. The controls and the menu: from here on the window's controls exist.
  CreateControls();
  CreateMenu();
  ConnectCommands();

  // The window takes its size and place before anything is said: the start-up's messages are
  // centred on it, where it is about to appear, not on the screen's corner. The size the
  // layout asks for is also the smallest the window can be made.
  adjustSize();
  setMinimumSize(size());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // 2. The window's big and small icon. Qt gives the program no system menu to extend, so
  //    the Help menu's About entry is the way to the About box.
  setWindowIcon(m_icon);

  // 3. The temporaries an interrupted compile left behind in the program folder.
  // Another copy that runs may be making its temporaries now: they are left to it. The folder
  // is held alone only for the clean-up, never while a message waits for the player.
  m_folderClaim = std::make_unique<platform::FolderClaim>(m_programFolder);
  if (m_folderClaim->HoldAlone()) {
    DeleteLeftoverTempFiles();
    m_folderClaim->ShareAgain();
  }

  // 4. The stored settings, with the first-run notice when there are none.
  if (!LoadSettings(std::move(stored))) {
    Message({.text = tr("Thank you for using ZAVEX!\nBefore the first use, you must set up your "
                        "paths in the \"Locations\" menu.\nSee the ZAVEX documentation for help.")
                         .toStdString(),
             .caption = tr("No Stored Settings Detected").toStdString(),
             .icon = MsgIcon::Information});
    // A player who starts from Steam's own Half-Life need not hunt for its folder.
    if (m_mods.HalfLifeFolder().empty() && !m_ended) {
      if (const std::optional<std::string> found = FindHalfLife()) {
        const MsgAnswer answer =
            Message({.text = tr("Zavex found Half-Life in:\n%1\n\nUse this folder?")
                                 .arg(QString::fromStdString(*found))
                                 .toStdString(),
                     .caption = tr("Half-Life Found").toStdString(),
                     .icon = MsgIcon::Question,
                     .buttons = widgets::MsgButtons::YesNo,
                     .defaultAnswer = MsgAnswer::Yes});
        if (answer == MsgAnswer::Yes) m_mods.SetHalfLifeFolder(*found);
      }
    }
  }

  // 5. The folder line, the collection and the mods.
  ShowSprayFolder();
  m_spray.valid = false;
  // The spray folder goes on being read on its helper thread while the mods are listed: the two
  // reads share nothing. Its collection becomes the window's once the mods are listed; an error
  // of the read comes back here with its result. Where the early read has not served (no
  // thread for it, or the folder is no longer the one stored), the read starts now.
  collection::SprayCollection read = m_collection;
  collection::SprayCollection* reader = &read; // the one being read, the window's once read
  std::future<void> reading;
  if (earlyReading.valid() && early.Folder() == m_collection.Folder()) {
    reading = std::move(earlyReading);
    reader = &early;
  } else {
    if (earlyReading.valid()) earlyReading.get();
    try {
      reading = std::async(std::launch::async, [&read] { read.Reload(); });
    } catch (const std::system_error&) {
      read.Reload(); // no thread to be had: one after the other
    }
  }
  m_mods.SetOtherGameMods(FindOtherGameMods());
  BuildModList();
  {
    // A run ended while it installed may have left its new files beside the mods' sprays.
    // Looking for them reads every mod's folder, thousands for some players: that goes on
    // beside the reading of the spray folder and is over before the window takes a command.
    // With another copy running they may be its own run's, and stay.
    const bool alone = m_folderClaim->HoldAlone();
    const auto cleanUp = [alone, installer = Installer(), entries = m_mods.Entries()] {
      if (alone) installer.DeleteLeftoverReplacements(entries);
    };
    std::jthread helper;
    try {
      helper = std::jthread([&cleanUp] { cleanUp(); });
    } catch (const std::system_error&) {
      cleanUp(); // no thread to be had: one after the other, as before
    }
    if (reading.valid()) reading.get();
    m_collection = std::move(*reader);
    ShowSubfolders();
    FillSprayList();
  }
  m_folderClaim->ShareAgain();
  UpdateCommandStates();
  return true;
}

void MainWindow::done(int result) {
  // Every way out of the window (Esc, the close box, Exit, a fatal error) ends the modal run the
  // same way; a Create Sprays run is cancelled first, and what it did is told. Called during
  // start-up, before the modal loop, it leaves exec() nothing to run.
  if (m_installing) {
    OnCancelCreateSprays();
    WaitForCreateSprays();
  }
  m_ended = true;
  m_endResult = result;
  QDialog::done(result);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  done(QDialog::Rejected);
  event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Enter presses the push button that has the focus, as in any dialog. Elsewhere it does
  // nothing: a player pressing Enter in a list should not lose the window.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
      button->click();
    }
    event->accept();
    return;
  }
  // While sprays are installed Esc is Cancel: a player pressing it means to stop the run, not
  // to lose the window.
  if (event->key() == Qt::Key_Escape && m_installing) {
    OnCancelCreateSprays();
    event->accept();
    return;
  }
  // Esc ends the run like the close box (QDialog's own handling).
  QDialog::keyPressEvent(event);
}

settings::LoadResult MainWindow::ReadStoredSettings() const {
  // Without its own folder the program would read whatever Zavex.ini lies in the folder it was
  // started from; it starts afresh instead, and SaveSettings writes nothing either.
  if (m_programFolder.empty()) {
    settings::LoadResult none;
    none.notices.push_back(settings::LoadNotice::FirstRun);
    return none;
  }
  return settings::Load(m_programFolder + settings::kSettingsFileName);
}

bool MainWindow::LoadSettings(settings::LoadResult loaded) {
  m_collection.SetFolder(std::move(loaded.settings.sprayFolder));
  m_mods = mods::ModTable(std::move(loaded.settings.halfLifeFolder),
                          std::move(loaded.settings.retailMods));
  m_keepStoredSettings = loaded.keepFile;
  OnWall(image::WallNamed(loaded.settings.previewBackground).value_or(image::Wall::Checkerboard));
  bool found = true;
  for (const settings::LoadNotice notice : loaded.notices) {
    switch (notice) {
    case settings::LoadNotice::FirstRun: found = false; break;
    case settings::LoadNotice::OutOfMemory: ShowOutOfMemory(); break;
    case settings::LoadNotice::Damaged:
      Message({.text = settings::DescribeDamage(loaded.damage,
                                                m_programFolder + settings::kSettingsFileName),
               .caption = tr("Damaged Settings").toStdString(),
               .icon = MsgIcon::Exclamation});
      break;
    case settings::LoadNotice::SprayFolderGone:
      Message({.text = tr("The stored spray folder path does not exist. Please set your spray "
                          "folder location.")
                           .toStdString(),
               .caption = tr("Path Not Found").toStdString(),
               .icon = MsgIcon::Exclamation});
      break;
    case settings::LoadNotice::HalfLifeFolderGone:
      Message({.text = tr("The stored Half-Life folder path does not exist. Please set your "
                          "Half-Life folder location.")
                           .toStdString(),
               .caption = tr("Path Not Found").toStdString(),
               .icon = MsgIcon::Exclamation});
      break;
    }
  }
  return found;
}

bool MainWindow::SaveSettings() {
  if (m_keepStoredSettings || m_programFolder.empty()) return true;
  const std::string path = m_programFolder + settings::kSettingsFileName;
  const std::error_code error = settings::Save(path, {.sprayFolder = m_collection.Folder(),
                                                      .halfLifeFolder = m_mods.HalfLifeFolder(),
                                                      .retailMods = m_mods.RetailMods(),
                                                      .previewBackground = PreviewBackgroundKey()});
  // A read-only settings file is the player's way of keeping the settings as they are; any
  // other failure loses this run's changes, and the player must hear of it and why.
  if (error && !KeptOnPurpose(path)) {
    Message({.text = tr("The settings could not be saved to\n%1\n%2")
                         .arg(QString::fromStdString(path),
                              QString::fromStdString(platform::ErrorText(error)))
                         .toStdString(),
             .caption = tr("Settings Not Saved").toStdString(),
             .icon = MsgIcon::Exclamation});
    return false;
  }
  return true;
}

MsgAnswer MainWindow::Message(const MessageRequest& request) {
  return m_prompts.MessageBox(this, request);
}

void MainWindow::ShowOutOfMemory() {
  Message({.text = tr("Out of memory.\nApplication must terminate.").toStdString(),
           .caption = tr("Cannot Allocate Memory").toStdString(),
           .icon = MsgIcon::Stop});
  done(0);
}

void MainWindow::ShowStatusIcons(std::span<const image::SprayRule> broken, bool paletteWarning) {
  // Each icon is set once, to how it ends: one hidden and shown again would have the window's
  // layout worked out twice on every selection of a spray that breaks the same rules.
  const auto breaks = [&](image::SprayRule rule) {
    return std::find(broken.begin(), broken.end(), rule) != broken.end();
  };
  const std::pair<QLabel*, bool> icons[] = {{m_heightIcon, breaks(image::SprayRule::Height)},
                                            {m_widthIcon, breaks(image::SprayRule::Width)},
                                            {m_bitsIcon, breaks(image::SprayRule::Depth)},
                                            {m_areaIcon, breaks(image::SprayRule::Area)},
                                            {m_paletteIcon, paletteWarning}};
  for (const auto& [icon, shown] : icons) {
    icon->setVisible(shown);
    icon->setEnabled(shown);
  }
}

std::vector<std::size_t> MainWindow::SelectedModRows() const {
  return widgets::SelectedRows(*m_modList);
}

void MainWindow::UpdateCommandStates() {
  if (m_client == nullptr) return;
  const std::vector<std::size_t> rows = SelectedModRows();
  // A long folder loses its middle in the menu, which would otherwise run off the screen; the
  // entry's tooltip has it whole.
  const QFont menuFont = m_changeSprayFolderAction->font();
  const int room = screen() ? screen()->availableGeometry().width() / 2 : 600;
  const auto shown = [&](ShownFolder& known, const std::string& folder) -> const std::string& {
    return known.For(menuFont, room, folder);
  };
  m_changeSprayFolderAction->setToolTip(QString::fromStdString(m_collection.Folder()));
  const std::string& halfLifeFolder = m_mods.HalfLifeFolder();
  m_changeHalfLifeFolderAction->setToolTip(QString::fromStdString(halfLifeFolder));
  m_states = app::Compute({.sprayFolder = m_collection.Folder(),
                           .halfLifeFolder = halfLifeFolder,
                           .sprayFolderShown = shown(m_sprayFolderShown, m_collection.Folder()),
                           .halfLifeFolderShown = shown(m_halfLifeFolderShown, halfLifeFolder),
                           .hasRetailMods = !m_mods.RetailMods().empty(),
                           .spraySelected = m_sprayList->selectionModel()->hasSelection(),
                           .sprayValid = m_spray.valid,
                           .sizeValid = m_spray.sizeValid,
                           .modsSelected = static_cast<int>(rows.size()),
                           .selectedAssigned = m_mods.AnyAssigned(rows),
                           .anyAssigned = m_mods.AnyAssigned(),
                           .zoom = m_preview.Zoom(),
                           .maxZoom = PreviewWidget::kMaxZoom,
                           .installing = m_installing});
  m_openButton->setEnabled(m_states.open);
  m_refreshButton->setEnabled(m_states.refresh);
  m_changeSprayFolderAction->setEnabled(m_states.changeFolders);
  m_changeHalfLifeFolderAction->setEnabled(m_states.changeFolders);
  m_addRetailModAction->setEnabled(m_states.addRetailMod);
  // Cancel takes Create Sprays' place, and the focus with it when Create Sprays had it.
  const bool focusOnCreate =
      m_createSpraysButton->hasFocus() || m_cancelCreateSpraysButton->hasFocus();
  m_createSpraysButton->setVisible(!m_states.cancelCreateSprays);
  m_cancelCreateSpraysButton->setVisible(m_states.cancelCreateSprays);
  m_cancelCreateSpraysButton->setEnabled(m_states.cancelCreateSprays);
  if (focusOnCreate)
    (m_states.cancelCreateSprays ? m_cancelCreateSpraysButton : m_createSpraysButton)->setFocus();
  m_applyToSelectedButton->setEnabled(m_states.applyToSelected);
  m_clearSelectedButton->setEnabled(m_states.clearSelected);
  m_createSpraysButton->setEnabled(m_states.createSprays);
  m_compileToWadAction->setEnabled(m_states.compileToWad);
  m_suggestSizeAction->setEnabled(m_states.suggestSize);
  m_restoreGameSprayAction->setEnabled(m_states.restoreGameSpray);
  m_halfLifeNotInstalledAction->setEnabled(m_states.halfLifeNotInstalled);
  m_removeRetailModAction->setEnabled(m_states.removeRetailMod);
  m_zoomInAction->setEnabled(m_states.zoomIn);
  m_zoomOutAction->setEnabled(m_states.zoomOut);
  for (int i = 0; i < PreviewWidget::kMaxZoom; ++i)
    m_zoomActions[i]->setChecked(m_states.zoomChecked == i + 1);
  m_changeSprayFolderAction->setText(QString::fromStdString(m_states.changeSprayFolderText));
  m_changeHalfLifeFolderAction->setText(QString::fromStdString(m_states.changeHalfLifeFolderText));
}

const std::string& MainWindow::ShownFolder::For(const QFont& font, int room,
                                                const std::string& path) {
  // The states are worked out after every change and the folders seldom change, while eliding
  // a path means shaping its text: it is done again only when something it depends on changed.
  if (path == folder && room == width && font == this->font) return shown;
  folder = path;
  width = room;
  this->font = font;
  const QString whole = QString::fromStdString(path);
  const QString elided = QFontMetrics(font).elidedText(whole, Qt::ElideMiddle, room);
  shown = elided == whole ? std::string() : elided.toStdString();
  return shown;
}

std::string MainWindow::HomeFolder() const {
  return m_options.homeFolder ? *m_options.homeFolder : QDir::homePath().toStdString();
}

std::optional<std::string> MainWindow::FindHalfLife() const {
  const std::string home = HomeFolder();
  if (home.empty()) return std::nullopt;
  return platform::FindHalfLifeFolder(home);
}

std::string MainWindow::SteamGamesFolder() const {
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return platform::SteamGamesFolder(home).value_or(std::string());
}

std::vector<platform::OtherGameMod> MainWindow::FindOtherGameMods() const {
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return platform::OtherGameMods(home);
}

std::string MainWindow::PreviewBackgroundKey() const {
  // The checkerboard is what every version shows: a file that never chose another wall stays
  // as it was.
  const image::Wall wall = m_preview.Wall();
  return wall == image::Wall::Checkerboard ? std::string() : std::string(image::WallName(wall));
}

void MainWindow::OnWall(image::Wall wall) {
  m_preview.SetWall(wall);
  m_wallAction[static_cast<int>(wall)]->setChecked(true);
}

void MainWindow::OnZoom(int zoom) {
  m_preview.SetZoom(zoom);
  UpdateCommandStates();
}

void MainWindow::OnExit() {
  done(0);
}
