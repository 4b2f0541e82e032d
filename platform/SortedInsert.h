// Keeps list widgets and combo boxes sorted without regard to letter case.
#pragma once

#include <QString>

class QComboBox;
class QListWidget;

namespace platform {

// Qt sorts list widgets case-sensitively; the program's lists sort ignoring letter case, the
// way the original list controls did. Compares two texts for that order.
int CompareNoCase(const QString& a, const QString& b);

// Inserts `text` at its sorted place (after any equal texts) and returns its index. A binary
// search finds the place, so refilling a list of ten thousand lines stays fast.
int InsertSorted(QListWidget& list, const QString& text);
int InsertSorted(QComboBox& box, const QString& text);

} // namespace platform
