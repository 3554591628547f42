/*
 * Checks normalisation and translation by running one set of expected texts against both the
 * shipped code and the literal reference, each passed in as a function pointer parameter. A source
 * text is first normalised, then cut into tokens at its spaces, and each token's word is looked up
 * in a word list and written out with its quotes and punctuation. The cutting is tested by itself
 * on the reference only. Word lists are written as lines in the tests; the reference takes these
 * directly, while the shipped code loads them from a file.
 */
#include "tolvaret/translation.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/characters.h"
#include "engine/normalise.h"
#include "engine/text.h"
#include "tests/reference/reference.h"
#include "tests/test_files.h"

namespace tolvaret {
namespace {

using namespace std::string_literals;
using reference::Lines;

const auto Line = testing_support::WordListLine;

// Entries keep their order, and repeated keys stay, because the tests of which line wins depend on
// both.
Lines List(const std::vector<std::pair<std::string, std::string>>& entries) {
  Lines lines;
  for (const auto& [key, value] : entries) lines.push_back(Line(key, value));
  return lines;
}

struct NormaliseCase {
  std::string source;
  std::string expected;
};

using Normalise = std::string (*)(std::string_view);

// The shipped normalisation and the literal one must both give these texts.
class NormaliseTextTest : public testing::TestWithParam<Normalise> {};

TEST_P(NormaliseTextTest, TurnsEachRunOfOtherCharactersIntoOneSpace) {
  // One space is always added at the end, which is why "" gives " ". In "a \r\n b" the two kept
  // spaces and the one made from the line end add up to three, and "(hello)" ends in two: one for
  // the bracket, one added.
  const NormaliseCase cases[] = {
      {"", " "},
      {"Hello", "hello "},
      {"a  b", "a  b "},                 // spaces are kept, not merged
      {"a\r\nb", "a b "},
      {"a \r\n b", "a   b "},
      {"a\t\r\nb", "a b "},
      {"(hello)", " hello  "},
      {"na\xEFve", "na ve "},
      {"CAF\xC9 caf\xE9", "caf\xE9 caf\xE9 "},
      {"a#b##c", "a b c "},
      {"x\0y"s, "x y "},
      {"don't well-known ~oslo \"q\" 42!?.,;:", "don't well-known ~oslo \"q\" 42!?.,;: "},
      {"\xC0\xFF\x8A", "  "},
  };
  for (const auto& c : cases) EXPECT_EQ(GetParam()(c.source), c.expected) << testing::PrintToString(c.source);
}

TEST_P(NormaliseTextTest, LetsExactlyTheAllowedCharactersThrough) {
  int kept = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool allowed = internal::AllowedCharacters.find(c) != std::string_view::npos;
    // An allowed byte comes out as its lower case and the added space. A rejected one comes out as
    // two spaces, which cannot equal this, as its own lower case is not a space.
    const std::string lowerCasedAndSpace = {static_cast<char>(internal::kLowerCaseTable[byte]), ' '};
    const bool passes = GetParam()(std::string(1, c)) == lowerCasedAndSpace;
    EXPECT_EQ(passes, allowed) << byte;
    kept += passes ? 1 : 0;
  }
  // The loop compares the code with AllowedCharacters, so it would still pass if both gained or
  // lost the same character; the fixed total catches that.
  EXPECT_EQ(kept, 75);  // both cases of 27 letters, 10 digits, 8 signs, quote, space, tilde
}

INSTANTIATE_TEST_SUITE_P(Shipped, NormaliseTextTest, testing::Values(&internal::NormaliseText));
INSTANTIATE_TEST_SUITE_P(Reference, NormaliseTextTest, testing::Values(&reference::NormaliseText));

// The literal token loop, which defines what the pass cuts.
std::vector<reference::Token> Tokens(const std::vector<std::array<std::string, 4>>& parts) {
  std::vector<reference::Token> tokens;
  for (const auto& [opening, word, punctuation, closing] : parts) tokens.push_back({opening, word, punctuation, closing});
  return tokens;
}

TEST(TokenLoopTest, SplitsTheWorkedExample) {
  // The closing quote is taken out from between word and punctuation: "wow"!! has the word wow,
  // the punctuation !! and both quotes set.
  EXPECT_EQ(reference::ReadTokens("hi there, \"wow\"!! ~oslo "),
            Tokens({{"", "hi", "", ""}, {"", "there", ",", ""}, {"\"", "wow", "!!", "\""}, {"", "~oslo", "", ""}}));
}

TEST(TokenLoopTest, EmptyTokensQuotesAndInnerPunctuation) {
  // Two spaces in a row enclose an empty token. A lone quote counts as the opening one,
  // punctuation is gathered from inside a word too (e.g. becomes eg and ..), and only the
  // outermost pair of quotes is removed, so ""x"" keeps "x" as its word.
  EXPECT_EQ(reference::ReadTokens(" a  \" \"\" ! e.g. \"\"x\"\" "),
            Tokens({{"", "", "", ""},
                    {"", "a", "", ""},
                    {"", "", "", ""},
                    {"\"", "", "", ""},
                    {"\"", "", "", "\""},
                    {"", "", "!", ""},
                    {"", "eg", "..", ""},
                    {"\"", "\"x\"", "", "\""}}));
  // A token needs a space to end it, so only a text without any gives none; normalised text has at
  // least one.
  EXPECT_TRUE(reference::ReadTokens("").empty());
}

using Translate = Translation (*)(std::string_view, TranslationDirection, const Lines&, bool);

// The shipped pass with a word list loaded from a file of `lines`.
Translation ShippedTranslation(std::string_view source, TranslationDirection direction, const Lines& lines,
                               bool twoPass) {
  return TranslateText(source, direction, WordList(testing_support::WordListFile(lines)), twoPass);
}

struct PassCase {
  std::string source;
  std::string translation;
};

// The shipped pass and the literal one must both give these results.
class TranslateTextTest : public testing::TestWithParam<Translate> {
 protected:
  std::string Run(const std::string& source, const Lines& list = {},
                  TranslationDirection direction = EnglishToLapine, bool twoPass = false) {
    return GetParam()(source, direction, list, twoPass).translation;
  }
};

TEST_P(TranslateTextTest, WorkedExample) {
  const Translation result =
      GetParam()("Hi there,\r\n\"Wow\"!!\t~Oslo", EnglishToLapine, {}, false);
  // The comma is kept while the line end after it becomes one space, as does the tab. In the
  // translation, words missing from the list stand between > and <, but a leading tilde is dropped
  // and leaves its word bare.
  EXPECT_EQ(result.normalisedText, "hi there, \"wow\"!! ~oslo ");
  EXPECT_EQ(result.translation, ">HI< >THERE<, \">WOW<!!\" OSLO ");
}

TEST_P(TranslateTextTest, TokensQuotesAndPunctuation) {
  // A token is written as opening quote, word, punctuation, closing quote, so "wow", and "wow,"
  // give the same output. A lone ~ leaves an empty word without the >< marks, hence the two spaces
  // after OSLO, while a tilde inside a word is an ordinary character.
  const PassCase cases[] = {
      {"", ">< "},
      {"a  b", ">A< >< >B< "},
      {"a \r\n b", ">A< >< >< >B< "},
      {"(hello)", ">< >HELLO< >< "},
      {"\"", "\">< "},
      {"\"\"", "\"><\" "},
      {"!", "><! "},
      {"-", ">-< "},
      {"e.g.", ">EG<.. "},
      {"\"wow\",", "\">WOW<,\" "},
      {"\"wow,\"", "\">WOW<,\" "},
      {"\"\"wow\"\"", "\">\"WOW\"<\" "},
      {"don't well-known", ">DON'T< >WELL-KNOWN< "},
      {"na\xEFve", ">NA< >VE< "},
      {"~oslo ~ a~b", "OSLO  >A~B< "},
      {"\"~\"!", "\"!\" "},
      {"caf\xE9", ">CAF\xC9< "},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.source), c.translation) << testing::PrintToString(c.source);
}

TEST_P(TranslateTextTest, LooksWordsUpLowerCasedAndUpperCasesRenderings) {
  // The key "Hello" can never match, as words are lower-cased before the lookup; its value would
  // show as NEVER.
  const Lines list = List({{"hello", "Frith"}, {"Hello", "never"}, {"caf\xE9", "r\xE9n"}});
  EXPECT_EQ(Run("Hello HELLO caf\xC9", list), "FRITH FRITH R\xC9N ");
}

TEST_P(TranslateTextTest, TheLastMatchingLineWins) {
  const PassCase stonesFirst = {"stones", "PELKIL "};  // the later "stone" line's plural
  // "stones" equals the first key exactly, yet the line below it wins through its plural, so an
  // exact match gets no preference over a later line.
  EXPECT_EQ(Run(stonesFirst.source, List({{"stones", "many"}, {"stone", "pelka"}})),
            stonesFirst.translation);
  EXPECT_EQ(Run("stones", List({{"stone", "pelka"}, {"stones", "many"}})), "MANY ");
  EXPECT_EQ(Run("hrair", List({{"hrair", "one"}, {"hrair", "two"}}), LapineToEnglish), "TWO ");
}

TEST_P(TranslateTextTest, BlankKeysCaptureEmptyWords) {
  const Lines list = {"", "a                   x"};
  // The blank line has an empty key and an empty value. The tokens are a, an empty word, and an
  // empty word with a quote and an exclamation mark; the last two match the blank line and lose
  // the >< they would otherwise show.
  EXPECT_EQ(Run("a  \"!", list), "X  \"! ");
  EXPECT_EQ(Run("a  \"!", list, LapineToEnglish), "X  \"! ");
  // Without its ending "ing" is an empty word, which matches the blank key; this applies from
  // English only.
  EXPECT_EQ(Run("ing", {Line("", "v")}), "V ");
  EXPECT_EQ(Run("ing", {Line("", "v")}, LapineToEnglish), ">ING< ");
}

TEST_P(TranslateTextTest, AnExactMatchValueIsNotTheIngSubstitute) {
  const Lines list = List({{"dig", "hray(ao)"}});
  // The exact word keeps the whole value, brackets included, while the -ing form of the same key
  // gives it without "(ao)".
  EXPECT_EQ(Run("dig digging", list), "HRAY(AO) HRAY ");
}

TEST_P(TranslateTextTest, OtherDirectionsMatchNothingAndSkipTheRedraft) {
  const Lines list = List({{"you", "YOU"}, {"be", "BE"}});
  for (const int direction : {-1, 2, 7}) {
    // The > and < show that not even exact keys match, and no redraft tail follows although
    // two-pass is on.
    EXPECT_EQ(Run("you be", list, static_cast<TranslationDirection>(direction), true), ">YOU< >BE< ");
  }
}

TEST_P(TranslateTextTest, TwoPassRedraftsEnglishOutputOnly) {
  const Lines list = List({{"you", "you"}, {"be", "be"}});
  // The redraft turns "YOU BE" into "YOU ARE" and adds its tail. The next two calls each change
  // one condition and get neither; the last shows that an empty source still gets the tail.
  EXPECT_EQ(Run("you be", list, LapineToEnglish, true), "YOU ARE " + testing_support::kRedraftTail);
  EXPECT_EQ(Run("you be", list, LapineToEnglish, false), "YOU BE ");
  EXPECT_EQ(Run("you be", list, EnglishToLapine, true), "YOU BE ");
  EXPECT_EQ(Run("", {}, LapineToEnglish, true), ">< " + testing_support::kRedraftTail);
}

TEST_P(TranslateTextTest, TranslatingTheNormalisedTextAgainAddsOneEmptyToken) {
  const Lines list = List({{"hello", "frith"}});
  const Translation first = GetParam()("hello", EnglishToLapine, list, false);
  // Normalising adds its closing space again, so "hello " becomes "hello  ", and the extra space
  // ends an empty token, written as ><. Each further round would add one more.
  const Translation second = GetParam()(first.normalisedText, EnglishToLapine, list, false);
  EXPECT_EQ(first.normalisedText, "hello ");
  EXPECT_EQ(second.normalisedText, "hello  ");
  EXPECT_EQ(second.translation, "FRITH >< ");
}

INSTANTIATE_TEST_SUITE_P(Shipped, TranslateTextTest, testing::Values(&ShippedTranslation));
INSTANTIATE_TEST_SUITE_P(Reference, TranslateTextTest, testing::Values(&reference::TranslateText));

}  // namespace
}  // namespace tolvaret
