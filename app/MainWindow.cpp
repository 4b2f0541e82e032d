// The main window's controls, menu, start-up, modal run, shutdown and command states.
#include "app/MainWindow.h"

#include "app/Commands.h"
#include "app/HelpWindow.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SteamLocator.h"
#include "res/Artwork.h"
#include "settings/StoredSettings.h"
#include "widgets/AnchoredArea.h"
#include "widgets/DialogUnits.h"
#include "widgets/ElidedLabel.h"
#include "widgets/LinesModel.h"
#include "widgets/ListSelection.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cerrno>

using widgets::MessageRequest;
using widgets::MsgAnswer;
using widgets::MsgIcon;

namespace {

// A settings file the player made read-only, or something that is no file at all in its
// place, is left alone at exit on purpose; the start-up has already treated it as absent.
bool KeptOnPurpose(const std::string& path) {
  const platform::ReadResult existing = platform::ReadFileStart(path, 0);
  if (existing.error == EISDIR || existing.error == EINVAL) return true;
  return existing.error == 0 && !existing.writable;
}


} // namespace

MainWindow::MainWindow(widgets::IPrompts& prompts, MainWindowOptions options)
    : QDialog(nullptr), m_prompts(prompts), m_options(std::move(options)),
      m_hIcon(res::ProgramIcon()) {}

MainWindow::~MainWindow() {
  OnDestroy();
  // The settings are written at every ordinary end of a run, and only here.
  SaveSettings();
}

int MainWindow::DoModal() {
  OnInitDialog();
  // Start-up may already have ended the run (out of memory while loading the settings).
  if (m_bEnded) return m_nEndResult;
  show();
  m_bRunning = true;
  const int result = exec();
  m_bRunning = false;
  return result;
}

QAction* MainWindow::AddCommand(QMenu& menu, const app::Command& command) {
  QAction* action = menu.addAction(QString::fromUtf8(command.caption));
  action->setObjectName(QString::fromUtf8(command.name));
  if (*command.shortcut != '\0') {
    action->setShortcut(QKeySequence(QString::fromUtf8(command.shortcut)));
    // The window holds every entry too, so its shortcut works while no menu is open.
    addAction(action);
  }
  return action;
}

QPushButton* MainWindow::AddButton(const app::Command& command) {
  auto* button = new QPushButton(QString::fromUtf8(command.caption), m_pClient);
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

  auto* area = new widgets::AnchoredArea(this);
  m_pClient = area;
  m_pClient->setObjectName(QStringLiteral("client"));
  const widgets::CDialogUnits units(m_pClient->font());
  area->SetBaseSize(units.ToPixels(227, 191));
  // The left column takes half the gained width, the preview's column the other half; the
  // two lists share the gained height, the preview takes all of it.
  using widgets::Anchor;
  auto place = [&](QWidget* control, const char* name, int x, int y, int cx, int cy,
                   Anchor anchor) {
    if (control->objectName().isEmpty()) control->setObjectName(QString::fromUtf8(name));
    area->Place(control, units.ToPixels(x, y, cx, cy), anchor);
  };
  auto label = [&](const char* name, Qt::Alignment align, int x, int y, int cx, int cy,
                   Anchor anchor) {
    auto* l = new QLabel(m_pClient);
    l->setTextFormat(Qt::PlainText); // ampersands and angle brackets show as they are
    l->setAlignment(align);
    place(l, name, x, y, cx, cy, anchor);
    return l;
  };
  auto list = [&](const char* name, QAbstractItemView::SelectionMode mode,
                  widgets::LinesModel*& lines, int x, int y, int cx, int cy, Anchor anchor) {
    auto* view = new QListView(m_pClient);
    lines = new widgets::LinesModel(view);
    view->setModel(lines);
    view->setSelectionMode(mode);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setUniformItemSizes(true); // a hundred thousand lines stay quick to lay out
    place(view, name, x, y, cx, cy, anchor);
    return view;
  };

  // Created in template order, which is also the tab order. The Open button shows only its
  // picture; the size leaves no room for the text, so the text becomes its tooltip.
  m_btnOpen = AddButton(app::kOpen);
  m_btnOpen->setToolTip(QStringLiteral("Open"));
  m_btnOpen->setAccessibleName(QStringLiteral("Open"));
  m_btnOpen->setIcon(QIcon(res::OpenFolderPicture()));
  place(m_btnOpen, "", 5, 4, 25, 12, {});

  // A long folder path loses its middle on the line and shows whole as the tooltip.
  auto* folderLine = new widgets::ElidedLabel(m_pClient);
  folderLine->setTextFormat(Qt::PlainText);
  folderLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  place(folderLine, "folderLine", 35, 4, 185, 12, {.width = 4});
  m_stcFolderLine = folderLine;

  m_cboSubfolder = new QComboBox(m_pClient);
  m_cboSubfolder->setMaxVisibleItems(12);
  // Styles that drop a box down as a popup menu ignore the count above and can cover the
  // screen with two thousand subfolders; the list form keeps to it.
  m_cboSubfolder->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // The template's height includes the drop-down; the closed box keeps its own height.
  QRect box = units.ToPixels(5, 20, 130, 60);
  box.setHeight(m_cboSubfolder->sizeHint().height());
  m_cboSubfolder->setObjectName(QStringLiteral("subfolderBox"));
  area->Place(m_cboSubfolder, box, {.width = 2});

  m_lstSprays = list("sprayList", QAbstractItemView::SingleSelection, m_sprayLines, 5, 35, 130, 55,
                     {.width = 2, .height = 2});

  m_btnRefresh = AddButton(app::kRefresh);
  m_btnRefresh->setEnabled(true);
  place(m_btnRefresh, "", 45, 94, 50, 12, {.x = 1, .y = 2});

  m_lstMods = list("modList", QAbstractItemView::ExtendedSelection, m_modLines, 5, 110, 130, 65,
                   {.y = 2, .width = 2, .height = 2});
  m_lstMods->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  m_ctlProgress = new QProgressBar(m_pClient);
  m_ctlProgress->setTextVisible(false);
  m_ctlProgress->setRange(0, 100);
  m_ctlProgress->setValue(0);
  place(m_ctlProgress, "progress", 5, 180, 130, 5, {.y = 4, .width = 2});

  m_preview.setObjectName(QStringLiteral("preview"));
  m_preview.Create(m_pClient, units.ToPixels(145, 20, 75, 70));
  area->Place(&m_preview, units.ToPixels(145, 20, 75, 70), {.x = 2, .width = 2, .height = 4});

  m_stcInfoLine = label("infoLine", Qt::AlignCenter, 145, 94, 75, 12, {.x = 2, .y = 4, .width = 2});
  m_stcInfoLine->setFrameStyle(QFrame::Box | QFrame::Plain);

  m_btnApplyToSelected = AddButton(app::kApplyToSelected);
  const Anchor underPreview{.x = 3, .y = 4};
  place(m_btnApplyToSelected, "", 150, 120, 65, 15, underPreview);
  m_btnClearSelected = AddButton(app::kClearSelected);
  place(m_btnClearSelected, "", 150, 140, 65, 15, underPreview);
  m_btnCreateSprays = AddButton(app::kCreateSprays);
  place(m_btnCreateSprays, "", 150, 160, 65, 25, underPreview);

  const struct {
    QLabel*& icon;
    const char* name;
    image::SprayRule rule;
    int x;
  } icons[] = {{m_stcHeightIcon, "heightIcon", image::SprayRule::Height, 155},
               {m_stcWidthIcon, "widthIcon", image::SprayRule::Width, 170},
               {m_stcAreaIcon, "areaIcon", image::SprayRule::Area, 185},
               {m_stcBitsIcon, "bitsIcon", image::SprayRule::Depth, 200}};
  for (const auto& icon : icons) {
    icon.icon = label(icon.name, Qt::AlignCenter, icon.x, 108, 11, 10, underPreview);
    icon.icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    icon.icon->setPixmap(res::StatusIconPicture(icon.rule));
    icon.icon->setVisible(false);
    icon.icon->setEnabled(false);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_pClient);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
}

void MainWindow::CreateMenu() {
  m_pMenuBar = new QMenuBar(this);
  QMenu* file = m_pMenuBar->addMenu(QStringLiteral("&File"));
  m_actImportPicture = AddCommand(*file, app::kImportPicture);
  m_actPastePicture = AddCommand(*file, app::kPastePicture);
  file->addSeparator();
  m_actCompileToWad = AddCommand(*file, app::kCompileToWad);
  m_actSuggestSize = AddCommand(*file, app::kSuggestSize);
  m_actRestoreGameSpray = AddCommand(*file, app::kRestoreGameSpray);
  file->addSeparator();
  m_actExit = AddCommand(*file, app::kExit);

  QMenu* locations = m_pMenuBar->addMenu(QStringLiteral("&Locations"));
  locations->setToolTipsVisible(true); // the folders, whole
  m_actChangeSprayFolder = AddCommand(*locations, app::kChangeSprayFolder);
  locations->addSeparator();
  m_actChangeHalfLifeFolder = AddCommand(*locations, app::kChangeHalfLifeFolder);
  m_actHalfLifeNotInstalled = AddCommand(*locations, app::kHalfLifeNotInstalled);
  locations->addSeparator();
  m_actAddRetailMod = AddCommand(*locations, app::kAddRetailMod);
  m_actRemoveRetailMod = AddCommand(*locations, app::kRemoveRetailMod);

  QMenu* view = m_pMenuBar->addMenu(QStringLiteral("&View"));
  auto* zoomLevels = new QActionGroup(this);
  const app::Command* levels[] = {&app::kZoom1, &app::kZoom2, &app::kZoom3, &app::kZoom4};
  for (int i = 0; i < CPreviewWidget::kMaxZoom; ++i) {
    m_actZoom[i] = AddCommand(*view, *levels[i]);
    m_actZoom[i]->setCheckable(true);
    zoomLevels->addAction(m_actZoom[i]);
  }
  view->addSeparator();
  m_actZoomIn = AddCommand(*view, app::kZoomIn);
  m_actZoomOut = AddCommand(*view, app::kZoomOut);
  view->addSeparator();
  auto* walls = new QActionGroup(this);
  const app::Command* wallCommands[] = {&app::kWallCheckerboard, &app::kWallDark, &app::kWallLight};
  for (int i = 0; i < 3; ++i) {
    m_actWall[i] = AddCommand(*view, *wallCommands[i]);
    m_actWall[i]->setCheckable(true);
    walls->addAction(m_actWall[i]);
    connect(m_actWall[i], &QAction::triggered, this,
            [this, i] { OnWall(static_cast<image::Wall>(i)); });
  }
  m_actWall[0]->setChecked(true);

  QMenu* help = m_pMenuBar->addMenu(QStringLiteral("&Help"));
  m_actHelpContents = AddCommand(*help, app::kHelpContents);
  help->addSeparator();
  m_actAbout = AddCommand(*help, app::kAbout);
  layout()->setMenuBar(m_pMenuBar);
}

void MainWindow::ConnectCommands() {
  // Only the player's choice notifies, as with the original list controls: refilling the box
  // from the program does not.
  connect(m_cboSubfolder, &QComboBox::activated, this, &MainWindow::OnSelchangeSubfolder);
  // A refill resets the list's model, which takes the selection away without a notification,
  // so only the player's changes arrive here.
  connect(m_lstSprays->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &MainWindow::OnSelchangeSprayList);
  connect(m_lstMods->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &MainWindow::OnSelchangeModList);

  connect(m_btnOpen, &QPushButton::clicked, this, &MainWindow::OnOpen);
  connect(m_btnRefresh, &QPushButton::clicked, this, &MainWindow::OnRefresh);
  connect(m_btnApplyToSelected, &QPushButton::clicked, this, &MainWindow::OnApplyToSelected);
  connect(m_btnClearSelected, &QPushButton::clicked, this, &MainWindow::OnClearSelected);
  connect(m_btnCreateSprays, &QPushButton::clicked, this, &MainWindow::OnCreateSprays);

  connect(m_actImportPicture, &QAction::triggered, this, &MainWindow::OnImportPicture);
  connect(m_actPastePicture, &QAction::triggered, this, &MainWindow::OnPastePicture);
  connect(m_actCompileToWad, &QAction::triggered, this, &MainWindow::OnCompileToWad);
  connect(m_actSuggestSize, &QAction::triggered, this, &MainWindow::OnSuggestSize);
  connect(m_actRestoreGameSpray, &QAction::triggered, this, &MainWindow::OnRestoreGameSpray);
  connect(m_actExit, &QAction::triggered, this, &MainWindow::OnExit);
  connect(m_actChangeSprayFolder, &QAction::triggered, this, &MainWindow::OnChangeSprayFolder);
  connect(m_actChangeHalfLifeFolder, &QAction::triggered, this,
          &MainWindow::OnChangeHalfLifeFolder);
  connect(m_actHalfLifeNotInstalled, &QAction::triggered, this,
          &MainWindow::OnHalfLifeNotInstalled);
  connect(m_actAddRetailMod, &QAction::triggered, this, &MainWindow::OnAddRetailMod);
  connect(m_actRemoveRetailMod, &QAction::triggered, this, &MainWindow::OnRemoveRetailMod);
  for (int i = 0; i < CPreviewWidget::kMaxZoom; ++i)
    connect(m_actZoom[i], &QAction::triggered, this, [this, i] { OnZoom(i + 1); });
  connect(m_actZoomIn, &QAction::triggered, this, [this] { OnZoom(m_preview.Zoom() + 1); });
  connect(m_actZoomOut, &QAction::triggered, this, [this] { OnZoom(m_preview.Zoom() - 1); });
  connect(&m_preview, &CPreviewWidget::ZoomRequested, this,
          [this](int step) { OnZoom(m_preview.Zoom() + step); });
  connect(m_actHelpContents, &QAction::triggered, this, &MainWindow::OnHelpContents);
  connect(m_actAbout, &QAction::triggered, this, &MainWindow::OnAbout);
}

bool MainWindow::OnInitDialog() {
  // 1. The controls and the menu: from here on the window's controls exist.
  CreateControls();
  CreateMenu();
  ConnectCommands();

  // The window takes its place before anything is said: the start-up's messages are centred
  // on it, where it is about to appear, not on the screen's corner.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // 2. The window's big and small icon. Qt gives the program no system menu to extend, so
  //    the Help menu's About entry is the way to the About box.
  setWindowIcon(m_hIcon);

  // 3. The program folder, and the temporaries an interrupted compile left behind there.
  m_programFolder =
      m_options.programFolder ? *m_options.programFolder : platform::GetProgramFolder();
  DeleteLeftoverTempFiles();

  // 4. The stored settings, with the first-run notice when there are none.
  if (!LoadSettings()) {
    Message({.text = "Thank you for using ZAVEX!\nBefore the first use, you must setup your paths "
                     "in the \"Locations\" menu.\nSee the ZAVEX documentation for help.",
             .caption = "No Stored Settings Detected",
             .icon = MsgIcon::Information});
    // A player who starts from Steam's own Half-Life need not hunt for its folder.
    if (m_halfLifeFolder.empty() && !m_bEnded) {
      if (const std::optional<std::string> found = FindHalfLife()) {
        const MsgAnswer answer =
            Message({.text = "Zavex found Half-Life in:\n" + *found + "\n\nUse this folder?",
                     .caption = "Half-Life Found",
                     .icon = MsgIcon::Question,
                     .buttons = widgets::MsgButtons::YesNo,
                     .defaultAnswer = MsgAnswer::Yes});
        if (answer == MsgAnswer::Yes) m_halfLifeFolder = *found;
      }
    }
  }

  // 5. The folder line, the collection and the mods.
  ShowSprayFolder();
  m_spray.valid = false;
  FillSubfolderBox();
  FillSprayList();
  BuildModList();
  // A run ended while it installed may have left its new files beside the mods' sprays.
  Installer().DeleteLeftoverReplacements(m_mods.Entries());
  UpdateCommandStates();
  return true;
}

void MainWindow::EndDialog(int nResult) {
  m_bEnded = true;
  m_nEndResult = nResult;
  if (m_bRunning) QDialog::done(nResult);
}

void MainWindow::done(int nResult) {
  // Every way out of the window (Esc, the close box, Exit) ends the modal run the same way.
  m_bEnded = true;
  m_nEndResult = nResult;
  QDialog::done(nResult);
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
  // Esc ends the run like the close box (QDialog's own handling).
  QDialog::keyPressEvent(event);
}

bool MainWindow::LoadSettings() {
  settings::LoadResult loaded = settings::Load(m_programFolder + settings::kSettingsFileName);
  m_collection.SetFolder(std::move(loaded.settings.sprayFolder));
  m_halfLifeFolder = std::move(loaded.settings.halfLifeFolder);
  m_retailMods = std::move(loaded.settings.retailMods);
  m_bKeepStoredSettings = loaded.keepFile;
  OnWall(image::WallNamed(loaded.settings.previewBackground).value_or(image::Wall::Checkerboard));
  bool found = true;
  for (const settings::LoadNotice notice : loaded.notices) {
    switch (notice) {
    case settings::LoadNotice::FirstRun: found = false; break;
    case settings::LoadNotice::OutOfMemory: ShowOutOfMemory(); break;
    case settings::LoadNotice::DamagedCount: {
      const settings::DamagedLine& damaged = loaded.damaged;
      std::string text = "Line " + std::to_string(damaged.line) + " of the settings file\n" +
                         m_programFolder + settings::kSettingsFileName + "\nreads \"" +
                         damaged.text + "\", which is no number of retail mods.\n\n" +
                         "Zavex starts with your folders and without the retail mods. ";
      text += damaged.copyError == 0 ? "The damaged file is kept as\n" + damaged.copy
                                     : "A copy of the damaged file could not be made: " +
                                           platform::ErrorText(damaged.copyError);
      Message({.text = text, .caption = "Damaged Settings", .icon = MsgIcon::Exclamation});
      break;
    }
    case settings::LoadNotice::SprayFolderGone:
      Message({.text = "The stored spray folder path does not exists. Please set your spray "
                       "folder location.",
               .caption = "Path Not Found",
               .icon = MsgIcon::Exclamation});
      break;
    case settings::LoadNotice::HalfLifeFolderGone:
      Message({.text = "The stored Half-Life folder path does not exists. Please set your "
                       "Half-Life folder location.",
               .caption = "Path Not Found",
               .icon = MsgIcon::Exclamation});
      break;
    }
  }
  return found;
}

bool MainWindow::SaveSettings() {
  if (m_bKeepStoredSettings || m_programFolder.empty()) return true;
  const std::string path = m_programFolder + settings::kSettingsFileName;
  const int error = settings::Save(path, {.sprayFolder = m_collection.Folder(),
                                          .halfLifeFolder = m_halfLifeFolder,
                                          .retailMods = m_retailMods,
                                          .previewBackground = PreviewBackgroundKey()});
  // A read-only settings file is the player's way of keeping the settings as they are; any
  // other failure loses this run's changes, and the player must hear of it and why.
  if (error != 0 && !KeptOnPurpose(path)) {
    Message(
        {.text = "The settings could not be saved to\n" + path + "\n" + platform::ErrorText(error),
         .caption = "Settings Not Saved",
         .icon = MsgIcon::Exclamation});
    return false;
  }
  return true;
}

MsgAnswer MainWindow::Message(const MessageRequest& request) {
  return m_prompts.MessageBox(this, request);
}

void MainWindow::ShowOutOfMemory() {
  Message({.text = "Out of memory.\nApplication must terminate.",
           .caption = "Cannot Allocate Memory",
           .icon = MsgIcon::Stop});
  EndDialog(0);
}

void MainWindow::HideStatusIcons() {
  for (QLabel* icon : {m_stcHeightIcon, m_stcWidthIcon, m_stcBitsIcon, m_stcAreaIcon}) {
    icon->setVisible(false);
    icon->setEnabled(false);
  }
}

std::vector<std::size_t> MainWindow::SelectedModRows() const {
  return widgets::SelectedRows(*m_lstMods);
}

void MainWindow::UpdateCommandStates() {
  if (m_pClient == nullptr) return;
  const std::vector<std::size_t> rows = SelectedModRows();
  // A long folder loses its middle in the menu, which would otherwise run off the screen; the
  // entry's tooltip has it whole.
  const QFont menuFont = m_actChangeSprayFolder->font();
  const int room = screen() ? screen()->availableGeometry().width() / 2 : 600;
  const auto shown = [&](ShownFolder& known, const std::string& folder) -> const std::string& {
    return known.For(menuFont, room, folder);
  };
  m_actChangeSprayFolder->setToolTip(QString::fromStdString(m_collection.Folder()));
  m_actChangeHalfLifeFolder->setToolTip(QString::fromStdString(m_halfLifeFolder));
  m_states = app::Compute({.sprayFolder = m_collection.Folder(),
                           .halfLifeFolder = m_halfLifeFolder,
                           .sprayFolderShown = shown(m_sprayFolderShown, m_collection.Folder()),
                           .halfLifeFolderShown = shown(m_halfLifeFolderShown, m_halfLifeFolder),
                           .hasRetailMods = !m_retailMods.empty(),
                           .spraySelected = m_lstSprays->selectionModel()->hasSelection(),
                           .sprayValid = m_spray.valid,
                           .sizeValid = m_spray.sizeValid,
                           .modsSelected = static_cast<int>(rows.size()),
                           .selectedAssigned = m_mods.AnyAssigned(rows),
                           .anyAssigned = m_mods.AnyAssigned(),
                           .zoom = m_preview.Zoom(),
                           .maxZoom = CPreviewWidget::kMaxZoom});
  m_btnOpen->setEnabled(m_states.open);
  m_btnApplyToSelected->setEnabled(m_states.applyToSelected);
  m_btnClearSelected->setEnabled(m_states.clearSelected);
  m_btnCreateSprays->setEnabled(m_states.createSprays);
  m_actCompileToWad->setEnabled(m_states.compileToWad);
  m_actSuggestSize->setEnabled(m_states.suggestSize);
  m_actRestoreGameSpray->setEnabled(m_states.restoreGameSpray);
  m_actHalfLifeNotInstalled->setEnabled(m_states.halfLifeNotInstalled);
  m_actRemoveRetailMod->setEnabled(m_states.removeRetailMod);
  m_actZoomIn->setEnabled(m_states.zoomIn);
  m_actZoomOut->setEnabled(m_states.zoomOut);
  for (int i = 0; i < CPreviewWidget::kMaxZoom; ++i)
    m_actZoom[i]->setChecked(m_states.zoomChecked == i + 1);
  m_actChangeSprayFolder->setText(QString::fromStdString(m_states.changeSprayFolderText));
  m_actChangeHalfLifeFolder->setText(QString::fromStdString(m_states.changeHalfLifeFolderText));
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

std::optional<std::string> MainWindow::FindHalfLife() const {
  const std::string home =
      m_options.homeFolder ? *m_options.homeFolder : QDir::homePath().toStdString();
  if (home.empty()) return std::nullopt;
  return platform::FindHalfLifeFolder(home);
}

std::string MainWindow::PreviewBackgroundKey() const {
  // The checkerboard is what every version shows: a file that never chose another wall stays
  // as it was.
  const image::Wall wall = m_preview.Wall();
  return wall == image::Wall::Checkerboard ? std::string() : std::string(image::WallName(wall));
}

void MainWindow::OnWall(image::Wall wall) {
  m_preview.SetWall(wall);
  m_actWall[static_cast<int>(wall)]->setChecked(true);
}

void MainWindow::OnZoom(int zoom) {
  m_preview.SetZoom(zoom);
  UpdateCommandStates();
}

void MainWindow::OnExit() {
  EndDialog(0);
}
