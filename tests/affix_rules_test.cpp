/*
 * Checks how a word with an ending is rendered from a list line that holds its stem, running the
 * same cases against three implementations of the rules. Each implementation is a function of type
 * Rules and reaches AffixTest as the test parameter; ExpectRenderings calls it for each case and
 * compares the results. ShippedRendering fits the whole translation pass to that signature, and
 * the fixture allows for the two ways it differs: its output is in upper case, and a key equal to
 * the word never reaches the rules.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/text.h"
#include "tests/reference/affix_table.h"
#include "tests/reference/reference.h"
#include "tests/test_files.h"
#include "tolvaret/translation.h"

namespace tolvaret {
namespace {

// An empty rendering is still a match: "bbing" with key "bb" and an empty value gives "", not
// nothing.
struct AffixCase {
  std::string word;
  std::string key;
  std::string value;
  std::optional<std::string> rendering;  // nothing: the line does not match
};

using Rules = std::optional<std::string> (*)(TranslationDirection, std::string_view, std::string_view,
                                             std::string_view);

// The shipped engine's rendering of `word` by a list of the one line of `key` and
// `value`, upper-cased as the pass gives it; nothing when the word is marked.
std::optional<std::string> ShippedRendering(TranslationDirection direction, std::string_view word,
                                            std::string_view key, std::string_view value) {
  const WordList list(testing_support::WordListLine(key, value));
  const std::string translation = TranslateText(word, direction, list, false).translation;
  std::string marked = ">";
  marked.append(internal::AnsiUpperCase(word)).append("< ");
  // A word that the list cannot render comes back between marks, as ">STONES< " for "stones" with
  // the key "Stone".
  if (translation == marked) return std::nullopt;
  // Cuts only the one space that the pass puts after a word, so a rendering that ends in a space
  // of its own, such as "LAYNT ", keeps it.
  return translation.substr(0, translation.size() - 1);
}

// The shipped engine, its table of rules applied row by row, and the literal rules
// must all give these renderings (the engine's upper-cased).
class AffixTest : public testing::TestWithParam<Rules> {
 protected:
  void ExpectRenderings(TranslationDirection direction, const std::vector<AffixCase>& cases) {
    for (const auto& c : cases) {
      // The engine offers a line to the rules only when its key is not the word.
      if (GetParam() == &ShippedRendering && c.word == c.key) continue;
      std::optional<std::string> rendering = GetParam()(direction, c.word, c.key, c.value);
      std::optional<std::string> expected = c.rendering;
      if (GetParam() == &ShippedRendering && expected) expected = internal::AnsiUpperCase(*expected);
      EXPECT_EQ(rendering, expected) << "word " << c.word << ", key " << c.key << ", value " << c.value;
    }
  }
};

// "hopping" finds "hop" through the doubled consonant. In "pelkil" the final a of "pelka" gives
// way to "il", but "alt" drops nothing, hence "morvaalt".
TEST_P(AffixTest, EnglishWorkedExamples) {
  ExpectRenderings(EnglishToLapine, {
      {"sleeping", "sleep", "drun", "drun"},
      {"hopping", "hop", "tiska", "tiska"},
      {"digging", "dig", "hray(ao)", "HRAY"},
      {"stones", "stone", "pelka", "pelkil"},
      {"trees", "tree", "sobea", "sobeail"},
      {"clouds", "cloud", "fenn", "fennil"},
      {"heirs", "heir", "lumma", std::nullopt},
      {"walked", "walk", "gorth", "laynt gorth"},
      {"stopped", "stop", "vemma", "laynt vemma"},
      {"darkness", "dark", "morva", "morvaalt"},
      {"quickly", "quick", "fesh", "fesh"},
      {"stone's", "stone", "pelka", "[pelka]"},
      {"stones'", "stone", "pelka", "[pelkil]"},
  });
}

// The value loses its "(ao)" only in an "ing" form and only when spelled exactly so: "Hray(ao)"
// stays whole.
TEST_P(AffixTest, EnglishHrayBelongsToTheIngFormsOnly) {
  ExpectRenderings(EnglishToLapine, {
      {"dig", "di", "hray(ao)", std::nullopt},
      {"digs", "dig", "hray(ao)", "hray(ao)il"},
      {"digged", "dig", "hray(ao)", "laynt hray(ao)"},
      {"digly", "dig", "hray(ao)", "hray(ao)"},
      {"digging", "dig", "Hray(ao)", "Hray(ao)"},
  });
}

// A plain plural needs a key of at least two characters, while "ing" and "ed" accept one. The
// pronoun test searches within a string, so a fragment such as "eirs" is refused too.
TEST_P(AffixTest, EnglishPluralNeedsTwoCharactersAndNoPronoun) {
  ExpectRenderings(EnglishToLapine, {
      {"xs", "x", "v", std::nullopt},
      {"xing", "x", "v", "v"},
      {"xxing", "x", "v", "v"},
      {"xed", "x", "v", "laynt v"},
      {"xxed", "x", "v", "laynt v"},
      {"ours", "our", "v", std::nullopt},
      {"yours", "your", "v", std::nullopt},
      {"its", "it", "v", std::nullopt},
      {"eirs", "eir", "v", std::nullopt},
      {"mines", "mine", "v", "vil"},  // "mines" is not inside the pronoun string
      {"ts", "t", "v", std::nullopt},
  });
}

// No row here loses its vowel; each shows one reason to keep it. The case that does is "pelka" to
// "pelkil" in EnglishWorkedExamples.
TEST_P(AffixTest, EnglishVowelElisionLooksAtSmallVowelsAfterNonVowels) {
  ExpectRenderings(EnglishToLapine, {
      {"aas", "aa", "a", "ail"},         // one character is never shortened
      {"aas'", "aa", "a", "[ail]"},
      {"bbs", "bb", "", "il"},
      {"bbs'", "bb", "", "[il]"},
      {"bbs", "bb", "pelkA", "pelkAil"},  // capital vowel stays
      {"bbs", "bb", "caf\xE9", "caf\xE9il"},
      {"bbs", "bb", "frith", "frithil"},
      {"bbs", "bb", "ua", "uail"},        // a vowel before the final vowel keeps it
  });
}

TEST_P(AffixTest, EnglishEmptyValueStillMatches) {
  ExpectRenderings(EnglishToLapine, {
      {"bbing", "bb", "", ""},
      {"bbed", "bb", "", "laynt "},
      {"bbbed", "bb", "", "laynt "},
      {"bbness", "bb", "", "alt"},
      {"bbly", "bb", "", ""},
      {"bb's", "bb", "", "[]"},
  });
}

// The two-character minimum binds the plain plural alone: "s" is refused, yet "s'" gives "[vil]".
// The last row has a key equal to its word, so the shipped engine skips it.
TEST_P(AffixTest, EnglishBlankKeyMatchesTheBareEndings) {
  ExpectRenderings(EnglishToLapine, {
      {"ing", "", "v", "v"},
      {"ed", "", "v", "laynt v"},
      {"ness", "", "v", "valt"},
      {"ly", "", "v", "v"},
      {"'s", "", "v", "[v]"},
      {"s'", "", "v", "[vil]"},
      {"s", "", "v", std::nullopt},
      {"", "", "v", std::nullopt},
  });
}

// Keys are compared as they stand, with no folding of case, so "Stone" is no stem of "stones".
TEST_P(AffixTest, EnglishKeysWithCapitalsOrSpacesNeverMatch) {
  ExpectRenderings(EnglishToLapine, {
      {"stones", "Stone", "pelka", std::nullopt},
      {"stones", "st one", "pelka", std::nullopt},
      {"", "x", "v", std::nullopt},
  });
}

// "il" may follow the whole key or replace its last character: "fennil" and "fenil" both lead to
// "fenn".
TEST_P(AffixTest, LapineWorkedExamples) {
  ExpectRenderings(LapineToEnglish, {
      {"pelkail", "pelka", "stone", "stones"},
      {"pelkil", "pelka", "stone", "stones"},
      {"pelkalt", "pelka", "stone", "stoneness"},
      {"fennil", "fenn", "cloud", "clouds"},
      {"fenil", "fenn", "cloud", "clouds"},
      {"koil", "ko", "eye", std::nullopt},
  });
}

// "alt" fits only in place of the key's last character, so "morvalt" matches and "morvaalt" does
// not, although that is what English to Lapine makes of "darkness".
TEST_P(AffixTest, LapineKeysOfThreeTakePartAndShorterOnesDoNot) {
  ExpectRenderings(LapineToEnglish, {
      {"pelil", "pel", "v", "vs"},
      {"peil", "pel", "v", "vs"},
      {"pealt", "pel", "v", "vness"},
      {"pil", "pe", "v", std::nullopt},
      {"palt", "pe", "v", std::nullopt},
      {"il", "", "v", std::nullopt},
      {"morvaalt", "morva", "dark", std::nullopt},
      {"morvalt", "morva", "dark", "darkness"},
      {"pelkas", "pelka", "stone", std::nullopt},  // no English endings this way
  });
}

// The same word and line give "pelkil" from English to Lapine, so only the direction can be the
// cause of no match here.
TEST_P(AffixTest, OtherDirectionsNeverMatch) {
  for (const int direction : {-1, 2, 7}) {
    EXPECT_EQ(GetParam()(static_cast<TranslationDirection>(direction), "stones", "stone", "pelka"), std::nullopt);
  }
}

// One suite for each implementation, so that the name of a failing test tells which of the three
// disagrees.
INSTANTIATE_TEST_SUITE_P(Shipped, AffixTest, testing::Values(&ShippedRendering));
INSTANTIATE_TEST_SUITE_P(Table, AffixTest, testing::Values(&reference::ApplyAffixTable));
INSTANTIATE_TEST_SUITE_P(Reference, AffixTest, testing::Values(&reference::ApplyAffixRules));

}  // namespace
}  // namespace tolvaret
