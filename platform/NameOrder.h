// The order of the program's lists: names sorted without regard to letter case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The key a name sorts by: its text as shown (the name decoded as UTF-8, a byte that does not
// decode standing for a replacement mark), each character case-folded, in UTF-16 units. Two
// names compare as their keys do, which is the order of Qt's case-insensitive comparison.
std::u16string NameSortKey(std::string_view name);

// Compares two names in list order: negative, zero or positive.
int CompareNames(std::string_view a, std::string_view b);

// The positions of `names` in list order; equal names keep the order given, which is where one
// insertion after another at the sorted place would have put them.
std::vector<std::size_t> SortedOrder(const std::vector<std::string>& names);

} // namespace platform
