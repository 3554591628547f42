#include "tolvaret/encoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

const std::string x(1, kUnmappableByte);

const DecodeCase kDecodeCases[] = {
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
    // Long enough for the blocks of plain ASCII, with characters between and after them.
    {"0123456789abcdef\xC3\xA9" "0123456789abcdefghij\xE2\x82\xAC\xF0\x9F", "0123456789abcdef\xE9"
     "0123456789abcdefghij\x80" + x},
};

TEST(EncodingTest, UnmappableCharactersAndInvalidSequencesBecomeOneSeparatorByte) {
  for (const auto& c : kDecodeCases) {
    EXPECT_EQ(Windows1252FromUtf8(c.utf8), c.bytes) << testing::PrintToString(c.utf8);
  }
}

// Feeds `pieces` to a decoder and finishes it.
std::string DecodeInPieces(const std::vector<std::string_view>& pieces, bool skipMark) {
  Utf8Decoder decoder(skipMark);
  std::string out;
  for (const std::string_view piece : pieces) decoder.Decode(piece, out);
  decoder.Finish(out);
  return out;
}

// Every way of cutting `text` in two, and every byte a piece of its own.
std::vector<std::vector<std::string_view>> Splits(std::string_view text) {
  std::vector<std::vector<std::string_view>> splits;
  for (std::size_t at = 0; at <= text.size(); ++at) splits.push_back({text.substr(0, at), text.substr(at)});
  std::vector<std::string_view> bytes;
  for (std::size_t at = 0; at < text.size(); ++at) bytes.push_back(text.substr(at, 1));
  splits.push_back(bytes);
  return splits;
}

TEST(EncodingTest, DecodingInPiecesGivesTheWholeTextsBytesWhereverItIsCut) {
  for (const auto& c : kDecodeCases) {
    for (const auto& pieces : Splits(c.utf8)) {
      EXPECT_EQ(DecodeInPieces(pieces, false), c.bytes) << testing::PrintToString(pieces);
    }
  }
}

// Decoding where the room is only as large as the decoder says it may need, so
// that a sanitizer sees any byte written past it.
TEST(EncodingTest, DecodingStaysWithinTheRoomItAsksFor) {
  for (const auto& c : kDecodeCases) {
    for (const auto& pieces : Splits(c.utf8)) {
      Utf8Decoder decoder;
      std::string out;
      for (const std::string_view piece : pieces) {
        const auto room = std::make_unique<char[]>(Utf8Decoder::MostDecoded(piece.size()));
        out.append(room.get(), decoder.Decode(piece, room.get()));
      }
      const auto room = std::make_unique<char[]>(Utf8Decoder::kMostFinished);
      out.append(room.get(), decoder.Finish(room.get()));
      EXPECT_EQ(out, c.bytes) << testing::PrintToString(pieces);
    }
  }
}

TEST(EncodingTest, ADecoderSkipsOneByteOrderMarkAtTheStartOnly) {
  const DecodeCase cases[] = {
      {"\xEF\xBB\xBFhi", "hi"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBFhi", x + "hi"},  // the second is a character like any other
      {"a\xEF\xBB\xBF", "a" + x},
      {"\xEF\xBB", x},                          // cut short: not a signature
      {"\xEF\xBBhi", x + "hi"},
      {"", ""},
  };
  for (const auto& c : cases) {
    for (const auto& pieces : Splits(c.utf8)) {
      EXPECT_EQ(DecodeInPieces(pieces, true), c.bytes) << testing::PrintToString(pieces);
    }
  }
}

TEST(EncodingTest, EncodingAppendsUtf8AndCopiesPlainAsciiUnchanged) {
  std::string out = "kept ";
  AppendUtf8FromWindows1252("0123456789abcdefXYZ\x80\xE9 0123456789abcdef!", out);
  EXPECT_EQ(out, "kept 0123456789abcdefXYZ\xE2\x82\xAC\xC3\xA9 0123456789abcdef!");
}

// The most a byte becomes, in room of exactly that size, for a sanitizer to check.
TEST(EncodingTest, EncodingStaysWithinTheRoomItAsksFor) {
  const std::string_view bytes = "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80";
  const auto room = std::make_unique<char[]>(bytes.size() * kMostUtf8PerByte);
  EXPECT_EQ(std::string(room.get(), WriteUtf8FromWindows1252(bytes, room.get())), Utf8FromWindows1252(bytes));
}

// A character without a byte must split words as any unknown character does, and
// never turn into a question mark, which is punctuation to the pass.
TEST(EncodingTest, AnUnmappableCharacterSeparatesWordsAndIsNoQuestionMark) {
  for (const std::string utf8 : {"a\xE6\x97\xA5" "b", "a\xEF\xBF\xBD" "b", "a\xFF" "b"}) {
    const std::string bytes = Windows1252FromUtf8(utf8);
    EXPECT_EQ(bytes.find('?'), std::string::npos) << testing::PrintToString(utf8);
    EXPECT_EQ(TranslateText(bytes, NoDirection, WordList(), false).normalisedText, "a b ") << testing::PrintToString(utf8);
  }
}

}  // namespace
}  // namespace tolvaret
