// Keeps list widgets and combo boxes sorted without regard to letter case.
#include "platform/SortedInsert.h"

#include <QComboBox>
#include <QListWidget>

namespace platform {

namespace {

// Upper bound: the first index whose text sorts after `text`, so equal texts keep the order
// in which they were added.
template <typename TextAt> int SortedPlace(int count, const QString& text, TextAt textAt) {
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (CompareNoCase(text, textAt(mid)) < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

} // namespace

int CompareNoCase(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive);
}

int InsertSorted(QListWidget& list, const QString& text) {
  const int place = SortedPlace(list.count(), text, [&](int i) { return list.item(i)->text(); });
  list.insertItem(place, text);
  return place;
}

int InsertSorted(QComboBox& box, const QString& text) {
  const int place = SortedPlace(box.count(), text, [&](int i) { return box.itemText(i); });
  box.insertItem(place, text);
  return place;
}

} // namespace platform
