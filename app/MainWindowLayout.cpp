// The main window's controls and menu bar, laid out in dialog units.
#include "app/ZavexDlg.h"

#include "platform/DialogUnits.h"
#include "res/Artwork.h"
#include "res/Resource.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the main window's fixed layout and its menu bar, and finds their parts again by number.
// CreateControls makes the client widget and its controls and installs the dialog's layout;
// CreateMenu then walks the static menu table and hangs the bar on that layout, so it has to run
// second. Both give each control or command its identifier as object name, which is what
// GetDlgItem and CommandAction search for.
struct MenuEntry {
  int nID; // 0 for a separator
  const char* text;
  bool initiallyGrey;
};

// The entry lists may be used at any time: the arrays behind them live as long as kMenus itself,
// which is static.
struct MenuTemplate {
  const char* title;
  std::initializer_list<MenuEntry> entries;
};

// Menu 130.
const MenuTemplate kMenus[] = {
    {"&File",
     {{res::ID_COMPILE_TO_WAD, "&Compile To Wad...", true},
      {res::ID_SUGGEST_SIZE, "&Suggest Size...", true},
      {0, nullptr, false},
      {res::ID_EXIT, "E&xit", false}}},
    {"&Locations",
     {{res::ID_CHANGE_SPRAY_FOLDER, "Change &Spray Folder: ", false},
      {0, nullptr, false},
      {res::ID_CHANGE_HALF_LIFE_FOLDER, "Change &Half-Life Folder: ", false},
      {res::ID_HALF_LIFE_NOT_INSTALLED, "Half-Life Is Not &Installed", true},
      {0, nullptr, false},
      {res::ID_ADD_RETAIL_MOD, "&Add Retail Mod...", false},
      {res::ID_REMOVE_RETAIL_MOD, "&Remove Retail Mod...", false}}},
    {"&Help",
     {{res::ID_HELP_CONTENTS, "&Contents...", false},
      {0, nullptr, false},
      {res::ID_ABOUT, "&About ZAVEX...", false}}},
};

// The identifier in plain decimal, so 130 becomes "130". Naming and lookup both go through here; a
// different format on one side would make every search come back null.
QString ControlName(int nID) {
  return QString::number(nID);
}

} // namespace

// Returns null before CreateControls has run or when no control has the identifier. Looking at
// direct children only keeps out the inner widgets Qt builds inside lists and combo boxes.
QWidget* CZavexDlg::GetDlgItem(int nID) const {
  if (m_pClient == nullptr) return nullptr;
  return m_pClient->findChild<QWidget*>(ControlName(nID), Qt::FindDirectChildrenOnly);
}

// Unlike GetDlgItem this searches all levels, because an action belongs to its QMenu and the menu
// to the bar. Separators get no name, so 0 finds nothing.
QAction* CZavexDlg::CommandAction(int nID) const {
  if (m_pMenuBar == nullptr) return nullptr;
  return m_pMenuBar->findChild<QAction*>(ControlName(nID));
}

void CZavexDlg::CreateControls() {
  setWindowTitle(QStringLiteral("Zavex"));
  // Caption with system menu and minimise box, no maximise box, fixed size.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  m_pClient = new QWidget(this);
  // Pixel sizes are worked out once from the client's font; a font set later would not move or
  // resize the controls.
  const platform::CDialogUnits units(m_pClient->font());
  m_pClient->setFixedSize(units.ToPixels(227, 191));

  // Every control is a child of the client area, named by its identifier, created in
  // template order, which is also the tab order.
  auto place = [&](QWidget* control, int nID, int x, int y, int cx, int cy) {
    control->setObjectName(ControlName(nID));
    control->setGeometry(units.ToPixels(x, y, cx, cy));
    return control;
  };
  auto button = [&](int nID, const char* text, int x, int y, int cx, int cy, bool enabled) {
    auto* b = new QPushButton(QString::fromUtf8(text), m_pClient);
    // A push button in a QDialog is auto-default otherwise, and Enter could then press it from
    // elsewhere in the window.
    b->setAutoDefault(false);
    b->setEnabled(enabled);
    place(b, nID, x, y, cx, cy);
    return b;
  };
  auto label = [&](int nID, Qt::Alignment align, int x, int y, int cx, int cy) {
    auto* l = new QLabel(m_pClient);
    l->setTextFormat(Qt::PlainText); // ampersands and angle brackets show as they are
    l->setAlignment(align);
    place(l, nID, x, y, cx, cy);
    return l;
  };

  // The Open button shows only its picture; the size leaves no room for the text, so the
  // text becomes its tooltip and its Alt+O shortcut stays.
  QPushButton* open = button(res::IDC_OPEN, "", 5, 4, 25, 12, false);
  open->setToolTip(QStringLiteral("Open"));
  open->setAccessibleName(QStringLiteral("Open"));
  // Set by hand since there is no text to take a mnemonic from. A later setText would overwrite
  // it.
  open->setShortcut(QKeySequence(QStringLiteral("Alt+O")));

  label(res::IDC_FOLDER_LINE, Qt::AlignLeft | Qt::AlignVCenter, 35, 4, 185, 12);

  auto* subfolder = new QComboBox(m_pClient);
  subfolder->addItem(QStringLiteral("<Favorites>"));
  subfolder->setMaxVisibleItems(12);
  place(subfolder, res::IDC_SUBFOLDER, 5, 20, 130, 60);
  // The template's height includes the drop-down; the closed box keeps its own height.
  subfolder->resize(subfolder->width(), subfolder->sizeHint().height());

  auto* sprays = new QListWidget(m_pClient);
  sprays->setSelectionMode(QAbstractItemView::SingleSelection);
  sprays->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sprays->setUniformItemSizes(true); // ten thousand lines stay quick to lay out
  place(sprays, res::IDC_SPRAY_LIST, 5, 35, 130, 55);

  button(res::IDC_REFRESH, "&Refresh", 45, 94, 50, 12, true);

  auto* mods = new QListWidget(m_pClient);
  mods->setSelectionMode(QAbstractItemView::ExtendedSelection);
  mods->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mods->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mods->setUniformItemSizes(true);
  place(mods, res::IDC_MOD_LIST, 5, 110, 130, 65);

  auto* progress = new QProgressBar(m_pClient);
  progress->setTextVisible(false);
  // With this range a progress value reads directly as a percentage.
  progress->setRange(0, 100);
  progress->setValue(0);
  place(progress, res::IDC_PROGRESS, 5, 180, 130, 5);

  label(res::IDC_PREVIEW, Qt::AlignLeft, 145, 20, 75, 70);

  QLabel* info = label(res::IDC_INFO_LINE, Qt::AlignCenter, 145, 94, 75, 12);
  info->setFrameStyle(QFrame::Box | QFrame::Plain);

  // The three buttons share one column, 150 to 215. The last ends at 160 + 25 = 185, level with
  // the progress bar's bottom edge at 180 + 5.
  button(res::IDC_APPLY_TO_SELECTED, "&Apply to Selected", 150, 120, 65, 15, false);
  button(res::IDC_CLEAR_SELECTED, "&Clear Selected", 150, 140, 65, 15, false);
  button(res::IDC_CREATE_SPRAYS, "Create &Sprays", 150, 160, 65, 25, false);

  // The icons differ only in identifier, picture and x. They are 11 wide and start 15 apart, which
  // leaves gaps of 4.
  const struct {
    int nID;
    int nBitmap;
    int x;
  } icons[] = {{res::IDC_HEIGHT_ICON, res::IDB_HEIGHT_ICON, 155},
               {res::IDC_WIDTH_ICON, res::IDB_WIDTH_ICON, 170},
               {res::IDC_AREA_ICON, res::IDB_AREA_ICON, 185},
               {res::IDC_BITS_ICON, res::IDB_BITS_ICON, 200}};
  for (const auto& icon : icons) {
    QLabel* picture = label(icon.nID, Qt::AlignCenter, icon.x, 108, 11, 10);
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setPixmap(res::StatusIconPicture(icon.nBitmap));
    // Hidden explicitly, so showing the window does not bring the icon up; it needs its own call
    // to appear.
    picture->setVisible(false);
    picture->setEnabled(false);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_pClient);
  // The dialog follows its layout's size hint: the fixed client area plus the menu bar, with no
  // resizing by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CZavexDlg::CreateMenu() {
  m_pMenuBar = new QMenuBar(this);
  for (const MenuTemplate& menuTemplate : kMenus) {
    QMenu* menu = m_pMenuBar->addMenu(QString::fromUtf8(menuTemplate.title));
    for (const MenuEntry& entry : menuTemplate.entries) {
      if (entry.nID == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromUtf8(entry.text));
      action->setObjectName(ControlName(entry.nID));
      // The number is also kept as data, so code holding an action can read its identifier without
      // parsing the name.
      action->setData(entry.nID);
      action->setEnabled(!entry.initiallyGrey);
    }
  }
  // Needs the layout made in CreateControls, as layout() is null before that. The layout puts the
  // bar above the client area, so control coordinates start below it.
  layout()->setMenuBar(m_pMenuBar);
}
