// A list view's lines, read from the model that owns them.
#include "widgets/LinesModel.h"

#include <string>

namespace widgets {

void LinesModel::Reset(std::size_t count, TextAt textAt) {
  beginResetModel();
  m_count = count;
  m_textAt = std::move(textAt);
  endResetModel();
}

void LinesModel::RowsChanged(std::span<const std::size_t> rows) {
  for (const std::size_t row : rows) {
    const QModelIndex changed = index(static_cast<int>(row));
    emit dataChanged(changed, changed, {Qt::DisplayRole});
  }
}

int LinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_count);
}

QModelIndex LinesModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0 || parent.isValid() || static_cast<std::size_t>(row) >= m_count)
    return {};
  return createIndex(row, column);
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || !m_textAt) return {};
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= m_count) return {};
  return m_textAt(row);
}

QString ShownName(const std::string& name) {
  return QString::fromStdString(name);
}

} // namespace widgets
