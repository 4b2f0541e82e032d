// The order of the program's lists: names sorted without regard to letter case.
#include "platform/NameOrder.h"

#include "platform/AsciiCase.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

bool IsAscii(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char16_t FoldAscii16(char c) {
  return static_cast<char16_t>(static_cast<unsigned char>(FoldAscii(c)));
}

// A name's key as the comparison reads it: for an ASCII name its own bytes, folded as they are
// read, so that no key need be made for the names nearly every list holds only; for any other
// name the key made for it.
struct KeyText {
  std::string_view ascii;
  const std::u16string* wide = nullptr;

  std::size_t Size() const { return wide ? wide->size() : ascii.size(); }
  char16_t At(std::size_t i) const { return wide ? (*wide)[i] : FoldAscii16(ascii[i]); }
};

int Compare(const KeyText& a, const KeyText& b) {
  const std::size_t n = std::min(a.Size(), b.Size());
  if (!a.wide && !b.wide) {
    for (std::size_t i = 0; i < n; ++i) {
      const char16_t ca = FoldAscii16(a.ascii[i]), cb = FoldAscii16(b.ascii[i]);
      if (ca != cb) return ca < cb ? -1 : 1;
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      const char16_t ca = a.At(i), cb = b.At(i);
      if (ca != cb) return ca < cb ? -1 : 1;
    }
  }
  return a.Size() < b.Size() ? -1 : (a.Size() > b.Size() ? 1 : 0);
}

} // namespace

std::u16string NameSortKey(std::string_view name) {
  std::u16string key;
  key.reserve(name.size());
  // Nearly every name is plain ASCII, whose folding is a lower-casing of letters.
  if (IsAscii(name)) {
    for (const char c : name)
      key.push_back(FoldAscii16(c));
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
  std::u16string wideA, wideB;
  KeyText ka{a}, kb{b};
  if (!IsAscii(a)) {
    wideA = NameSortKey(a);
    ka.wide = &wideA;
  }
  if (!IsAscii(b)) {
    wideB = NameSortKey(b);
    kb.wide = &wideB;
  }
  return Compare(ka, kb);
}

std::vector<std::size_t> SortedOrder(const std::vector<std::string>& names) {
  // Keys are made only for the names beyond ASCII; a list of a hundred thousand names would
  // otherwise hold a second copy of all of them, in twice the bytes, while it sorts.
  std::vector<std::u16string> wideKeys;
  std::vector<std::uint32_t> wideOf; // 1 + the name's key in wideKeys, 0 for none; or empty
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (IsAscii(names[i])) continue;
    if (wideOf.empty()) wideOf.resize(names.size(), 0);
    wideKeys.push_back(NameSortKey(names[i]));
    wideOf[i] = static_cast<std::uint32_t>(wideKeys.size());
  }
  const auto key = [&](std::size_t i) {
    KeyText text{names[i]};
    if (!wideOf.empty() && wideOf[i] != 0) text.wide = &wideKeys[wideOf[i] - 1];
    return text;
  };
  // The sort compares the first six units of each key packed into two numbers, held side by
  // side with the name's position: nearly every comparison is decided there, without reaching
  // for the names themselves, which lie all over memory. A unit is never 0 in a name, so a
  // shorter key padded with 0 sorts before the longer ones it begins, as it should. A record
  // is 16 bytes, so that a hundred thousand of them and the sort's buffer stay small.
  constexpr std::size_t kHeadUnits = 6;
  constexpr std::uint32_t kWholeKey = 0x80000000u; // the whole key is in the head
  struct Record {
    std::uint64_t head;     // units 0 to 3
    std::uint32_t headRest; // units 4 and 5
    std::uint32_t index;    // the name's position, with kWholeKey
  };
  std::vector<Record> records(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const KeyText text = key(i);
    std::uint64_t head = 0;
    std::uint32_t rest = 0;
    const std::size_t units = std::min(text.Size(), kHeadUnits);
    for (std::size_t u = 0; u < units; ++u) {
      if (u < 4)
        head |= std::uint64_t{text.At(u)} << (16 * (3 - u));
      else
        rest |= std::uint32_t{text.At(u)} << (16 * (5 - u));
    }
    records[i] = {head, rest,
                  static_cast<std::uint32_t>(i) | (text.Size() <= kHeadUnits ? kWholeKey : 0)};
  }
  const auto position = [&](const Record& r) { return r.index & ~kWholeKey; };
  std::stable_sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
    if (a.head != b.head) return a.head < b.head;
    if (a.headRest != b.headRest) return a.headRest < b.headRest;
    // Equal heads: two whole keys are equal names; otherwise the rest decides.
    if ((a.index & b.index & kWholeKey) != 0) return false;
    return Compare(key(position(a)), key(position(b))) < 0;
  });
  std::vector<std::size_t> order;
  order.reserve(records.size());
  for (const Record& r : records)
    order.push_back(position(r));
  return order;
}

} // namespace platform
