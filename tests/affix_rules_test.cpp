#include "engine/affix_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tolvaret {
namespace {

struct AffixCase {
  std::string word;
  std::string key;
  std::string value;
  std::optional<std::string> rendering;  // nothing: the line does not match
};

void ExpectRenderings(TranslationDirection direction, const std::vector<AffixCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(ApplyAffixRules(direction, c.word, c.key, c.value), c.rendering)
        << "word " << c.word << ", key " << c.key << ", value " << c.value;
  }
}

TEST(EnglishAffixTest, WorkedExamples) {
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

TEST(EnglishAffixTest, HrayBelongsToTheIngFormsOnly) {
  ExpectRenderings(EnglishToLapine, {
      {"dig", "di", "hray(ao)", std::nullopt},
      {"digs", "dig", "hray(ao)", "hray(ao)il"},
      {"digged", "dig", "hray(ao)", "laynt hray(ao)"},
      {"digly", "dig", "hray(ao)", "hray(ao)"},
      {"digging", "dig", "Hray(ao)", "Hray(ao)"},
  });
}

TEST(EnglishAffixTest, PluralNeedsTwoCharactersAndNoPronoun) {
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

TEST(EnglishAffixTest, VowelElisionLooksAtSmallVowelsAfterNonVowels) {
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

TEST(EnglishAffixTest, EmptyValueStillMatches) {
  ExpectRenderings(EnglishToLapine, {
      {"bbing", "bb", "", ""},
      {"bbed", "bb", "", "laynt "},
      {"bbbed", "bb", "", "laynt "},
      {"bbness", "bb", "", "alt"},
      {"bbly", "bb", "", ""},
      {"bb's", "bb", "", "[]"},
  });
}

TEST(EnglishAffixTest, BlankKeyMatchesTheBareEndings) {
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

TEST(EnglishAffixTest, KeysWithCapitalsOrSpacesNeverMatch) {
  ExpectRenderings(EnglishToLapine, {
      {"stones", "Stone", "pelka", std::nullopt},
      {"stones", "st one", "pelka", std::nullopt},
      {"", "x", "v", std::nullopt},
  });
}

TEST(LapineAffixTest, WorkedExamples) {
  ExpectRenderings(LapineToEnglish, {
      {"pelkail", "pelka", "stone", "stones"},
      {"pelkil", "pelka", "stone", "stones"},
      {"pelkalt", "pelka", "stone", "stoneness"},
      {"fennil", "fenn", "cloud", "clouds"},
      {"fenil", "fenn", "cloud", "clouds"},
      {"koil", "ko", "eye", std::nullopt},
  });
}

TEST(LapineAffixTest, KeysOfThreeTakePartAndShorterOnesDoNot) {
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

TEST(AffixTest, OtherDirectionsNeverMatch) {
  for (const int direction : {-1, 2, 7}) {
    EXPECT_EQ(ApplyAffixRules(static_cast<TranslationDirection>(direction), "stones", "stone", "pelka"),
              std::nullopt);
  }
}

}  // namespace
}  // namespace tolvaret
