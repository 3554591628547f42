// Which word list line decides a word: of the lines that match it, exactly or by
// an affix rule, the last. Every rule fixes from the word alone the key it needs,
// so the lines it can match are exactly those holding that key, and a handful of
// probes by key give the answer of the full ordered scan. The probes are made of
// any table of keys: the look-up's index and the word list checker's key table.
#ifndef TOLVARET_ENGINE_DECIDING_LINE_H_
#define TOLVARET_ENGINE_DECIDING_LINE_H_

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/affix_rules.h"
#include "tolvaret/direction.h"

namespace tolvaret::internal {

// What a line is found by: its key, or its key less the last character.
enum class KeyPart { kWhole, kLessLast };

// The line that decides a word, and the rule it matches by: null for the exact match.
struct Decision {
  std::uint32_t line;  // a place that grows with the line's place in the list
  const AffixRule* rule;
};

// The rules of one direction by the last character of their ending: a word needs
// to be offered only to the rules that end in its own last character.
class RulesByLastCharacter {
 public:
  explicit RulesByLastCharacter(TranslationDirection direction);

  // The rules of `direction`; none for one that translates nothing. Inline, as
  // every probe of every word asks it.
  static const RulesByLastCharacter& Of(TranslationDirection direction) {
    static const RulesByLastCharacter kNone(NoDirection);
    static const RulesByLastCharacter kOfDirection[] = {RulesByLastCharacter(EnglishToLapine),
                                                        RulesByLastCharacter(LapineToEnglish)};
    return IsTranslating(direction) ? kOfDirection[direction] : kNone;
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

// Calls `visit(text, part, rule)` for the probe that each rule of `direction`
// (or of `rules`, its rules by last character) makes of `word`, in table order:
// the text a line's key (or key less its last character) must be for the rule
// to take the word.
template <typename Visit>
void ForEachRuleProbe(std::string_view word, const RulesByLastCharacter& rules, Visit visit) {
  rules.ForEachCandidate(word, [&](const AffixRule& rule) {
    if (const auto stem = StemFor(rule, word)) visit(stem->text, stem->lessLast ? KeyPart::kLessLast : KeyPart::kWhole, rule);
  });
}
template <typename Visit>
void ForEachRuleProbe(std::string_view word, TranslationDirection direction, Visit visit) {
  ForEachRuleProbe(word, RulesByLastCharacter::Of(direction), visit);
}

// The latest of the line of a word's exact match (`exact`) and the lines its
// rules' probes find: `forEachFound(visit)` calls `visit(found, rule)` with what
// each probe found, in table order. A line that several rules take keeps the
// first of them, as the per-line match does.
template <typename ForEachFound>
std::optional<Decision> LatestOf(std::optional<std::uint32_t> exact, ForEachFound forEachFound) {
  std::optional<Decision> decided;
  if (exact) decided = Decision{*exact, nullptr};
  forEachFound([&](std::optional<std::uint32_t> found, const AffixRule& rule) {
    if (found && (!decided || *found > decided->line)) decided = Decision{*found, &rule};
  });
  return decided;
}

// The line that decides `word` in `direction` among `lines`, given the line of
// its exact match (`exact`, found already). `lines.Find(part, text)` gives the
// last line holding `text` as that part of its key, or nothing.
template <typename Lines>
std::optional<Decision> DecideByRules(std::string_view word, TranslationDirection direction, const Lines& lines,
                                      std::optional<std::uint32_t> exact) {
  return LatestOf(exact, [&](auto visit) {
    ForEachRuleProbe(word, direction, [&](std::string_view text, KeyPart part, const AffixRule& rule) {
      visit(lines.Find(part, text), rule);
    });
  });
}

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_DECIDING_LINE_H_
