// File and folder names in the program's lists: shown as text, kept as the name's own bytes.
#pragma once

#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace platform {

// A name on this host is any bytes but '/' and NUL. A list shows it decoded as UTF-8, where a
// byte that does not decode becomes a replacement mark; the line keeps the bytes themselves,
// so the path built from a selected line names the very file that was listed.
QString ShownName(const std::string& name);

void KeepName(QListWidgetItem& line, const std::string& name);
void KeepName(QComboBox& box, int index, const std::string& name);

// The name a line stands for: the bytes it keeps, or else its text in UTF-8 (a name that
// decodes as it is, or a line the program wrote itself, such as "<Favorites>").
std::string KeptName(const QListWidgetItem& line);
std::string KeptName(const QComboBox& box, int index);

// Adds a line for every name, each at its sorted place without regard to letter case (after
// equal ones, in the order given), as one InsertSorted after another would; into an empty
// list in one insertion, so a refill of ten thousand lines costs one sort.
void AddSortedNames(QListWidget& list, const std::vector<std::string>& names);

} // namespace platform
