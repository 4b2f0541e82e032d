// The models' texts filled in: each argument lands where its number stands, as it is, and what
// has no argument stays as written. No translation is loaded here, so the English text is the
// pattern.
#include "platform/PlayerText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Case {
  const char* name;
  const char* source;
  std::vector<std::string> args;
  int n;
  std::string expected;
};

TEST(PlayerText, FillsEachNumberWithItsArgumentOnce) {
  const Case cases[] = {
      {"in order", "Line %1 of\n%2", {"5", "/p/Zavex.ini"}, -1, "Line 5 of\n/p/Zavex.ini"},
      {"the order the text gives", "%2 before %1", {"a", "b"}, -1, "b before a"},
      {"an argument that holds a number stays", "%1 and %2", {"100%2", "x"}, -1, "100%2 and x"},
      {"bytes that are no UTF-8 stay", "\"%1\"", {"/p/Z\xe4vex\xff"}, -1, "\"/p/Z\xe4vex\xff\""},
      {"a number without an argument stays", "%1 of %3", {"1"}, -1, "1 of %3"},
      {"a percent sign at the end stays", "50%", {}, -1, "50%"},
      {"%n is the count", "%1: %n files", {"Folder"}, 3, "Folder: 3 files"},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> views(c.args.begin(), c.args.end());
    // An initializer list cannot be built from a vector, so the table holds at most two.
    ASSERT_LE(views.size(), 2u) << c.name;
    const std::string text =
        views.empty() ? platform::PlayerText("PlayerTextTest", c.source, {}, c.n)
        : views.size() == 1
            ? platform::PlayerText("PlayerTextTest", c.source, {views[0]}, c.n)
            : platform::PlayerText("PlayerTextTest", c.source, {views[0], views[1]}, c.n);
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

} // namespace
