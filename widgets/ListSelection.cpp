// Which lines of a list view are selected, in line order.
#include "widgets/ListSelection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

namespace widgets {

std::vector<std::size_t> SelectedRows(const QAbstractItemView& view) {
  std::vector<std::size_t> rows;
  if (view.selectionModel() == nullptr) return rows;
  // A row counts when any of its cells is selected: a view of several columns selects whole
  // rows for the player, but a selection made by a program may name one cell alone.
  const QModelIndexList selected = view.selectionModel()->selectedIndexes();
  rows.reserve(static_cast<std::size_t>(selected.size()));
  for (const QModelIndex& index : selected)
    rows.push_back(static_cast<std::size_t>(index.row()));
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

} // namespace widgets
