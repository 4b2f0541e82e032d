// Which lines of a list view are selected, in line order.
#pragma once

#include <cstddef>
#include <vector>

class QAbstractItemView;

namespace widgets {

// The rows of the selected lines, lowest first, whatever order the player picked them in.
std::vector<std::size_t> SelectedRows(const QAbstractItemView& view);

} // namespace widgets
