// The order of the program's lists: names sorted without regard to letter case.
#include "platform/NameOrder.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

bool IsAscii(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::u16string NameSortKey(std::string_view name) {
  std::u16string key;
  key.reserve(name.size());
  // Nearly every name is plain ASCII, whose folding is a lower-casing of letters.
  if (IsAscii(name)) {
    for (const char c : name)
      key.push_back(static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    return key;
  }
  const QString shown = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const char32_t code : shown.toUcs4()) {
    const char32_t folded = QChar::toCaseFolded(code);
    if (folded > 0xFFFF) {
      key.push_back(static_cast<char16_t>(QChar::highSurrogate(folded)));
      key.push_back(static_cast<char16_t>(QChar::lowSurrogate(folded)));
    } else {
      key.push_back(static_cast<char16_t>(folded));
    }
  }
  return key;
}

int CompareNames(std::string_view a, std::string_view b) {
  const std::u16string ka = NameSortKey(a);
  const std::u16string kb = NameSortKey(b);
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

std::vector<std::size_t> SortedOrder(const std::vector<std::string>& names) {
  std::vector<std::u16string> keys;
  keys.reserve(names.size());
  for (const std::string& name : names)
    keys.push_back(NameSortKey(name));
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return keys[x] < keys[y]; });
  return order;
}

} // namespace platform
