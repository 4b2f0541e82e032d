#include "platform/ListedNames.h"

#include "platform/SortedInsert.h"

#include <QByteArray>
#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// The role that holds a line's name bytes; Qt's display role holds the text shown.
constexpr int kNameRole = Qt::UserRole;

QByteArray Bytes(const std::string& name) {
  return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

std::string FromKept(const QVariant& kept, const QString& text) {
  if (kept.typeId() != QMetaType::QByteArray) return text.toStdString();
  const QByteArray bytes = kept.toByteArray();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

QString ShownName(const std::string& name) {
  return QString::fromStdString(name);
}

// Almost every name is UTF-8 and reads back from its text unchanged; only the others carry
// their bytes, so filling a list of ten thousand sprays stays one plain insertion.
void KeepName(QListWidgetItem& line, const std::string& name) {
  if (line.text().toStdString() != name) line.setData(kNameRole, Bytes(name));
}

void KeepName(QComboBox& box, int index, const std::string& name) {
  if (box.itemText(index).toStdString() != name) box.setItemData(index, Bytes(name), kNameRole);
}

std::string KeptName(const QListWidgetItem& line) {
  return FromKept(line.data(kNameRole), line.text());
}

std::string KeptName(const QComboBox& box, int index) {
  return FromKept(box.itemData(index, kNameRole), box.itemText(index));
}

void AddSortedNames(QListWidget& list, const std::vector<std::string>& names) {
  if (list.count() != 0) {
    for (const std::string& name : names)
      KeepName(*list.item(InsertSorted(list, ShownName(name))), name);
    return;
  }
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(names.size()));
  for (const std::string& name : names)
    shown.append(ShownName(name));
  // A stable sort keeps equal texts in the order given, which is where one upper-bound insert
  // after another would have put them.
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return CompareNoCase(shown[static_cast<qsizetype>(a)], shown[static_cast<qsizetype>(b)]) < 0;
  });
  QStringList sorted;
  sorted.reserve(shown.size());
  for (const std::size_t i : order)
    sorted.append(shown[static_cast<qsizetype>(i)]);
  list.addItems(sorted);
  for (int row = 0; row < list.count(); ++row)
    KeepName(*list.item(row), names[order[static_cast<std::size_t>(row)]]);
}

} // namespace platform
