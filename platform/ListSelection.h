// Which lines of a multiple-selection list are selected, in line order.
#pragma once

#include <vector>

class QListWidget;

namespace platform {

// The rows of the selected lines, lowest first, whatever order the player picked them in.
// Throws std::bad_alloc when the list of rows cannot be had.
std::vector<int> SelectedRows(const QListWidget& list);

} // namespace platform
