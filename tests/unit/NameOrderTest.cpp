// The order of the program's lists: case-insensitive, stable among equal names, and the same
// order Qt's case-insensitive comparison gives the names as the lists show them.
#include "platform/NameOrder.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::CompareNames;
using platform::NameSortKey;
using platform::SortedOrder;
using Names = std::vector<std::string>;

Names InOrder(const Names& names) {
  Names sorted;
  for (const std::size_t i : SortedOrder(names))
    sorted.push_back(names.at(i));
  return sorted;
}

int Sign(int value) {
  return (value > 0) - (value < 0);
}

struct OrderCase {
  const char* what;
  Names names;
  std::vector<std::size_t> order;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.what;
}

class SortsNames : public testing::TestWithParam<OrderCase> {};

TEST_P(SortsNames, EqualNamesKeepTheOrderGiven) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(SortedOrder(c.names), c.order);
}

INSTANTIATE_TEST_SUITE_P(
    NameOrder, SortsNames,
    testing::Values(
        OrderCase{"nothing", {}, {}}, OrderCase{"one name", {"x"}, {0}},
        // "a.bmp" was given before "A.bmp", and the second "a.bmp" after both.
        OrderCase{
            "a refill", {"d.BMP", "a.bmp", "B.wad", "A.bmp", "c.wad", "a.bmp"}, {1, 3, 5, 2, 4, 0}},
        // Lines already listed come first in the input, so each later name goes after the equal
        // ones there, as an insertion at the sorted place would put it.
        OrderCase{"names after listed ones", {"b", "D", "B", "a", "c", "d"}, {3, 0, 2, 4, 1, 5}},
        // Case folding is to lower case: '_' lies between 'Z' and 'a', so it sorts before
        // either letter case; folding to upper case would put it after.
        OrderCase{"underscore against letters", {"a", "_", "Z", "A"}, {1, 0, 3, 2}},
        // Two Latin-1 names both show as "caf\uFFFD.bmp": equal, so they keep their order.
        OrderCase{
            "names that are not UTF-8", {"caf\xE9.bmp", "Zed.bmp", "caf\xE8.bmp"}, {0, 2, 1}}));

// The sort decides most comparisons on the first units of the keys: names that agree there,
// or end there, must still come out in the order the whole names give.
TEST(NameOrder, NamesAlikeInTheirFirstLettersSortByTheirWholeKeys) {
  const Names names = {"spraypaint2.bmp", "SPRAYPAINT10.bmp", "spraypai",     "Spraypaint",
                       "spraypaint",      "spraypai.bmp",     "spraypa",      "SPRAYPAINT2.BMP",
                       "spraypa\u00E9",   "spraypai\u00E9",   "spraypa z",    "spraypaint1",
                       "sprayp\u00C9int", "sprayp\u00E9INT",  "spray",        "SPRAYPAI",
                       "sprayp",          "SPRAYP",           "spraypa\u00C9"};
  std::vector<std::size_t> expected(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    expected[i] = i;
  std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
    return CompareNames(names[a], names[b]) < 0;
  });
  EXPECT_EQ(SortedOrder(names), expected);
}

TEST(NameOrder, CaseIsIgnoredBeyondAscii) {
  EXPECT_EQ(InOrder({"\u00E9t\u00E9", "Zed", "\u00C9T\u00C9", "abc"}),
            (Names{"abc", "Zed", "\u00E9t\u00E9", "\u00C9T\u00C9"}));
  EXPECT_EQ(CompareNames("\u00C4rger.bmp", "\u00E4RGER.BMP"), 0);
  EXPECT_LT(CompareNames("a", "B"), 0);
  EXPECT_GT(CompareNames("b", "A"), 0);
  EXPECT_LT(CompareNames("ab", "ABC"), 0);
}

TEST(NameOrder, BytesThatDoNotDecodeStandForReplacementMarks) {
  EXPECT_EQ(NameSortKey("caf\xE9.bmp"), u"caf\uFFFD.bmp");
  EXPECT_EQ(CompareNames("caf\xE9.bmp", "caf\xE8.bmp"), 0);
  EXPECT_EQ(CompareNames("caf\xE9.bmp", "CAF\uFFFD.BMP"), 0);
  // The mark sorts after every letter below it, as the list shows it.
  EXPECT_GT(CompareNames("caf\xE9", "cafz"), 0);
}

// The lists were sorted by Qt's case-insensitive comparison of the shown texts; the keys must
// give the very same order, or a list would come out differently from the one the player knew.
TEST(NameOrder, AgreesWithQtsCaseInsensitiveComparison) {
  Names names;
  for (const Names& group : std::vector<Names>{
           {"", "a", "A", "_", "[", "`", "{", "Zed", "zed", "z\u00E9", "\u00C9t\u00E9"},
           // straße and the sharp s; dotted and dotless I and the Kelvin sign
           {"stra\u00DFe", "STRASSE", "strasse", "\u00DF", "\u1E9E", "\u0130", "\u0131", "\u212A",
            "k"},
           // the sigmas and a title-case letter
           {"\u03A3", "\u03C2", "\u03C3", "\u01C5"},
           // below the surrogates in UTF-16, above them, and outside the basic plane, where
           // one letter has a case partner
           {"\u4E2D", "\uFF21", "\U0001D400", "\U00010400", "\U00010428"},
           // bytes that do not decode, and the mark they stand for
           {"caf\xE9", "caf\uFFFD", "\xFF", "a\x80z"},
       })
    names.insert(names.end(), group.begin(), group.end());
  for (const std::string& a : names) {
    for (const std::string& b : names) {
      const int qt = QString::compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                                      QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                                      Qt::CaseInsensitive);
      EXPECT_EQ(Sign(CompareNames(a, b)), Sign(qt)) << '"' << a << "\" against \"" << b << '"';
    }
  }
}

} // namespace
