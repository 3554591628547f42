#include "engine/look_up.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/word_index.h"
#include "tolvaret/affix_rules.h"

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

}  // namespace

bool AppendLookUp(std::string_view word, TranslationDirection direction, const WordList& list,
                  std::string& out) {
  if (direction != EnglishToLapine && direction != LapineToEnglish) return false;
  const WordIndex& index = list.Index();
  Probes probes(index);
  probes.Add(word, By::kKey, nullptr);
  RulesOf(direction).ForEachCandidate(word, [&](const AffixRule& rule) {
    if (const auto stem = StemFor(rule, word)) {
      probes.Add(stem->text, stem->lessLast ? By::kShortenedKey : By::kKey, &rule);
    }
  });
  if (!probes.Found()) return false;
  const std::string_view value = index.ValueAt(probes.Place());
  if (const AffixRule* rule = probes.Rule()) {
    AppendAffixRendering(*rule, value, out);
  } else {
    out += value;
  }
  return true;
}

}  // namespace tolvaret::internal
