/*
 * Feeds script texts to ParseScript and checks what comes back: a parsed script with destination,
 * bitmap and lump name, or an error text. Two tests cover texts that parse, one in a strict layout
 * and one in a loose layout. A table of bad texts drives the third test, which runs once per row.
 * Its rows mix good lines from macros with a bad, misplaced, repeated or absent one, so the line
 * number in the expected error follows from the order of the pieces.
 */
#include "tools/qlumpy/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qlumpy {
namespace {

TEST(ScriptTest, ReadsTheScriptZavexWrites) {
  const ScriptResult r = ParseScript("$DEST    \"/home/a b/Zavex/wad1A2.tmp\"\r\n\r\n"
                                     "$loadbmp    \"/home/a b/My Sprays/cool one.bmp\"\r\n"
                                     "ZAVEX  miptex -1 -1 -1 -1\r\n");
  // The assertion has to stop the test here, because the lines below dereference the script; on
  // failure it prints the parser's own error.
  ASSERT_TRUE(r.script) << r.error;
  EXPECT_EQ(r.script->destination, "/home/a b/Zavex/wad1A2.tmp");
  EXPECT_EQ(r.script->bitmap, "/home/a b/My Sprays/cool one.bmp");
  EXPECT_EQ(r.script->lumpName, "ZAVEX");
}

TEST(ScriptTest, SkipsCommentsAndBlankLinesAndAcceptsLooseLayout) {
  // LF line ends, tabs as blanks, comments anywhere, $DEST last, no final line end, a
  // 15-character name, UTF-8 in a path.
  const ScriptResult r = ParseScript("// made by hand\n"
                                     " \t \n"
                                     "\t$loadbmp\t\"C:\\Sprays\\ünï.bmp\"  \n"
                                     "   // indented comment\n"
                                     "ABCDEFGHIJKLMNO\tmiptex  -1\t-1 -1   -1 \n"
                                     "$dest \"out.wad\"");
  ASSERT_TRUE(r.script) << r.error;
  EXPECT_EQ(r.script->destination, "out.wad");
  EXPECT_EQ(r.script->bitmap, "C:\\Sprays\\ünï.bmp");
  // Fifteen characters is the longest name that passes; the table below has the sixteen-character
  // name that is refused.
  EXPECT_EQ(r.script->lumpName, "ABCDEFGHIJKLMNO");
}

using namespace std::literals;

// One row of the table: a text that must not parse and the complete error it must give.
struct RejectedScript {
  // The view owns nothing, which is fine for string literals because they live as long as the
  // program. Built from a plain literal it would end at the first NUL, so that row needs the sv
  // suffix to keep its full length.
  std::string_view text; // a ""sv literal where the text holds a NUL
  const char* error;
};

class ScriptRejectTest : public testing::TestWithParam<RejectedScript> {};

TEST_P(ScriptRejectTest, NamesTheReason) {
  const ScriptResult r = ParseScript(GetParam().text);
  EXPECT_FALSE(r.script);
  // The whole text is compared, so a right reason with a wrong line number fails too.
  EXPECT_EQ(r.error, GetParam().error);
}

// The good lines the bad ones are mixed with.
#define DEST "$DEST \"o.wad\"\n"
#define LOAD "$loadbmp \"i.bmp\"\n"
#define MIP "X miptex -1 -1 -1 -1\n"

// Errors about an absent line carry no line number, as there is no line to point at. The empty
// text lacks everything, and its row fixes that $DEST is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRejectTest,
    testing::Values(
        RejectedScript{DEST LOAD "$grab \"x\"\n" MIP, "line 3: unknown command $grab"},
        RejectedScript{DEST "$loadbmpx \"i.bmp\"\n" MIP, "line 2: unknown command $loadbmpx"},
        RejectedScript{"$DEST \"o.wad\n" LOAD MIP, "line 1: missing closing quote after the path"},
        RejectedScript{"$DEST o.wad\n" LOAD MIP,
                       "line 1: $DEST must be followed by blanks and a path in double quotes"},
        RejectedScript{"$DEST\"o.wad\"\n" LOAD MIP,
                       "line 1: $DEST must be followed by blanks and a path in double quotes"},
        RejectedScript{"$DEST \"\"\n" LOAD MIP, "line 1: $DEST has an empty path"},
        RejectedScript{DEST "$loadbmp \"i.bmp\" x\n" MIP,
                       "line 2: unexpected text after the closing quote"},
        RejectedScript{DEST "$loadbmp \"i.bmp\"\"\"\n" MIP,
                       "line 2: unexpected text after the closing quote"},
        RejectedScript{DEST "$loadbmp \"i\rx.bmp\"\r\n" MIP,
                       "line 2: carriage return inside the line"},
        // Opening "o" instead of "o\0x.wad" would write a file the script never named.
        RejectedScript{"$DEST \"o\0x.wad\"\n" LOAD MIP ""sv,
                       "line 1: NUL character inside the line"},
        RejectedScript{DEST LOAD "X miptex 0 0 16 16\n",
                       "line 3: miptex supports only -1 -1 -1 -1 (the whole image)"},
        RejectedScript{DEST LOAD "X miptex -1 -1 -1\n",
                       "line 3: miptex needs exactly four numbers: -1 -1 -1 -1"},
        RejectedScript{DEST LOAD "X miptex -1 -1 -1 -1 -1\n",
                       "line 3: miptex needs exactly four numbers: -1 -1 -1 -1"},
        RejectedScript{DEST LOAD "X qpic -1 -1 -1 -1\n",
                       "line 3: expected a command or NAME miptex -1 -1 -1 -1"},
        RejectedScript{DEST LOAD "ABCDEFGHIJKLMNOP miptex -1 -1 -1 -1\n",
                       "line 3: lump name ABCDEFGHIJKLMNOP is longer than 15 characters"},
        RejectedScript{DEST LOAD "A\"B miptex -1 -1 -1 -1\n",
                       "line 3: lump name contains an invalid character"},
        RejectedScript{DEST LOAD MIP "Y miptex -1 -1 -1 -1\n", "line 4: a second miptex line"},
        RejectedScript{DEST MIP LOAD, "line 2: miptex line before any $loadbmp"},
        RejectedScript{DEST LOAD MIP LOAD, "line 4: $loadbmp after the miptex line"},
        RejectedScript{DEST LOAD LOAD MIP, "line 3: a second $loadbmp line"},
        RejectedScript{DEST LOAD DEST MIP, "line 3: a second $DEST line"},
        RejectedScript{LOAD MIP, "the script has no $DEST line"},
        RejectedScript{DEST LOAD, "the script has no miptex line"},
        RejectedScript{"", "the script has no $DEST line"}));

#undef DEST
#undef LOAD
#undef MIP

} // namespace
} // namespace qlumpy
