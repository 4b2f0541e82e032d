// The Add Retail Mod and Remove Retail Mod dialogs of the Locations menu.
#include "app/RetailModDialogs.h"

#include "mods/RetailModRules.h"
#include "platform/NameOrder.h"
#include "widgets/DialogUnits.h"
#include "widgets/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <span>

namespace {

// Both dialogs are laid out like the rest of the program: in dialog units of their own font,
// each control named for what it is, created in tab order.
class CTemplate {
public:
  explicit CTemplate(QDialog& dialog) : m_dialog(dialog), m_units(dialog.font()) {}

  QDialog& Dialog() const { return m_dialog; }

  void Size(int width, int height) const { m_dialog.setFixedSize(m_units.ToPixels(width, height)); }

  template <typename Control>
  Control* Place(Control* control, const char* name, int x, int y, int cx, int cy) const {
    if (*name != '\0') control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(m_units.ToPixels(x, y, cx, cy));
    return control;
  }

  QGroupBox* Frame(int x, int y, int cx, int cy) const {
    auto* frame = Place(new QGroupBox(&m_dialog), "", x, y, cx, cy);
    frame->lower(); // behind the controls it frames
    return frame;
  }

  // A label's access key moves the focus to the control it names, as the next control in the
  // tab order would take it.
  QLabel* Label(const char* text, int x, int y, int cx, int cy) const {
    QLabel* label = Place(new QLabel(QString::fromUtf8(text), &m_dialog), "", x, y, cx, cy);
    // The layouts were measured for a narrower font than most desktops use; a label may grow
    // to the right, where these dialogs leave room, rather than lose the end of its text.
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    return label;
  }

  // A sunken line of plain text: a path such as "<None>" must not be read as markup.
  QLabel* PathLine(const char* name, const char* text, int x, int y, int cx, int cy) const {
    auto* line = Place(new QLabel(&m_dialog), name, x, y, cx, cy);
    line->setTextFormat(Qt::PlainText);
    line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line->setText(QString::fromUtf8(text));
    return line;
  }

  // No button is a default button: Enter must not confirm a dialog whose only way to OK is
  // its Add or Remove button with the state that button checks.
  QPushButton* Button(const char* name, const char* text, int x, int y, int cx, int cy) const {
    auto* button = Place(new QPushButton(QString::fromUtf8(text), &m_dialog), name, x, y, cx, cy);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
  }

private:
  QDialog& m_dialog;
  widgets::CDialogUnits m_units;
};

constexpr Qt::WindowFlags kDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

// ---------------------------------------------------------------------------------------------
// Add Retail Mod

CAddRetailModDlg::CAddRetailModDlg(widgets::IPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts) {
  setWindowTitle(QStringLiteral("Add Retail Mod..."));
  setWindowFlags(kDialogFlags);
  setModal(true);

  const CTemplate dlg(*this);
  dlg.Size(258, 98);
  dlg.Frame(6, 0, 245, 76);
  dlg.Label("Path:", 15, 12, 55, 8);
  m_stcPath = dlg.PathLine("pathLine", "<None>", 15, 24, 171, 12);
  m_btnBrowse = dlg.Button("browse", "&Browse...", 191, 23, 50, 14);
  QLabel* nameLabel = dlg.Label("Display &Name:", 15, 44, 45, 8);
  m_edtName = dlg.Place(new QLineEdit(this), "nameBox", 15, 56, 65, 12);
  nameLabel->setBuddy(m_edtName);
  QPushButton* cancel = dlg.Button("cancel", "&Cancel", 60, 80, 50, 14);
  m_btnAdd = dlg.Button("add", "&Add", 150, 80, 50, 14);
  m_btnAdd->setEnabled(false);

  connect(m_btnBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
  connect(m_edtName, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancelButton(); });
  connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
}

int CAddRetailModDlg::DoModal() {
  OnInitDialog();
  return m_prompts.RunModal(*this);
}

bool CAddRetailModDlg::OnInitDialog() {
  m_edtName->setMaxLength(kMaxNameLength);
  // The first stop of the tab order: a folder comes first, and Browse hands the focus on to
  // the name box once one is chosen.
  m_btnBrowse->setFocus();
  return true;
}

void CAddRetailModDlg::OnBrowse() {
  const std::optional<std::string> picked =
      m_prompts.PickFolder("Select location of retail mod's \"pldecal.wad\".\nSee the ZAVEX "
                           "documentation if you need help.",
                           m_browseStart, true);
  // Cancelled, or an item with no file-system path: the dialog stays as it was.
  if (!picked || picked->empty()) return;

  m_strPath = *picked;
  m_stcPath->setText(QString::fromStdString(m_strPath));
  // Browsing never takes Add away: the name box alone decides that.
  if (!m_strName.empty() && !m_strPath.empty()) m_btnAdd->setEnabled(true);
  m_edtName->setFocus();
}

void CAddRetailModDlg::OnChangeName() {
  m_strName = m_edtName->text().toStdString();
  m_btnAdd->setEnabled(!m_strPath.empty() && !m_strName.empty());
}

void CAddRetailModDlg::OnAdd() {
  if (m_check && !m_check(m_strName, m_strPath)) return;
  accept();
}

void CAddRetailModDlg::OnCancelButton() {
  reject();
}

// ---------------------------------------------------------------------------------------------
// Remove Retail Mod

CRemoveRetailModDlg::CRemoveRetailModDlg(widgets::IPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts) {
  setWindowTitle(QStringLiteral("Remove Retail Mod..."));
  setWindowFlags(kDialogFlags);
  setModal(true);

  const CTemplate dlg(*this);
  dlg.Size(207, 97);
  dlg.Frame(5, 0, 195, 76);
  QLabel* boxLabel = dlg.Label("&Mod To Remove:", 15, 12, 75, 8);
  m_cboRetailMods = dlg.Place(new QComboBox(this), "retailModBox", 15, 24, 115, 52);
  // The template's height includes the drop-down; the closed box keeps its own height.
  m_cboRetailMods->resize(m_cboRetailMods->width(), m_cboRetailMods->sizeHint().height());
  // At most 12 lines when dropped down, whatever the style would do with many retail mods.
  m_cboRetailMods->setMaxVisibleItems(12);
  m_cboRetailMods->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  boxLabel->setBuddy(m_cboRetailMods);
  dlg.Label("Path:", 15, 44, 20, 8);
  m_stcPath = dlg.PathLine("pathLine", "", 15, 56, 175, 12);
  QPushButton* cancel = dlg.Button("cancel", "&Cancel", 30, 80, 50, 14);
  m_btnRemove = dlg.Button("remove", "&Remove", 120, 80, 50, 14);
  m_btnRemove->setEnabled(false);

  connect(m_cboRetailMods, &QComboBox::currentIndexChanged, this,
          [this] { OnSelchangeRetailModBox(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancelButton(); });
  connect(m_btnRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
}

void CRemoveRetailModDlg::SetRetailMods(std::span<const mods::RetailMod> retailMods) {
  m_retailMods = retailMods;
}

int CRemoveRetailModDlg::DoModal() {
  OnInitDialog();
  return m_prompts.RunModal(*this);
}

bool CRemoveRetailModDlg::OnInitDialog() {
  FillRetailModBox();
  m_cboRetailMods->setFocus();
  return true;
}

void CRemoveRetailModDlg::FillRetailModBox() {
  // The fill is the program's doing, not the player's choice; and a box that gets its first
  // entry selects it by itself, so the selection is taken away again afterwards. Every record
  // has an entry of its own, so two mods of one name are told apart by the folder shown.
  const QSignalBlocker blocker(m_cboRetailMods);
  std::vector<std::string> names;
  names.reserve(m_retailMods.size());
  for (const mods::RetailMod& mod : m_retailMods)
    names.push_back(mod.displayName);
  m_order = platform::SortedOrder(names);
  for (const std::size_t record : m_order)
    m_cboRetailMods->addItem(QString::fromStdString(m_retailMods[record].displayName));
  m_cboRetailMods->setCurrentIndex(-1);
}

void CRemoveRetailModDlg::OnSelchangeRetailModBox() {
  const int nIndex = m_cboRetailMods->currentIndex();
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_order.size()) return;
  m_chosen = m_order[static_cast<std::size_t>(nIndex)];
  m_stcPath->setText(
      QString::fromStdString(mods::RetailModFolder(m_retailMods[*m_chosen].wadPath)));
  m_btnRemove->setEnabled(true);
}

void CRemoveRetailModDlg::OnRemove() {
  accept();
}

void CRemoveRetailModDlg::OnCancelButton() {
  reject();
}
