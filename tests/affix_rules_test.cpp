#include "tolvaret/affix_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/reference/reference.h"

namespace tolvaret {
namespace {

struct AffixCase {
  std::string word;
  std::string key;
  std::string value;
  std::optional<std::string> rendering;  // nothing: the line does not match
};

using Rules = std::optional<std::string> (*)(TranslationDirection, std::string_view, std::string_view,
                                             std::string_view);

// The shipped rules (read from the affix table) and the literal ones must both
// give these renderings.
class AffixTest : public testing::TestWithParam<Rules> {
 protected:
  void ExpectRenderings(TranslationDirection direction, const std::vector<AffixCase>& cases) {
    for (const auto& c : cases) {
      EXPECT_EQ(GetParam()(direction, c.word, c.key, c.value), c.rendering)
          << "word " << c.word << ", key " << c.key << ", value " << c.value;
    }
  }
};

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

TEST_P(AffixTest, EnglishHrayBelongsToTheIngFormsOnly) {
  ExpectRenderings(EnglishToLapine, {
      {"dig", "di", "hray(ao)", std::nullopt},
      {"digs", "dig", "hray(ao)", "hray(ao)il"},
      {"digged", "dig", "hray(ao)", "laynt hray(ao)"},
      {"digly", "dig", "hray(ao)", "hray(ao)"},
      {"digging", "dig", "Hray(ao)", "Hray(ao)"},
  });
}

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

TEST_P(AffixTest, EnglishKeysWithCapitalsOrSpacesNeverMatch) {
  ExpectRenderings(EnglishToLapine, {
      {"stones", "Stone", "pelka", std::nullopt},
      {"stones", "st one", "pelka", std::nullopt},
      {"", "x", "v", std::nullopt},
  });
}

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

TEST_P(AffixTest, OtherDirectionsNeverMatch) {
  for (const int direction : {-1, 2, 7}) {
    EXPECT_EQ(GetParam()(static_cast<TranslationDirection>(direction), "stones", "stone", "pelka"), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, AffixTest, testing::Values(&ApplyAffixRules));
INSTANTIATE_TEST_SUITE_P(Reference, AffixTest, testing::Values(&reference::ApplyAffixRules));

}  // namespace
}  // namespace tolvaret
