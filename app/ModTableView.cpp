// The mod list: a table of the mod table's rows.
#include "app/ModTableView.h"

#include "image/SprayColours.h"

#include "mods/LibList.h"
#include "widgets/LinesModel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace app {

namespace {

// The spray as the game draws it, small: palette entry 255 is see-through in a full palette.
QImage TextureImage(const wad::Bitmap8& texture, bool oneColourLump) {
  QImage image(static_cast<int>(texture.width), static_cast<int>(texture.height),
               QImage::Format_Indexed8);
  if (image.isNull()) return image;
  QList<QRgb> colors;
  colors.reserve(256);
  for (const wad::Rgb& rgb : texture.palette)
    colors.push_back(qRgb(rgb[0], rgb[1], rgb[2]));
  // As the game draws it, like the preview: a one-colour spray in its one colour.
  image.setColorTable(
      image::GameDrawnColours(colors, image::DrawnInOneColour(colors, oneColourLump)));
  for (std::uint32_t y = 0; y < texture.height; ++y)
    std::copy_n(texture.pixels.data() + static_cast<std::size_t>(y) * texture.width, texture.width,
                image.scanLine(static_cast<int>(y)));
  return image;
}

// Gives the columns their shares of the view's width whenever it changes. Widths come from the
// view and the font rather than from the rows: measuring thousands of rows would cost what the
// list's quick opening saves.
class ColumnShares final : public QObject {
public:
  ColumnShares(QTreeView& view, int installedWidth)
      : QObject(&view), m_view(view), m_installedWidth(installedWidth) {
    view.viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == m_view.viewport()) Share();
    return false;
  }

private:
  void Share() {
    const int width = m_view.viewport()->width();
    if (width <= 0 || width == m_width) return;
    m_width = width;
    // The installed column keeps room for its picture and its longest word while that leaves
    // the others more than half; the rest goes three parts to the name, four to the game and
    // three to the spray.
    const int installed = std::min(m_installedWidth, width * 2 / 5);
    const int rest = width - installed;
    QHeaderView* header = m_view.header();
    header->resizeSection(ModTableModel::kMod, rest * 3 / 10);
    header->resizeSection(ModTableModel::kGame, rest * 4 / 10);
    header->resizeSection(ModTableModel::kSpray, rest * 3 / 10);
    header->resizeSection(ModTableModel::kInstalled,
                          rest - rest * 3 / 10 * 2 - rest * 4 / 10 + installed);
  }

  QTreeView& m_view;
  int m_installedWidth;
  int m_width = -1;
};

// The width of the installed column's longest word, in the player's language.
int LongestInstalledWord(const QFontMetrics& metrics) {
  int widest = 0;
  for (const mods::InstalledState state :
       {mods::InstalledState::None, mods::InstalledState::Locked, mods::InstalledState::GameOwn,
        mods::InstalledState::Damaged})
    widest = std::max(
        widest, metrics.horizontalAdvance(QString::fromStdString(mods::InstalledWord(state))));
  return widest;
}

} // namespace

void ModTableModel::Reset() {
  // The old rows go and the new ones come as two changes of rows rather than a reset of the
  // model: the columns stay, so the header is neither measured nor drawn again.
  m_pictures.clear();
  if (m_rows > 0) {
    beginRemoveRows(QModelIndex(), 0, m_rows - 1);
    m_rows = 0;
    endRemoveRows();
  }
  const int rows = m_table == nullptr ? 0 : static_cast<int>(m_table->size());
  if (rows > 0) {
    beginInsertRows(QModelIndex(), 0, rows - 1);
    m_rows = rows;
    endInsertRows();
  }
}

void ModTableModel::Detach() {
  beginResetModel();
  m_table = nullptr;
  m_rows = 0;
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
  if (m_table == nullptr || m_rows == 0) return;
  emit dataChanged(index(0, kInstalled), index(m_rows - 1, kInstalled));
}

int ModTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_rows;
}

int ModTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ModTableModel::data(const QModelIndex& index, int role) const {
  // The table may already hold the next lines while the views are told the old rows go.
  if (m_table == nullptr || !index.isValid() || index.row() >= m_rows ||
      index.row() >= static_cast<int>(m_table->size()))
    return {};
  const auto row = static_cast<std::size_t>(index.row());
  const mods::ModEntry& entry = (*m_table)[row];
  // A row reads as one line to a screen reader, and to the window tests: "mod -- spray".
  if (role == Qt::AccessibleTextRole) return QString::fromStdString(m_table->LineText(row));
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
    case kMod: return widgets::ShownName(entry.name);
    case kGame:
      if (entry.origin == mods::ModOrigin::Retail)
        return QCoreApplication::translate("ModTableModel", "retail");
      return QString::fromStdString(mods::GameNameAsUtf8(entry.game));
    case kSpray: return widgets::ShownName(entry.sprayName);
    case kInstalled:
      return QString::fromStdString(mods::InstalledWord(m_table->Installed(row).state));
    default: return {};
    }
  }
  // A cell too narrow for its text shows it whole as its tooltip; the installed spray's also
  // names the spray of the collection it is, when there is one.
  if (role == Qt::ToolTipRole && index.column() != kInstalled) return data(index, Qt::DisplayRole);
  if (role == Qt::ToolTipRole) {
    const mods::InstalledSpray& installed = m_table->Installed(row);
    const QString word = QString::fromStdString(mods::InstalledWord(installed.state));
    if (installed.texture && m_sprayNameOf) {
      const std::string name = m_sprayNameOf(*installed.texture);
      //: The installed spray's tooltip: its state, then the collection's spray it is.
      if (!name.empty())
        return QCoreApplication::translate("ModTableModel", "%1, from %2")
            .arg(word, widgets::ShownName(name));
    }
    return word;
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
  case kMod: return QCoreApplication::translate("ModTableModel", "Mod");
  case kGame: return QCoreApplication::translate("ModTableModel", "Game");
  case kSpray: return QCoreApplication::translate("ModTableModel", "Spray");
  case kInstalled: return QCoreApplication::translate("ModTableModel", "Installed");
  default: return {};
  }
}

QPixmap ModTableModel::InstalledPicture(std::size_t row) const {
  const int key = static_cast<int>(row);
  if (const auto known = m_pictures.constFind(key); known != m_pictures.cend()) return *known;
  QPixmap picture;
  const mods::InstalledSpray& installed = m_table->Installed(row);
  if (installed.texture) {
    const QImage image = TextureImage(*installed.texture, installed.oneColourLump);
    // Sharp pixels: a spray is pixel art, and a smoothed thumbnail would blur it to a smear.
    // The picture has the screen's own pixels, so no later scaling by the display blurs it.
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    const int height = std::max(qRound(m_pictureHeight * ratio), 1);
    if (!image.isNull()) {
      picture = QPixmap::fromImage(image.scaledToHeight(height, Qt::FastTransformation));
      picture.setDevicePixelRatio(ratio);
    }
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
  // The columns share the view's width, so no row runs off to the side at first; the player
  // may still drag them.
  QHeaderView* header = view->header();
  header->setSectionsMovable(false);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(metrics.horizontalAdvance(QLatin1Char('M')) * 2);
  const int margins =
      view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) * 2 + 8;
  new ColumnShares(*view, pictureHeight * 2 + LongestInstalledWord(metrics) + margins);
  return view;
}

} // namespace app
