/*
 * Runs the same cases through four ways of redrafting English output: the whole text at once,
 * streamed a character at a time on two scan paths, and the literal engine. Each case goes in
 * through GetParam(), and the result is compared with the expected text plus kRedraftTail, so the
 * added spaces are checked along with the phrases. Because the literal engine takes the same
 * cases, the expectations are held to the definition as well as to the shipped code. A separate
 * test at the end covers the Lapine counterpart.
 */
#include "tolvaret/redraft.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/redraft_stream.h"
#include "tests/reference/reference.h"
#include "tests/test_files.h"

namespace tolvaret {
namespace {

using Redraft = std::string (*)(std::string_view);

using testing_support::kRedraftTail;

struct RedraftCase {
  std::string text;
  std::string expected;  // without the 50 added spaces
};

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The stream of the shipped redraft fed a character at a time, its scan on
// `path`.
std::string RedraftedByteByByte(std::string_view text, internal::VectorPath path) {
  // Every phrase is split across calls this way, so the stream has to carry a begun phrase from
  // one call to the next. Finish comes after the last character, and its output belongs to the
  // result: an empty text makes no Redraft call, yet its 50 spaces must still come out.
  internal::RedraftStream stream(path);
  std::string redrafted;
  for (std::size_t at = 0; at < text.size(); ++at) redrafted += stream.Redraft(text.substr(at, 1));
  return redrafted += stream.Finish();
}

// The shipped redraft, whole and streamed, and the literal one must all give these results.
class RedraftTest : public testing::TestWithParam<Redraft> {};

TEST_P(RedraftTest, RewritesStockPhrases) {
  const RedraftCase cases[] = {
      {"", ""},
      {"NOTHING HERE ", "NOTHING HERE "},
      {"I/AND BE HAPPY ", "I/AND AM/IS HAPPY "},
      {"SHE BE HE/IT BE WE BE ", "SHE IS HE/IT IS WE ARE "},
      {"THEY BE ", "THEY ARE "},
      {"WAS GO ", "WENT "},
      {"WERE GO ", "WENT "},
      {"WAS SAY ", "SAID "},
      {"WERE SAY ", "SAID "},
      {"FASTS", "CHASE"},
      {"CHIEF RABBIT ", "CHIEF RABBIT "},
      {"YOU BE YOU BE ", "YOU ARE YOU ARE "},
      {"WE BE", "WE ARE"},
      {"you be ", "you be "},
      {"WE", "WE"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetParam()(c.text), c.expected + kRedraftTail) << c.text;
}

TEST_P(RedraftTest, IgnoresWordBoundaries) {
  // The scan compares characters, not words: in "WAS GONE" the phrase WAS GO becomes WENT and the
  // NE behind it stays, giving "WENTNE".
  const RedraftCase cases[] = {
      {"BREAKFASTS", "BREAKCHASE"},
      {"YOU BEST", "YOU AREST"},
      {"WAS GONE", "WENTNE"},
      {"HE/IT BEAR", "HE/IT ISAR"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetParam()(c.text), c.expected + kRedraftTail) << c.text;
}

TEST_P(RedraftTest, ChainsRowsAtOnePositionAndRescansAfterIt) {
  const std::string alone = "YOU DON'T HAVE TO WALK IT ALONE ";
  // Rows take effect in turn at one position: YOU BE becomes YOU ARE, which completes the pattern
  // of a later row for the whole sentence. In "RABBIT CHIEF CHIEF " position 1 gives "CHIEF RABBIT
  // CHIEF ", and the scan meets RABBIT CHIEF again at position 7.
  const RedraftCase cases[] = {
      {"YOU BE NO MUST HOP HIM/IT ALONE ", alone},
      {"YOU ARE NO MUST HOP HIM/IT ALONE ", alone},
      {"\"YOU BE NO MUST HOP HIM/IT ALONE\". ", "\"YOU DON'T HAVE TO WALK IT ALONE\". "},
      {"RABBIT CHIEF CHIEF ", "CHIEF CHIEF RABBIT "},
      {"RABBIT CHIEF CHIEF CHIEF ", "CHIEF CHIEF CHIEF RABBIT "},
  };
  for (const auto& c : cases) EXPECT_EQ(GetParam()(c.text), c.expected + kRedraftTail) << c.text;
}

// The end of a replacement and the text behind it can make a phrase, which the
// scan, going on from the replacement's second character, rewrites too.
TEST_P(RedraftTest, ReplacementEndsBeginPhrasesWithWhatFollows) {
  // "WAS GOHEY BE " first becomes "WENTHEY BE ", whose fourth character starts THEY BE.
  const RedraftCase cases[] = {
      {"WAS GOHEY BE ", "WENTHEY ARE "},
      {"I/AND BEHE BE ", "I/AND AM/ISHE IS "},
      {"RABBIT CHIEFHEY BE", "CHIEF RABBITHEY ARE"},
      {"THE FIRST IN A LONG WHILE, I/AND BE CAN SEE RUN/TUNNEL TOWARDS TOMORROWE BE",
       "FOR THE FIRST TIME IN A LONG TIME, I CAN SEE A TRAIL TO TOMORROWE ARE"},
      {"WERE GOHE FIRST IN A LONG WHILE, I/AND BE CAN SEE RUN/TUNNEL TOWARDS TOMORROW",
       "WENFOR THE FIRST TIME IN A LONG TIME, I CAN SEE A TRAIL TO TOMORROW"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetParam()(c.text), c.expected + kRedraftTail) << c.text;
}

// Rows that begin alike are told apart by a later character; a character with
// the eighth bit is no pattern's, whatever its other seven; what follows a
// replacement may begin a phrase and then fall short of it.
TEST_P(RedraftTest, RewritesOnlyPhrasesThatStandWhole) {
  // The bytes C9, D9, CF, D5 and C6 are I, Y, O, U and F with the eighth bit set. The literal is
  // split after C6 because the A that follows is a hex digit and would join the escape.
  const RedraftCase cases[] = {
      {"WAS GX WAS SAX WERE G WERE SAX ", "WAS GX WAS SAX WERE G WERE SAX "},
      {"YOU BX YOU ARE NO MUST HOP HIM/IT ALONX ", "YOU BX YOU ARE NO MUST HOP HIM/IT ALONX "},
      {"THEX BE THE FIRST IN A LONG WHILE, I/AND BE CAN SEE RUN/TUNNEL TOWARDS TOMORROX ",
       "THEX BE THE FIRST IN A LONG WHILE, I/AND AM/IS CAN SEE RUN/TUNNEL TOWARDS TOMORROX "},
      {"\xC9/AND BE \xD9OU BE Y\xCFU BE YO\xD5 BE \xC6" "ASTS I/AND BE ",
       "\xC9/AND BE \xD9OU BE Y\xCFU BE YO\xD5 BE \xC6" "ASTS I/AND AM/IS "},
      {"WAS GOHEY BX ", "WENTHEY BX "},
      {"RABBIT CHIEF CHIEX ", "CHIEF RABBIT CHIEX "},
      {"YOU BE NO MUST HOP HIM/IT ALONX ", "YOU ARE NO MUST HOP HIM/IT ALONX "},
      {"THE FIRST IN A LONG WHILE, I/AND BE CAN SEE RUN/TUNNEL TOWARDS TOMORROWERE GX",
       "FOR THE FIRST TIME IN A LONG TIME, I CAN SEE A TRAIL TO TOMORROWERE GX"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetParam()(c.text), c.expected + kRedraftTail) << c.text;
}

// Where the first characters of phrases stand close together, the phrase among
// them is found all the same.
TEST_P(RedraftTest, FindsPhrasesAmongManyBeginnings) {
  // Each "WE " is the first three characters of WE BE, and each "SHE/" starts like SHE BE and, one
  // character on, like HE/IT BE. At 40 times that makes 120 characters of false starts before the
  // first phrase and 160 before the second.
  const std::string after(100, '.');
  for (const int times : {5, 8, 12, 18, 25, 40}) {
    EXPECT_EQ(GetParam()(Repeat("WE ", times) + "WE BE " + Repeat("SHE/", times) + "YOU BE" + after),
              Repeat("WE ", times) + "WE ARE " + Repeat("SHE/", times) + "YOU ARE" + after + kRedraftTail)
        << times;
  }
}

TEST_P(RedraftTest, TheLongSentenceWinsOverItsInnerPhraseOnlyWhenComplete) {
  // The scan reaches the sentence's first T 27 characters before the I/AND BE inside it, so a
  // complete sentence is replaced before the inner phrase is tried.
  const RedraftCase cases[] = {
      {"THE FIRST IN A LONG WHILE, I/AND BE CAN SEE RUN/TUNNEL TOWARDS TOMORROW! ",
       "FOR THE FIRST TIME IN A LONG TIME, I CAN SEE A TRAIL TO TOMORROW! "},
      {"THE FIRST IN A LONG WHILE, I/AND BE CAN SEE ", "THE FIRST IN A LONG WHILE, I/AND AM/IS CAN SEE "},
  };
  for (const auto& c : cases) EXPECT_EQ(GetParam()(c.text), c.expected + kRedraftTail) << c.text;
}

TEST_P(RedraftTest, ScansOnlyThePositionsFixedBeforeTheFirstReplacement) {
  // The limit comes from the input's length plus the 50 spaces, while each I/AND BE adds three
  // characters. Fifteen of them push YOU BE from position 136 to 181, still within the limit.
  EXPECT_EQ(GetParam()(Repeat("I/AND BE ", 15) + "YOU BE "),
            Repeat("I/AND AM/IS ", 15) + "YOU ARE " + kRedraftTail);
  // Sixteen push it from position 145 to 193, past the limit, so it stays as it was.
  EXPECT_EQ(GetParam()(Repeat("I/AND BE ", 16) + "YOU BE "),
            Repeat("I/AND AM/IS ", 16) + "YOU BE " + kRedraftTail);
}

TEST_P(RedraftTest, ShorteningRowsLeaveTheTailIntact) {
  // Each replacement takes off four characters, so the padded text shrinks from 410 to 250 while
  // the limit stays put. The scan runs on past the new end and must neither match there nor cut
  // the spaces.
  const std::string text = Repeat("WERE SAY ", 40);
  EXPECT_EQ(GetParam()(text), Repeat("SAID ", 40) + kRedraftTail);
}

INSTANTIATE_TEST_SUITE_P(Shipped, RedraftTest, testing::Values(&RedraftEnglishOutput));
// The plus sign turns the lambda into a plain function pointer, the parameter's type, which works
// because it captures nothing.
INSTANTIATE_TEST_SUITE_P(StreamedByteByByte, RedraftTest, testing::Values(+[](std::string_view text) {
                           return RedraftedByteByByte(text, internal::RunnableVectorPaths().back());
                         }));
INSTANTIATE_TEST_SUITE_P(StreamedByteByBytePortable, RedraftTest, testing::Values(+[](std::string_view text) {
                           return RedraftedByteByByte(text, internal::VectorPath::kPortable);
                         }));
INSTANTIATE_TEST_SUITE_P(Reference, RedraftTest, testing::Values(&reference::RedraftEnglishOutput));

TEST(RedraftLapineTest, ReturnsItsInputUnchanged) {
  // The input holds two phrases that the English redraft rewrites, so this shows both that they
  // are left alone and that no spaces are added.
  EXPECT_EQ(RedraftLapineOutput("YOU BE WAS GO "), "YOU BE WAS GO ");
  EXPECT_EQ(RedraftLapineOutput(""), "");
}

}  // namespace
}  // namespace tolvaret
