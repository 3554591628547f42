#include "engine/look_up.h"

#include <stdexcept>

#include "engine/affix_rules.h"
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

// A word that is a key whose own forms overtake no later line costs the one probe.
std::optional<Decision> Decide(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                               const WordList::Index& index) {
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
  return DecideByRules(word, direction, index, exact);
}

char* WriteUpperCasedLookUp(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                            const WordList::Index& index, char* out) {
  const std::optional<Decision> decided = Decide(word, hash, direction, index);
  if (!decided) return nullptr;
  if (decided->rule == nullptr) {
    const std::string_view value = index.UpperCasedValueAt(decided->line);
    std::memcpy(out, value.data(), WordList::Index::kValueReadSize);
    return out + value.size();
  }
  const AffixRule& rule = *decided->rule;
  const std::string_view value = RenderedValue(rule, index.ValueAt(decided->line));
  if (rule.before.size() + value.size() + rule.after.size() > kMaxRendering) {
    throw std::logic_error("an affix rendering outgrows its room");
  }
  for (const std::string_view part : {rule.before, value, rule.after}) {
    for (const char c : part) *out++ = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(c)]);
  }
  return out;
}

void PrefetchRuleProbes(std::string_view word, TranslationDirection direction, const WordList::Index& index) {
  ForEachRuleProbe(word, direction,
                   [&](std::string_view text, KeyPart part, const AffixRule&) { index.PrefetchSlot(part, text); });
}

void PrefetchRuleLines(std::string_view word, TranslationDirection direction, const WordList::Index& index) {
  ForEachRuleProbe(word, direction, [&](std::string_view text, KeyPart part, const AffixRule&) {
    index.PrefetchSlotsLine(part, text);
  });
}

}  // namespace tolvaret::internal
