#include "cli/word_list_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/test_files.h"

namespace tolvaret::cli {
namespace {

using Kind = FindingKind;
using Expected = std::vector<std::pair<std::size_t, Kind>>;

const auto Line = testing_support::WordListFileLine;

Expected LinesAndKinds(const std::vector<Finding>& findings) {
  Expected got;
  for (const Finding& finding : findings) got.emplace_back(finding.line, finding.kind);
  return got;
}

struct Case {
  const char* name;
  std::string bytes;
  TranslationDirection direction;
  Expected expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CheckWordListTest : public testing::TestWithParam<Case> {};

TEST_P(CheckWordListTest, FindsExactlyTheseLines) {
  const Case& c = GetParam();
  EXPECT_EQ(LinesAndKinds(CheckWordList(c.bytes, c.direction)), c.expected);
}

const std::string kStone = Line("stone", "pelka");

INSTANTIATE_TEST_SUITE_P(
    Findings, CheckWordListTest,
    testing::Values(
        Case{"CleanList", kStone + Line("inl\xE9", "moon") + Line("don't", "x") + Line("well-known", "x") +
                              Line("~oslo", "x") + Line("a\"b", "x") + Line("route66", "x"),
             EnglishToLapine, {}},
        Case{"KeyWithCapital", kStone + Line("Stone", "pelka") + Line("\xC9t\xE9", "x"), NoDirection,
             {{2, Kind::kUnmatchableKey}, {3, Kind::kUnmatchableKey}}},
        Case{"KeyWithTabOrSpaceInside", Line("stone\tpelka", "") + Line("stone pelka", "") + Line("a b", "x"),
             NoDirection,
             {{1, Kind::kUnmatchableKey}, {2, Kind::kUnmatchableKey}, {3, Kind::kUnmatchableKey}}},
        Case{"KeyWithPunctuation", Line("e.g.", "x") + Line("why?", "x") + Line("semi;", "x"), NoDirection,
             {{1, Kind::kUnmatchableKey}, {2, Kind::kUnmatchableKey}, {3, Kind::kUnmatchableKey}}},
        Case{"KeyWithRemovedCharacter", Line("na\xEFve", "x") + Line("a#b", "x") + Line("a\x01" "b", "x") +
                                            Line("(x)", "x"),
             NoDirection,
             {{1, Kind::kUnmatchableKey}, {2, Kind::kUnmatchableKey}, {3, Kind::kUnmatchableKey},
              {4, Kind::kUnmatchableKey}}},
        Case{"KeyRunsIntoValueColumn",
             kStone + "abcdefghijklmnopqrstu pelka\r\n" + Line("abcdefghijklmnopqrst", "x").insert(20, " "),
             NoDirection, {{2, Kind::kKeyOverflow}}},
        Case{"ValueCutAtColumn40",
             Line("chief", "the chief of the warren") + Line("x", "nineteen characters") +
                 Line("y", "twenty characters 20") + std::string(45, ' ').replace(0, 1, "z").replace(42, 3, "far"),
             NoDirection, {{1, Kind::kValueCut}, {4, Kind::kValueCut}}},
        Case{"KeyWithEmptyValue", kStone + Line("tree", "") + Line("sky", ""),
             NoDirection, {{2, Kind::kEmptyValue}, {3, Kind::kEmptyValue}}},
        Case{"BlankLines", kStone + "\r\n" + std::string(30, ' ') + "\r\n" + Line("", "nothing") + std::string(20, ' '),
             NoDirection, {{2, Kind::kBlankKey}, {3, Kind::kBlankKey}, {4, Kind::kBlankKey}, {5, Kind::kBlankKey}}},
        Case{"DuplicateKeys", kStone + Line("tree", "x") + Line("stone", "rock") + Line("stone", "pebble"),
             NoDirection, {{3, Kind::kDuplicateKey}, {4, Kind::kDuplicateKey}}},
        Case{"ByteOrderMark", "\xEF\xBB\xBF" + kStone + kStone, EnglishToLapine, {{1, Kind::kByteOrderMark}}},
        Case{"Utf8Text",
             kStone + Line("inl\xC3\xA9", "moon") + Line("moon", "inl\xC3\xA9") + Line("x", "caf\xE9") +
                 Line("moon", "x"),
             NoDirection, {{2, Kind::kUtf8Text}, {3, Kind::kUtf8Text}, {5, Kind::kDuplicateKey}}},
        Case{"NulByteInLine", kStone + std::string("tr\0ee", 5) + kStone, NoDirection, {{2, Kind::kEmptyValue}, {2, Kind::kNulByte}}},
        Case{"NulByteAfterLineEnd", kStone + std::string(1, '\0') + Line("Bad", "x"), NoDirection,
             {{2, Kind::kNulByte}}},
        Case{"LoneCrAmongCrLf", "a                   b\r\nc                   d\re                   f\r\n",
             NoDirection, {{2, Kind::kMixedLineEnd}}},
        Case{"LfCrAmongCrLf", "a                   b\r\nc                   d\n\re                   f\r\n",
             NoDirection, {{2, Kind::kMixedLineEnd}, {3, Kind::kBlankKey}}},
        Case{"OneKindOfLineEndOnly",
             "a                   b\rc                   d\r" "e                   f\n\rg                   h",
             NoDirection, {{4, Kind::kBlankKey}}},
        Case{"LfAmongCrLfIsFine", "a                   b\r\nc                   d\ne                   f\r\n",
             NoDirection, {}},
        Case{"ShortLapineKeyIsANote", Line("ko", "eye") + Line("pel", "stone"), LapineToEnglish,
             {{1, Kind::kShortLapineKey}}},
        Case{"ShortKeyOnlyMattersForLapine", Line("ko", "eye"), EnglishToLapine, {}},
        Case{"FindingsInLineOrder", Line("stones", "pelkil") + Line("Bad", "x") + Line("stone", "pelka"),
             EnglishToLapine, {{2, Kind::kUnmatchableKey}, {3, Kind::kAffixOverride}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// An earlier line whose key is `word`, and a later one whose key is `stem`.
struct AffixPair {
  TranslationDirection direction;
  const char* word;
  const char* stem;
  bool overrides;  // whether the stem's line takes the word by an affix rule
};

void PrintTo(const AffixPair& p, std::ostream* os) { *os << p.word << " then " << p.stem; }

class AffixOverrideTest : public testing::TestWithParam<AffixPair> {};

TEST_P(AffixOverrideTest, ReportsTheLaterLineOnlyWhenItTakesTheWord) {
  const AffixPair& p = GetParam();
  const std::string wordLine = Line(p.word, "earlier");
  const std::string stemLine = Line(p.stem, "later");
  const Expected overridden = p.overrides ? Expected{{2, Kind::kAffixOverride}} : Expected{};
  EXPECT_EQ(LinesAndKinds(CheckWordList(wordLine + stemLine, p.direction)), overridden);
  EXPECT_EQ(LinesAndKinds(CheckWordList(stemLine + wordLine, p.direction)), Expected{});
  EXPECT_EQ(LinesAndKinds(CheckWordList(wordLine + stemLine, NoDirection)), Expected{});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AffixOverrideTest,
    testing::Values(AffixPair{EnglishToLapine, "sleeping", "sleep", true},
                    AffixPair{EnglishToLapine, "hopping", "hop", true},
                    AffixPair{EnglishToLapine, "stones", "stone", true},
                    AffixPair{EnglishToLapine, "walked", "walk", true},
                    AffixPair{EnglishToLapine, "stopped", "stop", true},
                    AffixPair{EnglishToLapine, "darkness", "dark", true},
                    AffixPair{EnglishToLapine, "quickly", "quick", true},
                    AffixPair{EnglishToLapine, "stone's", "stone", true},
                    AffixPair{EnglishToLapine, "stones'", "stone", true},
                    AffixPair{EnglishToLapine, "xing", "x", true},
                    AffixPair{EnglishToLapine, "heirs", "heir", false},
                    AffixPair{EnglishToLapine, "xs", "x", false},
                    AffixPair{EnglishToLapine, "hoping", "hopp", false},
                    AffixPair{EnglishToLapine, "pelkil", "pelka", false},
                    AffixPair{LapineToEnglish, "pelkail", "pelka", true},
                    AffixPair{LapineToEnglish, "pelkil", "pelka", true},
                    AffixPair{LapineToEnglish, "pelkalt", "pelka", true},
                    AffixPair{LapineToEnglish, "fenil", "fenn", true},
                    AffixPair{LapineToEnglish, "peil", "pel", true},
                    AffixPair{LapineToEnglish, "stones", "stone", false},
                    AffixPair{LapineToEnglish, "pelkaalt", "pelka", false}));

TEST(CheckWordListMessages, NameBothLines) {
  const std::vector<Finding> duplicate = CheckWordList(kStone + Line("tree", "x") + kStone, NoDirection);
  ASSERT_EQ(duplicate.size(), 1u);
  EXPECT_EQ(duplicate[0].message, "key \"stone\" repeats line 1, which is never used");

  const std::vector<Finding> affix = CheckWordList(Line("stones", "x") + kStone, EnglishToLapine);
  ASSERT_EQ(affix.size(), 1u);
  EXPECT_EQ(affix[0].message, "an affix form of key \"stone\" is the word \"stones\" of line 1, so line 1 is never used");
}

TEST(CheckWordListMessages, ShowKeysReadably) {
  const std::vector<Finding> findings = CheckWordList(Line("stone\tpelka", "") + Line("na\xEFve", "x"), NoDirection);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_NE(findings[0].message.find("\"stone\\tpelka\""), std::string::npos) << findings[0].message;
  EXPECT_NE(findings[1].message.find("\"na\xC3\xAFve\""), std::string::npos) << findings[1].message;
}

}  // namespace
}  // namespace tolvaret::cli
