#include "engine/form_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/affix_rules.h"
#include "engine/word_index.h"
#include "tests/test_files.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {
namespace {

// `word` with the room of a block after it, as the pass gives its words.
std::string Roomy(const std::string& word) { return word + std::string(kBlockText, '\0'); }

// Every word that the keys make in `direction`: each key and its affix forms.
std::vector<std::string> FormsOf(const std::vector<std::string>& keys, TranslationDirection direction) {
  std::vector<std::string> forms;
  for (const std::string& key : keys) {
    forms.push_back(key);
    for (const AffixRule& rule : AffixRulesOf(direction)) {
      if (const std::optional<std::string> form = AffixFormOf(rule, key)) forms.push_back(*form);
    }
  }
  return forms;
}

// A probe checks each slot whose tag matches the word's against the slot's line.
// A word with a form's hash lands on the form's slot with its tag: it must be
// taken for that form only when it is that form, whichever byte differs (the
// doubled letter, one of the key's, one past a block of the key, the ending's),
// with or without the slot's words kept beside it.
TEST(FormMapTest, AWordOnAFormsSlotIsTakenForItOnlyWhenItIsThatWord) {
  const std::vector<std::string> keys = {"hop", "hraka", "abcdefghijklmnopqrst", "zz"};
  // Filler lines that make maps that keep their words (none, 20,000 Lapine) and
  // that do not (30,000 of each).
  struct Case {
    std::size_t filler;
    TranslationDirection direction;
  };
  for (const Case c : {Case{0, EnglishToLapine}, Case{0, LapineToEnglish}, Case{20000, LapineToEnglish},
                       Case{30000, EnglishToLapine}, Case{30000, LapineToEnglish}}) {
    SCOPED_TRACE(std::to_string(c.filler) + " filler lines, direction " + std::to_string(c.direction));
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < c.filler; ++i) {
      lines.push_back(testing_support::WordListLine(std::string("y").append(std::to_string(i)), "v"));
    }
    for (const std::string& key : keys) lines.push_back(testing_support::WordListLine(key, "value"));
    const WordList list(testing_support::WordListFile(lines));
    const WordList::Index& index = list.GetIndex();
    const FormMap* map = index.FormsOf(c.direction);
    ASSERT_NE(map, nullptr);
    const std::vector<std::string> forms = FormsOf(keys, c.direction);
    const std::set<std::string> words(forms.begin(), forms.end());
    const auto find = [&](const std::string& word, std::uint64_t hash) {
      const std::string roomy = Roomy(word);
      return map->Find(index.Store(), std::string_view(roomy).substr(0, word.size()), hash);
    };
    for (const std::string& form : forms) {
      const std::string roomyForm = Roomy(form);
      const std::uint64_t hash =
          WordList::Index::Hash(std::string_view(roomyForm).substr(0, form.size()));
      EXPECT_NE(find(form, hash), nullptr) << form;
      for (std::size_t at = 0; at < form.size(); ++at) {
        std::string nearMiss = form;
        nearMiss[at] = nearMiss[at] == 'q' ? 'r' : 'q';
        if (words.contains(nearMiss)) continue;
        EXPECT_EQ(find(nearMiss, hash), nullptr) << nearMiss << " taken for " << form;
      }
    }
  }
}

}  // namespace
}  // namespace tolvaret::internal
