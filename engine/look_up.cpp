#include "engine/look_up.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/word_index.h"
#include "tolvaret/affix_rules.h"
#include "tolvaret/text.h"

namespace tolvaret::internal {
namespace {

using By = WordIndex::By;

// The latest line so far that matches the word, and the rule it matches by (none
// for the exact match). Every rule fixes from the word alone the key it needs, so
// the lines it can match are exactly the lines holding that key; the latest line
// over all rules decides, as in the ordered scan. Probed in table order, a line
// that several rules take keeps the first of them, as the per-line match does.
class Probes {
 public:
  explicit Probes(const WordIndex& index) : index_(index) {}

  // Starts from the exact match at `place`, found already.
  void SetExact(std::uint32_t place) {
    found_ = true;
    place_ = place;
  }

  void Add(std::string_view text, By by, const AffixRule* rule) {
    const std::optional<std::uint32_t> found = index_.Find(by, text);
    if (found && (!found_ || *found > place_)) {
      found_ = true;
      place_ = *found;
      rule_ = rule;
    }
  }

  bool Found() const { return found_; }
  std::uint32_t Place() const { return place_; }
  const AffixRule* Rule() const { return rule_; }

 private:
  const WordIndex& index_;
  bool found_ = false;
  std::uint32_t place_ = 0;
  const AffixRule* rule_ = nullptr;
};

// The rules of one direction by the last character of their ending: a word needs
// to be offered only to the rules that end in its own last character.
class RulesByLastCharacter {
 public:
  explicit RulesByLastCharacter(TranslationDirection direction) : rules_(AffixRulesOf(direction)) {
    if (rules_.size() > 64) throw std::logic_error("more affix rules than a rule set holds");
    for (std::size_t i = 0; i < rules_.size(); ++i) {
      rulesEndingIn_[static_cast<unsigned char>(rules_[i].ending.back())] |= std::uint64_t{1} << i;
    }
  }

  // Calls `visit` with every rule whose ending ends in the last character of
  // `word`, in table order.
  template <typename Visit>
  void ForEachCandidate(std::string_view word, Visit visit) const {
    if (word.empty()) return;
    for (std::uint64_t rules = rulesEndingIn_[static_cast<unsigned char>(word.back())]; rules != 0;
         rules &= rules - 1) {
      visit(rules_[static_cast<std::size_t>(std::countr_zero(rules))]);
    }
  }

 private:
  std::span<const AffixRule> rules_;
  std::array<std::uint64_t, 256> rulesEndingIn_{};
};

const RulesByLastCharacter& RulesOf(TranslationDirection direction) {
  static const std::array<RulesByLastCharacter, 2> kRules = {RulesByLastCharacter(EnglishToLapine),
                                                             RulesByLastCharacter(LapineToEnglish)};
  return kRules[direction];
}

// Calls `visit` with the text, the map and the rule of every probe that the
// rules of `direction` make of `word`, in table order.
template <typename Visit>
void ForEachRuleProbe(std::string_view word, TranslationDirection direction, Visit visit) {
  RulesOf(direction).ForEachCandidate(word, [&](const AffixRule& rule) {
    if (const auto stem = StemFor(rule, word)) {
      visit(stem->text, stem->lessLast ? By::kShortenedKey : By::kKey, rule);
    }
  });
}

// Every line that matches `word`, exactly or by a rule of `direction`, as found
// from the index; the exact match, when it was looked for already, is `exact`.
Probes ProbeRules(std::string_view word, TranslationDirection direction, const WordIndex& index,
                  std::optional<std::uint32_t> exact) {
  Probes probes(index);
  if (exact) probes.SetExact(*exact);
  ForEachRuleProbe(word, direction,
                   [&](std::string_view text, By by, const AffixRule& rule) { probes.Add(text, by, &rule); });
  return probes;
}

// The place of the line that decides `word`, and the rule it matches by (none for
// the exact match); nothing when no line matches. A word that is a key whose own
// forms overtake no later line costs the one probe.
std::optional<std::pair<std::uint32_t, const AffixRule*>> Decide(std::string_view word, std::uint64_t hash,
                                                                 TranslationDirection direction,
                                                                 const WordIndex& index) {
  if (const FormMap* forms = index.FormsOf(direction)) {
    const FormMap::Match* match = forms->Find(index.Store(), word, hash);
    if (match == nullptr) return std::nullopt;
    return std::pair<std::uint32_t, const AffixRule*>{match->place, forms->RuleOf(*match)};
  }
  const std::optional<std::uint32_t> exact = index.Find(By::kKey, word, hash);
  if (exact && (index.FlagsAt(*exact, direction) & WordIndex::kFormWins) == 0) {
    return std::pair<std::uint32_t, const AffixRule*>{*exact, nullptr};
  }
  const Probes probes = ProbeRules(word, direction, index, exact);
  if (!probes.Found()) return std::nullopt;
  return std::pair<std::uint32_t, const AffixRule*>{probes.Place(), probes.Rule()};
}

}  // namespace

std::size_t LongestMatchingWord() {
  static const std::size_t longest = [] {
    std::size_t added = 0;
    for (const TranslationDirection direction : {EnglishToLapine, LapineToEnglish}) {
      for (const AffixRule& rule : AffixRulesOf(direction)) {
        added = std::max(added, rule.ending.size() + (rule.stem == StemForm::kKeyDoubled ? 1 : 0));
      }
    }
    return kKeyColumnWidth + added;
  }();
  return longest;
}

void PrefetchRuleProbes(std::string_view word, TranslationDirection direction, const WordIndex& index) {
  if (!IsTranslating(direction)) return;
  ForEachRuleProbe(word, direction,
                   [&](std::string_view text, By by, const AffixRule&) { index.PrefetchSlot(by, text); });
}

void PrefetchRuleLines(std::string_view word, TranslationDirection direction, const WordIndex& index) {
  if (!IsTranslating(direction)) return;
  ForEachRuleProbe(word, direction, [&](std::string_view text, By by, const AffixRule&) {
    index.PrefetchSlotsLine(by, text);
  });
}

bool FormOvertakes(TranslationDirection direction, std::string_view key, std::uint32_t place,
                   const WordIndex& index) {
  return ProbeRules(key, direction, index, place).Rule() != nullptr;
}

bool AppendLookUp(std::string_view word, TranslationDirection direction, const WordList& list,
                  std::string& out) {
  if (!IsTranslating(direction) || word.size() > LongestMatchingWord()) return false;
  list.Index().Prepare(direction);
  // The index reads a block past the word.
  std::array<char, 64> room{};
  if (LongestMatchingWord() + kBlockText > room.size()) throw std::logic_error("a word outgrows its room");
  std::memcpy(room.data(), word.data(), word.size());
  word = std::string_view(room.data(), word.size());
  const WordIndex& index = list.Index();
  const auto decided = Decide(word, WordIndex::Hash(word), direction, index);
  if (!decided) return false;
  const std::string_view value = index.ValueAt(decided->first);
  if (const AffixRule* rule = decided->second) {
    AppendAffixRendering(*rule, value, out);
  } else {
    out += value;
  }
  return true;
}

char* WriteUpperCasedLookUp(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                            const WordIndex& index, char* out) {
  if (!IsTranslating(direction) || word.size() > LongestMatchingWord()) return nullptr;
  const auto decided = Decide(word, hash, direction, index);
  if (!decided) return nullptr;
  if (decided->second == nullptr) {
    const std::string_view value = index.UpperCasedValueAt(decided->first);
    std::memcpy(out, value.data(), WordIndex::kValueReadSize);
    return out + value.size();
  }
  const AffixRule& rule = *decided->second;
  const std::string_view value = RenderedValue(rule, index.ValueAt(decided->first));
  if (rule.before.size() + value.size() + rule.after.size() > kMaxRendering) {
    throw std::logic_error("an affix rendering outgrows its room");
  }
  for (const std::string_view part : {rule.before, value, rule.after}) {
    for (const char c : part) *out++ = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(c)]);
  }
  return out;
}

}  // namespace tolvaret::internal
