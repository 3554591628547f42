#include "tolvaret/encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "tolvaret/translation.h"

namespace tolvaret {
namespace {

using namespace std::string_literals;

TEST(EncodingTest, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(all)), all);
}

TEST(EncodingTest, MapsTheHighControlRange) {
  const std::pair<unsigned char, char32_t> pairs[] = {
      {0x80, 0x20AC}, {0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x8F}, {0x90, 0x90}, {0x9D, 0x9D},
      {0x8A, 0x160},  {0x9F, 0x178}, {0x93, 0x201C}, {0xE9, 0xE9}, {0xA0, 0xA0}, {'?', '?'},
  };
  for (const auto& [byte, codePoint] : pairs) {
    EXPECT_EQ(CodePointFromWindows1252(byte), codePoint) << int(byte);
    EXPECT_EQ(static_cast<unsigned char>(Windows1252FromCodePoint(codePoint)), byte) << int(byte);
  }
}

struct DecodeCase {
  std::string utf8;
  std::string bytes;
};

TEST(EncodingTest, UnmappableCharactersAndInvalidSequencesBecomeOneSeparatorByte) {
  const std::string x(1, kUnmappableByte);
  const DecodeCase cases[] = {
      {"caf\xC3\xA9", "caf\xE9"},
      {"\xE2\x82\xAC", "\x80"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", x + x},    // two characters outside the code page
      {"\xC2\x80", x},                        // U+0080 has no byte: 0x80 is the euro sign
      {"\xF0\x9F\x90\x87", x},                // a four-byte character
      {"a\xFF" "b", "a" + x + "b"},           // a byte that starts nothing
      {"a\xC3", "a" + x},                     // cut short at the end
      {"\xE2\x82" "a", x + "a"},              // cut short before a plain character
      {"\xED\xA0\x80", x + x + x},            // an encoded surrogate is three bad bytes
      {"\xC0\xAF", x + x},                    // an overlong form
      {"\xF4\x90\x80\x80", x + x + x + x},    // above U+10FFFF
      {"a\0b"s, "a\0b"s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Windows1252FromUtf8(c.utf8), c.bytes) << testing::PrintToString(c.utf8);
  }
}

// A character without a byte must split words as any unknown character does, and
// never turn into a question mark, which is punctuation to the pass.
TEST(EncodingTest, AnUnmappableCharacterSeparatesWordsAndIsNoQuestionMark) {
  for (const std::string utf8 : {"a\xE6\x97\xA5" "b", "a\xEF\xBF\xBD" "b", "a\xFF" "b"}) {
    const std::string bytes = Windows1252FromUtf8(utf8);
    EXPECT_EQ(bytes.find('?'), std::string::npos) << testing::PrintToString(utf8);
    EXPECT_EQ(NormaliseText(bytes), "a b ") << testing::PrintToString(utf8);
  }
}

}  // namespace
}  // namespace tolvaret
