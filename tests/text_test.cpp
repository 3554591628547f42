// The text operations: the engine's case mapping, trimming and containment
// tests, and the one-based operations the literal engine is written in.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/characters.h"
#include "engine/text.h"
#include "tests/reference/text_operations.h"

namespace tolvaret {
namespace {

using namespace internal;
using reference::AnsiLowerCase;
using reference::Copy;
using reference::LeftStr;
using reference::RightStr;
using reference::Trim;

struct CopyCase {
  std::string text;
  long long index;
  long long count;
  std::string expected;
};

TEST(CopyTest, KeepsTheEdgeBehaviours) {
  // The NUL row builds its strings with explicit lengths, since a plain literal would end at the
  // NUL: index 2 with count 2 takes the second and third of three bytes. With -5 and 2, clipping a
  // real range would leave nothing, yet the result is "ab".
  const CopyCase cases[] = {
      {"abcdef", 2, 3, "bcd"},
      {"abcdef", 0, 3, "abc"},      // an index below 1 counts as 1, count not reduced
      {"abcdef", -5, 2, "ab"},
      {"abcdef", 7, 1, ""},         // past the end
      {"abcdef", 6, 1, "f"},
      {"abcdef", 3, 0, ""},
      {"abcdef", 3, -1, ""},
      {"abcdef", 4, 100, "def"},    // stops at the end
      {"", 1, 1, ""},
      {std::string("a\0b", 3), 2, 2, std::string("\0b", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Copy(c.text, c.index, c.count), c.expected) << c.text << " " << c.index << " " << c.count;
  }
}

TEST(CopyTest, LeftAndRightTakeEnds) {
  EXPECT_EQ(LeftStr("abc", 2), "ab");
  EXPECT_EQ(LeftStr("abc", 5), "abc");
  EXPECT_EQ(LeftStr("abc", 0), "");
  EXPECT_EQ(LeftStr("abc", -1), "");
  EXPECT_EQ(RightStr("abc", 2), "bc");
  EXPECT_EQ(RightStr("abc", 5), "abc");
  EXPECT_EQ(RightStr("abc", 0), "");
  EXPECT_EQ(RightStr("abc", -2), "");
  EXPECT_EQ(RightStr("", 1), "");
  // Length minus count must not be computed here: 3 minus the smallest long long is past the
  // largest one, and signed overflow is undefined. The next line is the same trap for index plus
  // count.
  EXPECT_EQ(RightStr("abc", std::numeric_limits<long long>::min()), "");
  EXPECT_EQ(LeftStr("abc", std::numeric_limits<long long>::max()), "abc");
}

TEST(TrimTest, RemovesControlsAndSpacesAtTheEndsOnly) {
  EXPECT_EQ(Trim(" \t\r\n a b \x1F\x01"), "a b");
  EXPECT_EQ(Trim(std::string("\0x\0", 3)), "x");
  // The literal is split because "\x7Fa" would read the 'a' as another hex digit. 0xA0, the
  // no-break space of Windows-1252, is not trimmed.
  EXPECT_EQ(Trim("\x7F" "a\xA0"), "\x7F" "a\xA0");  // codes above 32 stay
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(CaseMappingTest, PairsTheWindows1252Letters) {
  // The distance between the cases is not constant: 0x20 for 0xE0 and 0xC0, 0x10 for 0x9A and
  // 0x8A, 0x60 for 0xFF and 0x9F. The type is unsigned so that bytes above 0x7F index the tables
  // from the front.
  const std::pair<unsigned char, unsigned char> pairs[] = {
      {'a', 'A'}, {'z', 'Z'}, {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE},
      {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F},
  };
  for (const auto& [small, capital] : pairs) {
    EXPECT_EQ(kUpperCaseTable[small], capital) << int(small);
    EXPECT_EQ(kLowerCaseTable[capital], small) << int(capital);
    EXPECT_EQ(kUpperCaseTable[capital], capital) << int(capital);
    EXPECT_EQ(kLowerCaseTable[small], small) << int(small);
  }
}

TEST(CaseMappingTest, LeavesCaselessBytesAlone) {
  // 0xD7 and 0xF7 lie 0x20 apart among the accented letters, and '@' and '[' border 'A' to 'Z', so
  // a letter range without its hole, or one too wide, fails here.
  for (const int byte : {0xF7, 0xD7, 0xDF, 0xB5, 0x83, 0x00, 0x80, int('1'), int('~'), int('['), int('@')}) {
    EXPECT_EQ(kUpperCaseTable[byte], byte) << int(byte);
    EXPECT_EQ(kLowerCaseTable[byte], byte) << int(byte);
  }
}

TEST(CaseMappingTest, MapsWholeStringsKeepingTheirLength) {
  // The x behind the NUL must be mapped too, so the mapping goes by length.
  EXPECT_EQ(AnsiUpperCase(std::string("caf\xE9 \0x", 7)), std::string("CAF\xC9 \0X", 7));
  EXPECT_EQ(AnsiLowerCase("CAF\xC9 ~["), "caf\xE9 ~[");
}

TEST(ContainsTest, StrIsCaseSensitiveAndEndsAtNul) {
  EXPECT_TRUE(AnsiContainsStr("mine yours his", "urs h"));
  EXPECT_FALSE(AnsiContainsStr("mine yours his", "URS"));
  // An empty search text is never found, unlike with std::string::find, which reports it at
  // position 0.
  EXPECT_FALSE(AnsiContainsStr("abc", ""));
  EXPECT_FALSE(AnsiContainsStr("", "a"));
  EXPECT_FALSE(AnsiContainsStr(std::string("ab\0cd", 5), "cd"));
  // The search text ends at its NUL as well: this one counts as empty, and "b\0z" in the next line
  // is searched for as "b".
  EXPECT_FALSE(AnsiContainsStr("abc", std::string("\0", 1)));
  EXPECT_TRUE(AnsiContainsStr("abc", std::string("b\0z", 3)));
}

// The byte table of normalisation is made at compile time: it must say what the
// search of AllowedCharacters says, byte for byte.
TEST(ContainsTest, NormalisationKeepsWhatTheSearchOfTheAllowedCharactersFinds) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string c(1, static_cast<char>(byte));
    EXPECT_EQ(kNormalisedBytes[byte] != 0, AnsiContainsText(AllowedCharacters, c)) << byte;
    // Zero in the table marks a byte that is not kept; any other entry is the byte to write in its
    // place, so for 'A' it has to be 'a'.
    if (kNormalisedBytes[byte] != 0) {
      EXPECT_EQ(std::string(1, static_cast<char>(kNormalisedBytes[byte])), AnsiLowerCase(c)) << byte;
    }
  }
}

TEST(ContainsTest, TextIgnoresCaseOfAccentedLettersToo) {
  EXPECT_TRUE(AnsiContainsText("ABC\xC9", "c\xE9"));
  EXPECT_TRUE(AnsiContainsText("abc", "B"));
  EXPECT_FALSE(AnsiContainsText("abc", "d"));
  EXPECT_FALSE(AnsiContainsText("abc", ""));
}

}  // namespace
}  // namespace tolvaret
