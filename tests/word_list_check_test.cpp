/*
 * Checks which findings CheckWordList and WordListChecker give for a word list, comparing line
 * number and kind in the order reported. Two tables drive the bulk of it: one holds whole lists as
 * raw bytes, the other only keys, to find lines that later lines leave without a word. The message
 * tests then compare the wording that the tables drop. The last group feeds WordListChecker in
 * pieces through Add and Finish and expects what CheckWordList gives for the whole text, and a
 * stop at the first zero byte.
 */
#include "tolvaret/word_list_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/test_files.h"

namespace tolvaret {
namespace {

using Kind = FindingKind;
using Expected = std::vector<std::pair<std::size_t, Kind>>;

// Each call makes one whole line with its line end, so the line numbers expected below can be had
// by counting calls.
const auto Line = testing_support::WordListFileLine;

// Keeps the findings in their reported order, so the same findings in another order fail a test;
// the message text is left out.
Expected LinesAndKinds(const std::vector<Finding>& findings) {
  Expected got;
  for (const Finding& finding : findings) got.emplace_back(finding.line, finding.kind);
  return got;
}

struct Case {
  const char* name;
  // Line ends are spelled out where they matter: a lone CR is a finding among CR LF, but CR and LF
  // without any CR LF are not. Bytes with a zero in them need an explicit length, as in
  // std::string("tr\0ee", 5), because a bare literal would end at the zero.
  std::string bytes;
  // The same bytes can give different findings by direction: the key "ko" is noted for
  // LapineToEnglish and passes for EnglishToLapine.
  TranslationDirection direction;
  Expected expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failure would print the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CheckWordListTest : public testing::TestWithParam<Case> {};

TEST_P(CheckWordListTest, FindsExactlyTheseLines) {
  const Case& c = GetParam();
  EXPECT_EQ(LinesAndKinds(CheckWordList(c.bytes, c.direction)), c.expected);
}

const std::string kStone = Line("stone", "pelka");

// The widths are tested at their edges. A key of 20 letters passes and one of 21 overflows. A
// value of 20 characters, "twenty characters 20", just fits columns 21 to 40, while "the chief of
// the warren" has 23 and is cut; so is the line whose "far" starts at column 43, past the value
// column. The lambda turns each name into part of a test name, so names must be unique and hold
// only letters, digits and underscores.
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
             NoDirection, {{1, Kind::kDuplicateKey}, {3, Kind::kDuplicateKey}}},
        Case{"ByteOrderMark", "\xEF\xBB\xBF" + kStone + kStone, EnglishToLapine, {{1, Kind::kByteOrderMark}}},
        Case{"Utf8Text",
             kStone + Line("inl\xC3\xA9", "moon") + Line("moon", "inl\xC3\xA9") + Line("x", "caf\xE9") +
                 Line("moon", "x"),
             NoDirection, {{2, Kind::kUtf8Text}, {3, Kind::kUtf8Text}, {3, Kind::kDuplicateKey}}},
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
        Case{"ControlCharacterInValue",
             kStone + Line("clear", "a\x1B[2Jx") + Line("bell", "x\x07y") + Line("c1", "\x81z") +
                 Line("del", "y\x7F") + Line("tab", "a\tb") + Line("edge", "\x1B[2J"),
             NoDirection,
             {{2, Kind::kControlInValue}, {3, Kind::kControlInValue}, {4, Kind::kControlInValue},
              {5, Kind::kControlInValue}}},  // a tab is text, and controls at the ends are trimmed
        Case{"ShortLapineKeyIsANote", Line("ko", "eye") + Line("pel", "stone"), LapineToEnglish,
             {{1, Kind::kShortLapineKey}}},
        Case{"ShortKeyOnlyMattersForLapine", Line("ko", "eye"), EnglishToLapine, {}},
        Case{"AnAffixFormAloneLeavesTheLineInUse", Line("stones", "pelkil") + Line("Bad", "x") + Line("stone", "pelka"),
             EnglishToLapine, {{2, Kind::kUnmatchableKey}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Lines whose every word a later line matches: the last matching line renders a
// word, so nothing reaches them. A line some word still reaches is in use.
struct DeadLineCase {
  const char* name;
  std::vector<std::string> keys;  // one line each, in order
  TranslationDirection direction;
  Expected expected;
};

void PrintTo(const DeadLineCase& c, std::ostream* os) { *os << c.name; }

// A fixture of its own, since TestWithParam takes a single parameter type.
class DeadLineTest : public testing::TestWithParam<DeadLineCase> {};

TEST_P(DeadLineTest, ReportsTheLinesNoWordReaches) {
  const DeadLineCase& c = GetParam();
  std::string list;
  // Every line gets the value "x", so no empty-value finding mixes in and the result depends on
  // the keys and their order.
  for (const std::string& key : c.keys) list += Line(key, "x");
  EXPECT_EQ(LinesAndKinds(CheckWordList(list, c.direction)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DeadLineTest,
    testing::Values(
        // "ab" takes the word "abs" by the plural, but "absing", "abss" and "absed" still go to "abs".
        DeadLineCase{"AbsThenAb", {"abs", "ab"}, EnglishToLapine, {}},
        DeadLineCase{"EachRepeatKillsTheOneBefore", {"abs", "abs", "ab", "ab"}, EnglishToLapine,
                     {{1, Kind::kDuplicateKey}, {3, Kind::kDuplicateKey}}},
        DeadLineCase{"StemTakesOneFormOnly", {"sleeping", "sleep"}, EnglishToLapine, {}},
        // "pelka" takes "pelkil", "pelkilx" takes "pelkilil", "pelkiz" takes "pelkiil" and "pelkialt".
        DeadLineCase{"EveryLapineFormTaken", {"pelkil", "pelka", "pelkilx", "pelkiz"}, LapineToEnglish,
                     {{1, Kind::kAffixOverride}}},
        // A key no word equals still takes a form by the rule that drops its last character.
        DeadLineCase{"AnUnmatchableKeyTakesAForm", {"pelkil", "pelka", "pelkil?", "pelkiz"}, LapineToEnglish,
                     {{3, Kind::kUnmatchableKey}, {1, Kind::kAffixOverride}}},
        DeadLineCase{"OneLapineFormLeft", {"pelkil", "pelka", "pelkilx"}, LapineToEnglish, {}},
        DeadLineCase{"TakersBeforeItDoNotCount", {"pelka", "pelkil", "pelkilx", "pelkiz"}, LapineToEnglish, {}},
        DeadLineCase{"WithoutDirectionOnlyRepeats", {"pelkil", "pelka", "pelkilx", "pelkiz", "pelka"}, NoDirection,
                     {{2, Kind::kDuplicateKey}}},
        DeadLineCase{"ARepeatAfterTheTakersIsInUse", {"pelkil", "pelka", "pelkilx", "pelkiz", "pelkil"},
                     LapineToEnglish, {{1, Kind::kDuplicateKey}}}),
    [](const testing::TestParamInfo<DeadLineCase>& info) { return std::string(info.param.name); });

TEST(CheckWordListMessages, NameTheLaterLine) {
  const std::vector<Finding> duplicate = CheckWordList(kStone + Line("tree", "x") + kStone, NoDirection);
  // Stops the test here on a wrong count, because indexing an empty vector below would be
  // undefined.
  ASSERT_EQ(duplicate.size(), 1u);
  EXPECT_EQ(duplicate[0].line, 1u);
  // The finding sits on the earlier line, 1, and its message names the line that wins, 3.
  EXPECT_EQ(duplicate[0].message, "key \"stone\" is never used: line 3 has the same key");

  const std::vector<Finding> affix = CheckWordList(
      Line("pelkil", "x") + Line("pelka", "x") + Line("pelkilx", "x") + Line("pelkiz", "x"), LapineToEnglish);
  ASSERT_EQ(affix.size(), 1u);
  EXPECT_EQ(affix[0].line, 1u);
  EXPECT_EQ(affix[0].message,
            "key \"pelkil\" is never used: each word it matches goes to a later line (\"pelkil\" to line 2)");
}

// A file fed in pieces of any size gives the findings of the whole file.
TEST(WordListCheckerTest, PiecesGiveTheWholeFilesFindings) {
  // The mark and "abc" are separate literals because a hex escape runs on through every hex digit
  // after it and would swallow the letters. The text mixes CR LF, a lone CR, an empty line, a
  // repeated key, a key whose forms are taken and a zero byte, so that piece borders can fall
  // inside each.
  const std::string file = "\xEF\xBB\xBF" "abc\r\n" + Line("Stone", "x") + "d                   e\r" +
                           Line("pelkil", "x") + Line("pelka", "x") + Line("pelkilx", "x") + "\r\n" +
                           Line("pelkiz", "x") + Line("pelka", "x") + std::string("tail\0ignored", 12);
  std::vector<std::pair<std::size_t, Kind>> whole;
  for (const Finding& finding : CheckWordList(file, LapineToEnglish)) whole.emplace_back(finding.line, finding.kind);
  // Without findings to compare, the loop below would pass on two empty lists.
  ASSERT_FALSE(whole.empty());
  // Pieces of one byte split the byte order mark and every CR LF; pieces of 64 span more than a
  // line.
  for (const std::size_t size : {1u, 2u, 3u, 7u, 64u}) {
    SCOPED_TRACE("pieces of " + std::to_string(size));
    Expected got;
    // The callback holds a reference to got, so got is declared before the checker and starts
    // empty for each size.
    WordListChecker checker(LapineToEnglish, [&](const Finding& finding) { got.emplace_back(finding.line, finding.kind); });
    // Add returns false once it meets the zero byte, which ends the loop early; otherwise substr
    // shortens the last piece to what is left.
    for (std::size_t start = 0; start < file.size() && checker.Add(std::string_view(file).substr(start, size));
         start += size) {
    }
    // Finish is called even after Add has returned false, and the findings are compared only after
    // it.
    checker.Finish();
    EXPECT_EQ(got, whole);
  }
}

TEST(WordListCheckerTest, StopsAtTheFirstNul) {
  Expected got;
  WordListChecker checker(EnglishToLapine, [&](const Finding& finding) { got.emplace_back(finding.line, finding.kind); });
  EXPECT_TRUE(checker.Add(Line("a", "b") + "c"));
  EXPECT_FALSE(checker.Add(std::string("\0", 1)));
  // The capital in "Bad" would be a finding if this piece were still read; the checker refuses it
  // and reports nothing for it.
  EXPECT_FALSE(checker.Add(Line("Bad", "x")));
  checker.Finish();
  // The open line "c" is still judged, as a key without a value, before the zero byte is reported
  // on the same line.
  EXPECT_EQ(got, (Expected{{2, Kind::kEmptyValue}, {2, Kind::kNulByte}}));
}

// Quoted text is cut short: a finding stays one readable line.
TEST(CheckWordListMessages, CutLongText) {
  // "rah" and 17 spaces fill the 20 characters of the value column, so the 1000 letters start just
  // past column 40.
  const std::vector<Finding> findings =
      CheckWordList(Line("chief", "rah" + std::string(17, ' ') + std::string(1000, 'x')), NoDirection);
  ASSERT_EQ(findings.size(), 1u);
  // Only the first 40 of the 1000 letters are quoted; that limit is separate from the column 40
  // named in the text.
  EXPECT_EQ(findings[0].message, "value is cut at column 40: \"" + std::string(40, 'x') + "\"\u2026 is ignored");
}

TEST(CheckWordListMessages, ShowKeysReadably) {
  const std::vector<Finding> findings = CheckWordList(Line("stone\tpelka", "") + Line("na\xEFve", "x"), NoDirection);
  ASSERT_EQ(findings.size(), 2u);
  // The message must show the tab as a backslash and a "t", two characters, not as a raw tab.
  EXPECT_NE(findings[0].message.find("\"stone\\tpelka\""), std::string::npos) << findings[0].message;
  // The key's single byte EF comes out as the two UTF-8 bytes C3 AF, so messages are UTF-8
  // although the list is not.
  EXPECT_NE(findings[1].message.find("\"na\xC3\xAFve\""), std::string::npos) << findings[1].message;
}

}  // namespace
}  // namespace tolvaret
