// The Add Retail Mod and Remove Retail Mod dialogs of the Locations menu.
#include "app/RetailModDialogs.h"

#include "mods/RetailModRules.h"
#include "platform/NameOrder.h"
#include "widgets/ElidedLabel.h"
#include "widgets/Prompts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <span>

namespace {

constexpr Qt::WindowFlags kDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A caption over a field; given the field as its buddy, its access key moves the focus there.
QLabel* Label(QWidget& parent, const QString& text) {
  return new QLabel(text, &parent);
}

// A sunken line of plain text: a path such as "<None>" must not be read as markup. A long path
// loses its middle and shows whole as the tooltip, so the line asks for the room of a usual
// folder, not for the path's width.
widgets::ElidedLabel* PathLine(QWidget& parent, const char* name, const QString& text) {
  auto* line = new widgets::ElidedLabel(&parent);
  line->setObjectName(QString::fromUtf8(name));
  line->setTextFormat(Qt::PlainText);
  line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  const QFontMetrics metrics = line->fontMetrics();
  line->setMinimumSize(40 * metrics.averageCharWidth(), metrics.height() * 3 / 2);
  line->SetFullText(text);
  return line;
}

// A button of the dialog's button box, which shows them in the platform's order. The box's own
// accepted() is left unconnected: Add and Remove end the dialog through their handlers, which
// check first what the dialog ends with.
QPushButton* AddButton(QDialogButtonBox& box, const char* name, const QString& text,
                       QDialogButtonBox::ButtonRole role) {
  QPushButton* button = box.addButton(text, role);
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Add Retail Mod

AddRetailModDialog::AddRetailModDialog(widgets::IPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts) {
  setWindowTitle(tr("Add Retail Mod..."));
  setWindowFlags(kDialogFlags);
  setModal(true);

  // The path with Browse... beside it, the display name under it, framed; the buttons below.
  auto* frame = new QGroupBox(this);
  auto* fields = new QGridLayout(frame);
  fields->addWidget(Label(*frame, tr("Path:")), 0, 0, 1, 2);
  m_pathLabel = PathLine(*frame, "pathLine", tr("<None>"));
  fields->addWidget(m_pathLabel, 1, 0);
  m_browseButton = new QPushButton(tr("&Browse..."), frame);
  m_browseButton->setObjectName(QStringLiteral("browse"));
  fields->addWidget(m_browseButton, 1, 1);
  QLabel* nameLabel = Label(*frame, tr("Display &Name:"));
  fields->addWidget(nameLabel, 2, 0, 1, 2);
  m_nameEdit = new QLineEdit(frame);
  m_nameEdit->setObjectName(QStringLiteral("nameBox"));
  nameLabel->setBuddy(m_nameEdit);
  // A line edit's own width holds the twenty characters a name may have.
  fields->addWidget(m_nameEdit, 3, 0, Qt::AlignLeft);
  fields->setColumnStretch(0, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* cancel = AddButton(*buttons, "cancel", tr("&Cancel"), QDialogButtonBox::RejectRole);
  m_addButton = AddButton(*buttons, "add", tr("&Add"), QDialogButtonBox::AcceptRole);
  m_addButton->setEnabled(false);
  // Enter in the name box adds, when Add can: the player has typed the last thing it needs.
  m_addButton->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_browseButton, &QPushButton::clicked, this, [this] { OnBrowse(); });
  connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancelButton(); });
  connect(m_addButton, &QPushButton::clicked, this, [this] { OnAdd(); });

  m_nameEdit->setMaxLength(kMaxNameLength);
  // The first stop of the tab order: a folder comes first, and Browse hands the focus on to
  // the name box once one is chosen.
  m_browseButton->setFocus();
}

void AddRetailModDialog::OnBrowse() {
  const std::optional<std::string> picked =
      m_prompts.PickFolder(tr("Select location of retail mod's \"pldecal.wad\".\nSee the ZAVEX "
                              "documentation if you need help.")
                               .toStdString(),
                           m_browseStart, true);
  // Cancelled, or an item with no file-system path: the dialog stays as it was.
  if (!picked || picked->empty()) return;

  m_path = *picked;
  m_pathLabel->SetFullText(QString::fromStdString(m_path));
  // Browsing never takes Add away: the name box alone decides that.
  if (!m_name.empty() && !m_path.empty()) m_addButton->setEnabled(true);
  m_nameEdit->setFocus();
}

void AddRetailModDialog::OnChangeName() {
  m_name = m_nameEdit->text().toStdString();
  m_addButton->setEnabled(!m_path.empty() && !m_name.empty());
}

void AddRetailModDialog::OnAdd() {
  if (m_check && !m_check(m_name, m_path)) return;
  accept();
}

void AddRetailModDialog::OnCancelButton() {
  reject();
}

// ---------------------------------------------------------------------------------------------
// Remove Retail Mod

RemoveRetailModDialog::RemoveRetailModDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Remove Retail Mod..."));
  setWindowFlags(kDialogFlags);
  setModal(true);

  auto* frame = new QGroupBox(this);
  auto* fields = new QVBoxLayout(frame);
  QLabel* boxLabel = Label(*frame, tr("&Mod To Remove:"));
  fields->addWidget(boxLabel);
  m_retailModCombo = new QComboBox(frame);
  m_retailModCombo->setObjectName(QStringLiteral("retailModBox"));
  // At most 12 lines when dropped down, whatever the style would do with many retail mods.
  m_retailModCombo->setMaxVisibleItems(12);
  m_retailModCombo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // Wide enough for the longest display name, whatever names the records hold.
  m_retailModCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_retailModCombo->setMinimumContentsLength(AddRetailModDialog::kMaxNameLength);
  boxLabel->setBuddy(m_retailModCombo);
  fields->addWidget(m_retailModCombo, 0, Qt::AlignLeft);
  fields->addWidget(Label(*frame, tr("Path:")));
  m_pathLabel = PathLine(*frame, "pathLine", QString());
  fields->addWidget(m_pathLabel);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* cancel = AddButton(*buttons, "cancel", tr("&Cancel"), QDialogButtonBox::RejectRole);
  m_removeButton = AddButton(*buttons, "remove", tr("&Remove"), QDialogButtonBox::AcceptRole);
  m_removeButton->setEnabled(false);
  // Enter removes the retail mod chosen in the box, as Remove would; with none chosen, Remove is
  // disabled and Enter does nothing.
  m_removeButton->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_retailModCombo, &QComboBox::currentIndexChanged, this,
          [this] { OnSelchangeRetailModBox(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancelButton(); });
  connect(m_removeButton, &QPushButton::clicked, this, [this] { OnRemove(); });
}

void RemoveRetailModDialog::SetRetailMods(std::span<const mods::RetailMod> retailMods) {
  m_retailMods = retailMods;
  FillRetailModBox();
  m_retailModCombo->setFocus();
}

void RemoveRetailModDialog::FillRetailModBox() {
  // The fill is the program's doing, not the player's choice; and a box that gets its first
  // entry selects it by itself, so the selection is taken away again afterwards. Every record
  // has an entry of its own, so two mods of one name are told apart by the folder shown.
  const QSignalBlocker blocker(m_retailModCombo);
  std::vector<std::string> names;
  names.reserve(m_retailMods.size());
  for (const mods::RetailMod& mod : m_retailMods)
    names.push_back(mod.displayName);
  m_order = platform::SortedOrder(names);
  for (const std::size_t record : m_order)
    m_retailModCombo->addItem(QString::fromStdString(m_retailMods[record].displayName));
  m_retailModCombo->setCurrentIndex(-1);
}

void RemoveRetailModDialog::OnSelchangeRetailModBox() {
  const int nIndex = m_retailModCombo->currentIndex();
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_order.size()) return;
  m_chosen = m_order[static_cast<std::size_t>(nIndex)];
  m_pathLabel->SetFullText(
      QString::fromStdString(mods::RetailModFolder(m_retailMods[*m_chosen].wadPath)));
  m_removeButton->setEnabled(true);
}

void RemoveRetailModDialog::OnRemove() {
  accept();
}

void RemoveRetailModDialog::OnCancelButton() {
  reject();
}
