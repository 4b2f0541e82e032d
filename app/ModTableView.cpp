// The mod list: a table of the mod table's rows.
#include "app/ModTableView.h"

#include "mods/LibList.h"
#include "widgets/LinesModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QTreeView>

#include <algorithm>

namespace app {

namespace {

// The spray as the game draws it, small: palette entry 255 is see-through in a full palette.
QImage TextureImage(const wad::Bitmap8& texture) {
  QImage image(static_cast<int>(texture.width), static_cast<int>(texture.height),
               QImage::Format_Indexed8);
  if (image.isNull()) return image;
  QList<QRgb> colors;
  colors.reserve(256);
  for (const wad::Rgb& rgb : texture.palette)
    colors.push_back(qRgb(rgb[0], rgb[1], rgb[2]));
  colors[255] = qRgba(0, 0, 0, 0);
  image.setColorTable(colors);
  for (std::uint32_t y = 0; y < texture.height; ++y)
    std::copy_n(texture.pixels.data() + static_cast<std::size_t>(y) * texture.width, texture.width,
                image.scanLine(static_cast<int>(y)));
  return image;
}

} // namespace

void ModTableModel::Reset() {
  beginResetModel();
  m_pictures.clear();
  endResetModel();
}

void ModTableModel::Detach() {
  beginResetModel();
  m_table = nullptr;
  m_pictures.clear();
  endResetModel();
}

void ModTableModel::RowsChanged(std::span<const std::size_t> rows) {
  if (m_table == nullptr) return;
  for (const std::size_t row : rows) {
    const int r = static_cast<int>(row);
    emit dataChanged(index(r, kMod), index(r, kSpray), {Qt::DisplayRole, Qt::AccessibleTextRole});
  }
}

void ModTableModel::InstalledChanged() {
  m_pictures.clear();
  if (m_table == nullptr || m_table->empty()) return;
  emit dataChanged(index(0, kInstalled), index(static_cast<int>(m_table->size()) - 1, kInstalled));
}

int ModTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || m_table == nullptr ? 0 : static_cast<int>(m_table->size());
}

int ModTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ModTableModel::data(const QModelIndex& index, int role) const {
  if (m_table == nullptr || !index.isValid() || index.row() >= static_cast<int>(m_table->size()))
    return {};
  const auto row = static_cast<std::size_t>(index.row());
  const mods::ModEntry& entry = (*m_table)[row];
  // A row reads as one line to a screen reader, and to the window tests: "mod -- spray".
  if (role == Qt::AccessibleTextRole) return QString::fromStdString(m_table->LineText(row));
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
    case kMod: return widgets::ShownName(entry.name);
    case kGame:
      if (entry.origin == mods::ModOrigin::Retail) return QStringLiteral("retail");
      return QString::fromStdString(mods::GameNameAsUtf8(entry.game));
    case kSpray: return widgets::ShownName(entry.sprayName);
    case kInstalled: return QString::fromUtf8(mods::InstalledWord(m_table->Installed(row).state));
    default: return {};
    }
  }
  if (role == Qt::DecorationRole && index.column() == kInstalled) {
    const QPixmap picture = InstalledPicture(row);
    if (!picture.isNull()) return picture;
  }
  return {};
}

QVariant ModTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
  case kMod: return QStringLiteral("Mod");
  case kGame: return QStringLiteral("Game");
  case kSpray: return QStringLiteral("Spray");
  case kInstalled: return QStringLiteral("Installed");
  default: return {};
  }
}

QPixmap ModTableModel::InstalledPicture(std::size_t row) const {
  const int key = static_cast<int>(row);
  if (const auto known = m_pictures.constFind(key); known != m_pictures.cend()) return *known;
  QPixmap picture;
  const mods::InstalledSpray& installed = m_table->Installed(row);
  if (installed.texture) {
    const QImage image = TextureImage(*installed.texture);
    // Sharp pixels: a spray is pixel art, and a smoothed thumbnail would blur it to a smear.
    if (!image.isNull())
      picture = QPixmap::fromImage(
          image.scaledToHeight(std::max(m_pictureHeight, 1), Qt::FastTransformation));
  }
  m_pictures.insert(key, picture);
  return picture;
}

QTreeView* CreateModTableView(QWidget* parent, const mods::ModTable& table, ModTableModel*& model) {
  auto* view = new QTreeView(parent);
  model = new ModTableModel(table, view);
  view->setModel(model);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true); // three thousand rows stay quick to lay out
  view->setAllColumnsShowFocus(true);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view->setSortingEnabled(false); // the table's own order is the list's
  const QFontMetrics metrics(view->font());
  const int pictureHeight = metrics.height();
  model->SetPictureHeight(pictureHeight);
  // Room for a spray twice as wide as high, the usual shape; a wider one keeps its height.
  view->setIconSize(QSize(pictureHeight * 2, pictureHeight));
  // Widths from the font rather than from the rows: measuring thousands of rows would cost
  // what the list's quick opening saves.
  QHeaderView* header = view->header();
  header->setStretchLastSection(true);
  header->setSectionsMovable(false);
  const int em = metrics.horizontalAdvance(QLatin1Char('M'));
  header->resizeSection(ModTableModel::kMod, em * 6);
  header->resizeSection(ModTableModel::kGame, em * 7);
  header->resizeSection(ModTableModel::kSpray, em * 6);
  return view;
}

} // namespace app
