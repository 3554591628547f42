#include "engine/look_up.h"

#include "engine/affix_rules.h"
#include "engine/small_letters.h"
#include "engine/text.h"

namespace tolvaret::internal {

std::size_t LongestMatchingWord() {
  static const std::size_t longest = [] {
    std::size_t added = 0;
    for (const TranslationDirection direction : kTranslatingDirections) {
      for (const AffixRule& rule : AffixRulesOf(direction)) {
        added = std::max(added, rule.ending.size() + (rule.stem == StemForm::kKeyDoubled ? 1 : 0));
      }
    }
    return kKeyColumnWidth + added;
  }();
  return longest;
}

void RuleProbes::Make(std::string_view word, TranslationDirection direction) {
  count_ = 0;
  ForEachRuleProbe(word, direction, [&](std::string_view text, KeyPart part, const AffixRule& rule) {
    // A text longer than a key can find no line.
    if (text.size() <= kKeyColumnWidth) probes_[count_++] = {text, part, &rule, WordList::Index::Hash(text)};
  });
}

// A word that is a key whose own forms overtake no later line costs the one probe.
std::optional<Decision> Decide(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                               const WordList::Index& index, const RuleProbes* probes) {
  if (!IsTranslating(direction) || word.size() > LongestMatchingWord()) return std::nullopt;
  if (const FormMap* forms = index.FormsOf(direction)) {
    const FormMap::Match* match = forms->Find(index.Store(), word, hash);
    if (match == nullptr) return std::nullopt;
    return Decision{match->place, forms->RuleOf(*match)};
  }
  const std::optional<std::uint32_t> exact = index.Find(KeyPart::kWhole, word, hash);
  if (exact && (index.FlagsAt(*exact, direction) & WordList::Index::kFormWins) == 0) {
    return Decision{*exact, nullptr};
  }
  if (probes == nullptr) return DecideByRules(word, direction, index, exact);
  return LatestOf(exact, [&](auto visit) {
    for (const RuleProbes::Probe& probe : *probes) visit(index.Find(probe.part, probe.text, probe.hash), *probe.rule);
  });
}

char* WriteUpperCasedLookUp(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                            const WordList::Index& index, const RuleProbes* probes, char* out) {
  const std::optional<Decision> decided = Decide(word, hash, direction, index, probes);
  if (!decided) return nullptr;
  const std::string_view value = index.ValueAt(decided->line);
  if (decided->rule == nullptr) return WriteUpperCased(value, out);
  return WriteUpperCasedRendering(*decided->rule, value, out);
}

}  // namespace tolvaret::internal
