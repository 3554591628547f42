#include "tolvaret/translation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/reference/reference.h"
#include "tests/test_files.h"
#include "tolvaret/text.h"
#include "tolvaret/token.h"

namespace tolvaret {
namespace {

using namespace std::string_literals;

const auto Line = testing_support::WordListLine;

WordList List(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::string> lines;
  for (const auto& [key, value] : entries) lines.push_back(Line(key, value));
  return WordList(std::move(lines));
}

struct NormaliseCase {
  std::string source;
  std::string expected;
};

TEST(NormaliseTextTest, TurnsEachRunOfOtherCharactersIntoOneSpace) {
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
  for (const auto& c : cases) EXPECT_EQ(NormaliseText(c.source), c.expected) << testing::PrintToString(c.source);
}

TEST(NormaliseTextTest, LetsExactlyTheAllowedCharactersThrough) {
  int kept = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool allowed = AllowedCharacters.find(c) != std::string_view::npos;
    const std::string lowerCasedAndSpace = {static_cast<char>(kLowerCaseTable[byte]), ' '};
    const bool passes = NormaliseText(std::string(1, c)) == lowerCasedAndSpace;
    EXPECT_EQ(passes, allowed) << byte;
    kept += passes ? 1 : 0;
  }
  EXPECT_EQ(kept, 75);  // both cases of 27 letters, 10 digits, 8 signs, quote, space, tilde
}

struct TokenCase {
  bool openingQuote;
  std::string word;
  std::string punctuation;
  bool closingQuote;
};

std::vector<TokenCase> TokensOf(std::string_view normalised) {
  std::vector<TokenCase> tokens;
  TokenReader reader(normalised);
  while (!reader.Done()) {
    const Token token = reader.Next();
    tokens.push_back({token.openingQuote, std::string(token.word), std::string(token.punctuation),
                      token.closingQuote});
  }
  return tokens;
}

bool operator==(const TokenCase& a, const TokenCase& b) {
  return a.openingQuote == b.openingQuote && a.word == b.word && a.punctuation == b.punctuation &&
         a.closingQuote == b.closingQuote;
}

void PrintTo(const TokenCase& t, std::ostream* os) {
  *os << (t.openingQuote ? "\"" : "") << "[" << t.word << "]" << t.punctuation << (t.closingQuote ? "\"" : "");
}

TEST(TokenReaderTest, SplitsTheWorkedExample) {
  EXPECT_EQ(TokensOf("hi there, \"wow\"!! ~oslo "),
            (std::vector<TokenCase>{{false, "hi", "", false},
                                    {false, "there", ",", false},
                                    {true, "wow", "!!", true},
                                    {false, "~oslo", "", false}}));
}

TEST(TokenReaderTest, EmptyTokensQuotesAndInnerPunctuation) {
  EXPECT_EQ(TokensOf(" a  \" \"\" ! e.g. \"\"x\"\" "),
            (std::vector<TokenCase>{{false, "", "", false},
                                    {false, "a", "", false},
                                    {false, "", "", false},
                                    {true, "", "", false},
                                    {true, "", "", true},
                                    {false, "", "!", false},
                                    {false, "eg", "..", false},
                                    {true, "\"x\"", "", true}}));
}

TEST(TokenReaderTest, ReadsNothingFromAnEmptyTextAndRefusesAnUnendedOne) {
  EXPECT_TRUE(TokenReader("").Done());
  EXPECT_THROW(TokenReader("no final space"), std::invalid_argument);
  TokenReader reader("one two ");
  reader.Next();
  EXPECT_EQ(reader.Position(), 4u);
  EXPECT_EQ(reader.Next().word, "two");
  EXPECT_TRUE(reader.Done());
  EXPECT_THROW(reader.Next(), std::out_of_range);
}

using Translate = Translation (*)(std::string_view, TranslationDirection, const WordList&, bool);

struct PassCase {
  std::string source;
  std::string translation;
};

// The shipped pass and the literal one must both give these results.
class TranslateTextTest : public testing::TestWithParam<Translate> {
 protected:
  std::string Run(const std::string& source, const WordList& list = {},
                  TranslationDirection direction = EnglishToLapine, bool twoPass = false) {
    return GetParam()(source, direction, list, twoPass).translation;
  }
};

TEST_P(TranslateTextTest, WorkedExample) {
  const Translation result =
      GetParam()("Hi there,\r\n\"Wow\"!!\t~Oslo", EnglishToLapine, WordList(), false);
  EXPECT_EQ(result.normalisedText, "hi there, \"wow\"!! ~oslo ");
  EXPECT_EQ(result.translation, ">HI< >THERE<, \">WOW<!!\" OSLO ");
}

TEST_P(TranslateTextTest, TokensQuotesAndPunctuation) {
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
  const WordList list = List({{"hello", "Frith"}, {"Hello", "never"}, {"caf\xE9", "r\xE9n"}});
  EXPECT_EQ(Run("Hello HELLO caf\xC9", list), "FRITH FRITH R\xC9N ");
}

TEST_P(TranslateTextTest, TheLastMatchingLineWins) {
  const PassCase stonesFirst = {"stones", "PELKIL "};  // the later "stone" line's plural
  EXPECT_EQ(Run(stonesFirst.source, List({{"stones", "many"}, {"stone", "pelka"}})),
            stonesFirst.translation);
  EXPECT_EQ(Run("stones", List({{"stone", "pelka"}, {"stones", "many"}})), "MANY ");
  EXPECT_EQ(Run("hrair", List({{"hrair", "one"}, {"hrair", "two"}}), LapineToEnglish), "TWO ");
}

TEST_P(TranslateTextTest, BlankKeysCaptureEmptyWords) {
  const WordList list(std::vector<std::string>{"", "a                   x"});
  EXPECT_EQ(Run("a  \"!", list), "X  \"! ");
  EXPECT_EQ(Run("a  \"!", list, LapineToEnglish), "X  \"! ");
  EXPECT_EQ(Run("ing", WordList(std::vector<std::string>{Line("", "v")})), "V ");
  EXPECT_EQ(Run("ing", WordList(std::vector<std::string>{Line("", "v")}), LapineToEnglish), ">ING< ");
}

TEST_P(TranslateTextTest, AnExactMatchValueIsNotTheIngSubstitute) {
  const WordList list = List({{"dig", "hray(ao)"}});
  EXPECT_EQ(Run("dig digging", list), "HRAY(AO) HRAY ");
}

TEST_P(TranslateTextTest, OtherDirectionsMatchNothingAndSkipTheRedraft) {
  const WordList list = List({{"you", "YOU"}, {"be", "BE"}});
  for (const int direction : {-1, 2, 7}) {
    EXPECT_EQ(Run("you be", list, static_cast<TranslationDirection>(direction), true), ">YOU< >BE< ");
  }
}

TEST_P(TranslateTextTest, TwoPassRedraftsEnglishOutputOnly) {
  const WordList list = List({{"you", "you"}, {"be", "be"}});
  EXPECT_EQ(Run("you be", list, LapineToEnglish, true), "YOU ARE " + testing_support::kRedraftTail);
  EXPECT_EQ(Run("you be", list, LapineToEnglish, false), "YOU BE ");
  EXPECT_EQ(Run("you be", list, EnglishToLapine, true), "YOU BE ");
  EXPECT_EQ(Run("", {}, LapineToEnglish, true), ">< " + testing_support::kRedraftTail);
}

TEST_P(TranslateTextTest, TranslatingTheNormalisedTextAgainAddsOneEmptyToken) {
  const WordList list = List({{"hello", "frith"}});
  const Translation first = GetParam()("hello", EnglishToLapine, list, false);
  const Translation second = GetParam()(first.normalisedText, EnglishToLapine, list, false);
  EXPECT_EQ(first.normalisedText, "hello ");
  EXPECT_EQ(second.normalisedText, "hello  ");
  EXPECT_EQ(second.translation, "FRITH >< ");
}

INSTANTIATE_TEST_SUITE_P(Shipped, TranslateTextTest, testing::Values(&TranslateText));
INSTANTIATE_TEST_SUITE_P(Reference, TranslateTextTest, testing::Values(&reference::TranslateText));

}  // namespace
}  // namespace tolvaret
