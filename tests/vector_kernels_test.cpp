#include "engine/vector_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "engine/characters.h"
#include "engine/line_map.h"
#include "engine/vector_path.h"

namespace tolvaret::internal {
namespace {

// Every path's kernels, each run where the processor has it and skipped elsewhere.
template <typename Kernels>
class VectorKernelsTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto runnable = RunnableVectorPaths();
    if (std::find(runnable.begin(), runnable.end(), Kernels::kPath) == runnable.end()) {
      GTEST_SKIP() << "this processor has no " << NameOf(Kernels::kPath) << " path";
    }
  }
};

using EveryPathsKernels = testing::Types<PortableKernels
#ifdef __SSE2__
                                         ,
                                         Sse2Kernels
#endif
#ifdef TOLVARET_WIDE_VECTOR_PATHS
                                         ,
                                         Avx2Kernels, Avx512Kernels
#endif
                                         >;
TYPED_TEST_SUITE(VectorKernelsTest, EveryPathsKernels);

// The room every text the kernels read has after it, the pass's.
constexpr std::size_t kRoom = 64;

bool IsStop(char c) { return ClassOf(c) != ByteClass::kPlain; }

// Walks `text` (with its room after it) as the pass does: from each stop the
// scan gives on to the next, restarting after some of them as the pass does
// after a token that is no plain word; returns the stops it gave.
template <typename Kernels>
std::vector<std::size_t> StopsByScan(const std::string& text, std::mt19937& random) {
  typename Kernels::StopScanner scan(text.data(), 0);
  std::vector<std::size_t> stops;
  for (std::size_t at = 0; at < text.size() - kRoom;) {
    const std::size_t stop = scan.Next(at);
    stops.push_back(stop);
    at = stop + 1;
    if (random() % 3 == 0) {
      scan.Restart(at);
    } else {
      scan.Pass();
    }
  }
  return stops;
}

// The stops of `text` that the scan must give, found byte by byte.
std::vector<std::size_t> StopsByBytes(const std::string& text) {
  std::vector<std::size_t> stops;
  for (std::size_t at = 0; at < text.size() - kRoom;) {
    std::size_t stop = at;
    while (!IsStop(text[stop])) ++stop;
    stops.push_back(stop);
    at = stop + 1;
  }
  return stops;
}

// Every byte at every place of a block, and at the block's edges, among plain
// bytes: the scan stops at it exactly when it is no plain byte. The bytes next
// to the ranges of plain ones, and those past ASCII, are where a wrong compare
// or table would show.
TYPED_TEST(VectorKernelsTest, EveryByteAtEveryPlaceStopsAWordExactlyWhenItIsNoPlainByte) {
  std::mt19937 random(7);
  for (std::size_t place = 0; place < 2 * kStopBlock + 2; ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text(2 * kStopBlock + 3, 'k');
      text[place] = static_cast<char>(byte);
      text.back() = ' ';
      text.append(kRoom, '\0');
      ASSERT_EQ(StopsByScan<TypeParam>(text, random), StopsByBytes(text)) << "byte " << byte << " at " << place;
    }
  }
}

// Random texts of plain bytes, spaces and every other kind, walked with
// restarts anywhere: the same stops as byte by byte.
TYPED_TEST(VectorKernelsTest, RandomTextsStopWhereTheByteClassesSay) {
  std::mt19937 random(11);
  const std::string plain = "abcxyz09-'~\xE9";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const std::size_t length = 1 + random() % 300;
    for (std::size_t i = 0; i < length; ++i) {
      text += random() % 4 == 0 ? static_cast<char>(random() % 256) : plain[random() % plain.size()];
    }
    text += ' ';
    text.append(kRoom, '\0');
    ASSERT_EQ(StopsByScan<TypeParam>(text, random), StopsByBytes(text)) << "round " << round;
  }
}

// A word's hash is the index's, whatever lies after it.
TYPED_TEST(VectorKernelsTest, AWordHashesAsTheIndexHashesIt) {
  for (std::size_t length = 1; length <= AnswerSlot::kLongestWord; ++length) {
    std::string word(length, 'q');
    for (std::size_t i = 0; i < length; ++i) word[i] = static_cast<char>('a' + (i * 5) % 26);
    std::string roomy = word + std::string(kBlockText, '\0');
    std::string stray = word + std::string(kBlockText, '\xAA');
    const std::uint64_t expected = LineMap::Hash({roomy.data(), length});
    EXPECT_EQ(TypeParam::HashOf(TypeParam::BlockOf(stray.data(), length), length), expected) << word;
  }
}

// A line with a word in each slot: each word is found in its own slot, and a
// word that differs in one byte, or is one shorter or longer, in neither; no
// word is found in a free slot.
TYPED_TEST(VectorKernelsTest, AWordIsFoundInTheSlotThatHoldsItAndInNoOther) {
  const auto put = [](AnswerSlot& slot, const std::string& word) {
    std::copy(word.begin(), word.end(), slot.word.begin());
    // A rendering's length where a 16th character of a word would be.
    slot.rendered = 0x7A;
    slot.rendering.fill('R');
  };
  const auto hit = [](const AnswerLine& line, const std::string& word) {
    const std::string stray = word + std::string(kBlockText, 'z');
    return TypeParam::Hit(line, TypeParam::BlockOf(stray.data(), word.size()));
  };
  for (std::size_t length = 1; length <= AnswerSlot::kLongestWord; ++length) {
    const std::string first = std::string(length, 'a');
    const std::string second = std::string(length - 1, 'b') + "z";
    AnswerLine line{};
    put(line.slots[0], first);
    EXPECT_EQ(hit(line, first), &line.slots[0]);
    EXPECT_EQ(hit(line, second), nullptr) << "a free slot";
    put(line.slots[1], second);
    EXPECT_EQ(hit(line, first), &line.slots[0]);
    EXPECT_EQ(hit(line, second), &line.slots[1]);
    for (const std::string& word : {first, second}) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string other = word;
        other[at] = 'y';
        EXPECT_EQ(hit(line, other), nullptr) << other;
      }
      if (length > 1) {
        EXPECT_EQ(hit(line, word.substr(0, length - 1)), nullptr) << "shorter than " << word;
      }
      if (length < AnswerSlot::kLongestWord) {
        EXPECT_EQ(hit(line, word + "z"), nullptr) << "longer than " << word;
      }
    }
  }
}

// What a short token is, byte by byte: it ends at its first space or removed
// character, within 16 bytes; it holds no double quote, and its punctuation
// follows all of its word. Its word lower-cased, then its punctuation.
struct ExpectedShortToken {
  bool isShort = false;
  std::string word;
  std::size_t punctuation = 0;
  std::size_t bytes = 0;
  bool endsInRejected = false;
};

ExpectedShortToken ShortTokenByBytes(const std::string& text) {
  ExpectedShortToken expected;
  std::size_t end = 0;
  while (end < 16 && ClassOf(text[end]) != ByteClass::kSpace && ClassOf(text[end]) != ByteClass::kRejected) ++end;
  if (end == 16) return expected;
  for (std::size_t i = 0; i < end; ++i) {
    const ByteClass c = ClassOf(text[i]);
    if (c == ByteClass::kQuote) return expected;
    if (c == ByteClass::kPunctuation) {
      ++expected.punctuation;
    } else {
      if (expected.punctuation > 0) return expected;
      expected.word += static_cast<char>(kNormalisedBytes[static_cast<unsigned char>(text[i])]);
    }
  }
  expected.isShort = true;
  expected.bytes = end;
  expected.endsInRejected = ClassOf(text[end]) == ByteClass::kRejected;
  return expected;
}

// Tokens of every kind of byte, short and long: each path cuts in registers
// exactly the short ones (the portable path none), as they are byte by byte.
TYPED_TEST(VectorKernelsTest, AShortTokenIsCutAsItsBytesSay) {
  std::mt19937 random(13);
  const std::vector<std::string> pieces = {"a", "z", "e", "\xE9", "0", "-", "'", "~", "A",  "Z",  "\xC9", "!", "?",
                                           ".", ",", ";", ":", "\"", " ", "\t", "\r", "\xFF", "(", "`", "{", "@", "[",
                                           "/", "\xE8"};
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    while (text.size() < 20) text += pieces[random() % (random() % 2 == 0 ? 8 : pieces.size())];
    text.append(kRoom, '\0');
    const ExpectedShortToken expected = ShortTokenByBytes(text);
    typename TypeParam::ShortToken cut;
    const bool isShort = TypeParam::CutShort(text.data(), cut);
    if (TypeParam::kPath == VectorPath::kPortable) {
      ASSERT_FALSE(isShort);
      continue;
    }
    ASSERT_EQ(isShort, expected.isShort) << text;
    if (!isShort) continue;
    std::array<char, sizeof cut.word> word;
    std::memcpy(word.data(), &cut.word, sizeof cut.word);
    ASSERT_EQ(std::string(word.data(), cut.length), expected.word) << text;
    ASSERT_TRUE(std::all_of(word.begin() + static_cast<std::ptrdiff_t>(cut.length), word.end(),
                            [](char c) { return c == '\0'; }))
        << text;
    ASSERT_EQ(cut.punctuation, expected.punctuation) << text;
    ASSERT_EQ(cut.bytes, expected.bytes) << text;
    ASSERT_EQ(cut.endsInRejected, expected.endsInRejected) << text;
  }
}

}  // namespace
}  // namespace tolvaret::internal
