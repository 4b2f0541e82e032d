#include "platform/ListSelection.h"

#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>

namespace platform {

std::vector<int> SelectedRows(const QListWidget& list) {
  const QModelIndexList selected = list.selectionModel()->selectedRows();
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(selected.size()));
  for (const QModelIndex& index : selected)
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

} // namespace platform
