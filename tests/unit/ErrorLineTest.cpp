// Tests of the keeper of a started program's first line of standard error.
#include "platform/ErrorLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pieces come as the reads of a pipe give them: a line and its CR LF may end in any piece,
// and what follows the first line, or passes the bound, is never kept.
TEST(FirstErrorLine, KeepsTheFirstLineWhereverTheReadsCutIt) {
  using platform::FirstErrorLine;
  const std::string longRun(FirstErrorLine::kMaxBytes - 24, 'a');
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::string line;
  };
  const Case cases[] = {
      {"one read", {"qlumpy: not a bitmap\nsecond line\n"}, "qlumpy: not a bitmap"},
      {"cut inside the line and its CR LF",
       {"qlumpy: no", "t a bitmap\r", "\nsecond"},
       "qlumpy: not a bitmap"},
      {"no line end at all", {"qlumpy: cut ", "short"}, "qlumpy: cut short"},
      {"nothing written", {}, ""},
      {"an empty first line", {"\nsecond line\n"}, ""},
      {"a CR inside the line stays", {"a\rb\n"}, "a\rb"},
      {"bounded across reads",
       {longRun, std::string(100, 'b') + "\n"},
       longRun + std::string(24, 'b')},
      {"nothing after the bound",
       {std::string(FirstErrorLine::kMaxBytes, 'c'), "more\n"},
       std::string(FirstErrorLine::kMaxBytes, 'c')},
  };
  for (const Case& c : cases) {
    FirstErrorLine keeper;
    for (const std::string& piece : c.pieces)
      keeper.Keep(piece.data(), piece.size());
    EXPECT_EQ(keeper.Take(), c.line) << c.what;
  }
}

} // namespace
