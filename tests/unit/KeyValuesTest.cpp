// Tests of the KeyValues text reader.
#include "platform/KeyValues.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using platform::KeyValuesError;
using platform::ParseKeyValues;

// A read tree in one line: a leaf as key=value; and a block as key{...}, so one string
// compares every key, value, nesting and order at once.
std::string Render(const std::vector<platform::KeyValue>& entries) {
  std::string out;
  for (const auto& entry : entries) {
    out += entry.key;
    if (entry.isBlock) {
      EXPECT_TRUE(entry.value.empty());
      out += "{" + Render(entry.entries) + "}";
    } else {
      EXPECT_TRUE(entry.entries.empty());
      out += "=" + entry.value + ";";
    }
  }
  return out;
}

struct ReadCase {
  const char* name;
  std::string_view text;
  std::string_view tree;
};

class KeyValuesReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(KeyValuesReads, Tree) {
  const auto result = ParseKeyValues(GetParam().text);
  ASSERT_TRUE(result.Ok()) << "error " << static_cast<int>(result.error) << " at "
                           << result.errorOffset;
  EXPECT_EQ(result.errorOffset, 0u);
  EXPECT_EQ(Render(result.entries), GetParam().tree);
}

const ReadCase kReadCases[] = {
    {"OldLayout",
     "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
     "\t\"ContentStatsID\"\t\t\"-4242\"\n\t\"1\"\t\t\"D:\\\\Games\\\\Steam\"\n}\n",
     "LibraryFolders{TimeNextStatsReport=1700000000;ContentStatsID=-4242;1=D:\\Games\\Steam;}"},
    {"NewLayout",
     "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/p/.local/share/Steam\"\n"
     "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"70\"\t\t\"512\"\n\t\t}\n\t}\n}\n",
     "libraryfolders{0{path=/home/p/.local/share/Steam;label=;apps{70=512;}}}"},
    {"ByteOrderMarkAndCrLf", "\xEF\xBB\xBF\"a\"\r\n{\r\n\t\"b\"\t\"c\"\r\n}\r\n", "a{b=c;}"},
    {"OldMacLineEndsAndOddSpace", "\"a\"\r{\r\"b\"\v\f\"c\"\r}", "a{b=c;}"},
    {"Comments", "// written by Steam\n\"a\" \"b\" // the first\n// \"c\" \"d\"\n\"e\" {\n}//end",
     "a=b;e{}"},
    {"EmptyAndCommentOnly", "  \r\n// nothing here\n", ""},
    {"Unquoted", "key value\nblock{inner x}", "key=value;block{inner=x;}"},
    {"QuotedTokensTouching", "\"a\"\"b\"\"c\"{}", "a=b;c{}"},
    // Only \\ and \" are escapes; any other backslash stays, as in a path Steam wrote raw.
    {"Escapes", R"("k" "say \"hi\" C:\\x\\y \n D:\Games")", R"(k=say "hi" C:\x\y \n D:\Games;)"},
    {"EscapedBackslashBeforeClosingQuote", R"("k" "C:\\" "l" "x")", R"(k=C:\;l=x;)"},
    {"LineBreakInsideQuotes", "\"k\" \"two\nlines\"", "k=two\nlines;"},
    {"SlashesInTokens", "\"url\" \"http://x\" a /b c d//e", "url=http://x;a=/b;c=d//e;"},
    {"DuplicateKeysKeptInOrder", "a 1 A 2 a 3", "a=1;A=2;a=3;"},
    {"EmptyKeyAndValue", "\"\" \"\"", "=;"},
    {"NonAsciiBytesPassThrough", "\"p\" \"/home/j\xC3\xBCrgen/Steam\"",
     "p=/home/j\xC3\xBCrgen/Steam;"},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyValuesReads, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefuseCase {
  const char* name;
  std::string_view text;
  KeyValuesError error;
  std::size_t offset;
};

class KeyValuesRefuses : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(KeyValuesRefuses, WithReasonAndPlace) {
  const auto result = ParseKeyValues(GetParam().text);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.error, GetParam().error);
  EXPECT_EQ(result.errorOffset, GetParam().offset);
  EXPECT_TRUE(result.entries.empty());
}

const RefuseCase kRefuseCases[] = {
    {"UnterminatedString", "\"a\" \"b", KeyValuesError::UnterminatedString, 4},
    {"EscapedClosingQuote", R"("a" "b\")", KeyValuesError::UnterminatedString, 4},
    {"KeyAtTheEnd", "\"a\" \"b\" \"c\"", KeyValuesError::MissingValue, 11},
    {"CommentEatsTheValue", "\"a\" // \"b\"", KeyValuesError::MissingValue, 10},
    {"KeyBeforeClose", "a { b }", KeyValuesError::MissingValue, 6},
    {"CloseAtTopLevel", "a b }", KeyValuesError::UnexpectedClose, 4},
    {"OneCloseTooMany", "a { } }", KeyValuesError::UnexpectedClose, 6},
    {"UnclosedBlock", "a { b { c d }", KeyValuesError::UnclosedBlock, 13},
    {"BlockWithoutKey", "{ a b }", KeyValuesError::KeyExpected, 0},
    {"BlockInsideBlockWithoutKey", "a { { } }", KeyValuesError::KeyExpected, 4},
    {"NulByte", std::string_view("a \0 b", 5), KeyValuesError::NulByte, 2},
    {"OffsetCountsTheByteOrderMark", "\xEF\xBB\xBF}", KeyValuesError::UnexpectedClose, 3},
    // The start of a bitmap file, as a player might pick the wrong file.
    {"Binary", std::string_view("BM6\0\0\0\0\0\0\0006\0\0\0", 14), KeyValuesError::NulByte, 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyValuesRefuses, ::testing::ValuesIn(kRefuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += "k{";
  text += "a b";
  text.append(static_cast<std::size_t>(depth), '}');
  return text;
}

TEST(KeyValuesLimits, NestingDepth) {
  EXPECT_TRUE(ParseKeyValues(Nested(platform::kMaxKeyValuesDepth)).Ok());
  const auto tooDeep = ParseKeyValues(Nested(platform::kMaxKeyValuesDepth + 1));
  EXPECT_EQ(tooDeep.error, KeyValuesError::TooDeep);
  EXPECT_EQ(tooDeep.errorOffset, 2u * platform::kMaxKeyValuesDepth + 1);
  // Far deeper than any stack would take in recursion stops at the limit as well.
  EXPECT_EQ(ParseKeyValues(Nested(1000000)).error, KeyValuesError::TooDeep);
}

TEST(KeyValuesLimits, SizeAndEntryCount) {
  std::string large(platform::kMaxKeyValuesBytes, ' ');
  EXPECT_TRUE(ParseKeyValues(large).Ok());
  large += ' ';
  EXPECT_EQ(ParseKeyValues(large).error, KeyValuesError::TooLarge);

  std::string many;
  for (std::size_t i = 0; i < platform::kMaxKeyValuesEntries; ++i)
    many += "a b ";
  const auto atLimit = ParseKeyValues(many);
  ASSERT_TRUE(atLimit.Ok());
  EXPECT_EQ(atLimit.entries.size(), platform::kMaxKeyValuesEntries);
  many += "c d";
  const auto overLimit = ParseKeyValues(many);
  EXPECT_EQ(overLimit.error, KeyValuesError::TooManyEntries);
  EXPECT_EQ(overLimit.errorOffset, many.size() - 3);
  // Keys inside blocks count too.
  EXPECT_EQ(ParseKeyValues("x {" + many + "}").error, KeyValuesError::TooManyEntries);
}

TEST(KeyValuesFind, FirstKeyInAnyLetterCase) {
  const auto result = ParseKeyValues("\"LibraryFolders\" { Path 1 path 2 } other 3");
  ASSERT_TRUE(result.Ok());
  const platform::KeyValue* list = platform::FindKey(result.entries, "libraryfolders");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->key, "LibraryFolders");
  const platform::KeyValue* path = list->Find("PATH");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->value, "1");
  EXPECT_EQ(list->Find("other"), nullptr);
  EXPECT_EQ(platform::FindKey(result.entries, "librar"), nullptr);
}

} // namespace
