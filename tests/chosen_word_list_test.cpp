// A word list file someone chooses: refused, with the reason, when none of its
// lines can ever match a word.
#include "frontend/chosen_word_list.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_files.h"

namespace tolvaret {
namespace {

using namespace std::string_literals;

const auto Line = testing_support::WordListFileLine;

TEST(ChosenWordListTest, RefusesAFileThatGivesNoUsableLine) {
  // One usable line is enough for a file to serve, as the second and third cases show. The s
  // suffix keeps the full length of literals that hold a NUL; without it the UTF-16 case would be
  // just "c".
  const struct {
    std::string what;
    std::string bytes;
    std::string reason;  // its start; empty for a file that serves
  } cases[] = {
      {"a word list", Line("cat", "pfeffa") + Line("sun", "frith"), ""},
      {"one usable line among others", Line("Cat", "x") + "a\tb\r\n" + Line("sun", "frith"), ""},
      {"usable lines before a NUL", Line("cat", "pfeffa") + Line("sun", "frith") + "\0\x01\x02"s, ""},
      {"nothing", "", "it is empty"},
      {"blank lines", "\r\n   \r\n\t\n", "it is empty"},
      {"a NUL first", "\0cat                 pfeffa"s, "it is not text"},
      {"control characters", "c\x01" "a\x02t\x03\x04 \x05\x06", "it is not text"},
      {"UTF-16", "c\0a\0t\0\t\0p\0"s, "it is not text"},
      {"tab-separated", "cat\tpfeffa\r\nsun\tfrith\r\n", "it is tab-separated"},
      {"capital keys", Line("Cat", "pfeffa"), "no line has a key that a word can equal; the first, "},
      {"comma-separated", "cat,pfeffa\nsun,frith\n", "no line has a key that a word can equal"},
  };
  for (const auto& c : cases) {
    const auto reason = UnusableWordListReason(c.bytes);
    if (c.reason.empty()) {
      EXPECT_EQ(reason, std::nullopt) << c.what;
    } else {
      // Ends the test when there is no reason, as the next line dereferences it.
      ASSERT_TRUE(reason.has_value()) << c.what;
      EXPECT_TRUE(reason->starts_with(c.reason)) << c.what << ": " << *reason;
    }
  }
  // The table checks only how each message starts, so one is compared whole here. The quoted line
  // keeps its key padded to 20 columns, 3 letters and 17 spaces, while the quoted key is bare.
  EXPECT_EQ(*UnusableWordListReason(Line("Cat", "pfeffa")),
            "no line has a key that a word can equal; the first, \"Cat                 pfeffa\", has none: its key "
            "\"Cat\" has the capital letter \"C\"; words are lower case");
}

TEST(ChosenWordListTest, GivesTheKeysAWordCanEqual) {
  // Each key comes out with a space after it. "Sun" is left out for its capital, the blank and the
  // tab-separated line give nothing, and the non-ASCII byte E9 does not rule a key out.
  EXPECT_EQ(UsableKeys(Line("cat", "pfeffa") + Line("Sun", "x") + "\r\n" + Line("inl\xE9", "moon") + "a\tb"),
            "cat inl\xE9 ");
}

}  // namespace
}  // namespace tolvaret
