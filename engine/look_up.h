// The indexed look-up of one word: the same answer as the full ordered scan of the
// word list, from one probe of the direction's map of forms or a handful of
// probes of the list's index by key.
#ifndef TOLVARET_ENGINE_LOOK_UP_H_
#define TOLVARET_ENGINE_LOOK_UP_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/affix_rules.h"
#include "engine/deciding_line.h"
#include "engine/small_letters.h"
#include "engine/word_index.h"
#include "tolvaret/direction.h"

namespace tolvaret::internal {

// The longest word that some line can match: a whole key and the most that an
// affix rule adds to it.
std::size_t LongestMatchingWord();

// The probes that the rules of a direction make of a word, each with the hash by
// which the index finds its text: made once for a word whose look-up is loaded
// ahead, and kept for it.
class RuleProbes {
 public:
  struct Probe {
    std::string_view text;  // a view into the word
    KeyPart part;
    const AffixRule* rule;
    std::uint64_t hash;
  };

  // The most probes a word takes: the rules of a direction that end in one
  // character.
  static constexpr std::size_t kMost = 8;

  // The probes of `word` by `rules`, the rules of a direction; `word` must have
  // the room of a block after it.
  void Make(std::string_view word, const RulesByLastCharacter& rules);

  const Probe* begin() const { return probes_.data(); }
  const Probe* end() const { return probes_.data() + count_; }

 private:
  std::array<Probe, kMost> probes_;
  std::size_t count_ = 0;
};

// The line that decides `word` in `direction` (a direction `index` is ready
// for), and the rule it matches by; nothing when no line matches. `word` must
// have the room of a block after it (see LineMap), and `hash` is
// WordList::Index::Hash(word).
std::optional<Decision> Decide(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                               const WordList::Index& index);

// Decide for a direction that translates and has no map of forms, given the
// word's probes: inlined, as the pass of a large list asks it of every word.
[[gnu::always_inline]] inline std::optional<Decision> DecideByProbes(std::string_view word, std::uint64_t hash,
                                                                   TranslationDirection direction,
                                                                   const WordList::Index& index,
                                                                   const RuleProbes& probes) {
  // A word that is a key whose own forms overtake no later line costs the one probe.
  const std::optional<std::uint32_t> exact = index.Find(KeyPart::kWhole, word, hash);
  if (exact && (index.FlagsAt(*exact, direction) & WordList::Index::kFormWins) == 0) {
    return Decision{*exact, nullptr};
  }
  return LatestOf(exact, [&](auto visit) {
    for (const RuleProbes::Probe& probe : probes) visit(index.Find(probe.part, probe.text, probe.hash), *probe.rule);
  });
}

// Writes at `out` (room for kMaxRendering bytes) the upper-cased rendering that
// `decision` gives its word; returns the end.
[[gnu::always_inline]] inline char* WriteUpperCasedDecision(const Decision& decision, const WordList::Index& index,
                                                           char* out) {
  const std::string_view value = index.ValueAt(decision.line);
  if (decision.rule == nullptr) return WriteUpperCased(value, out);
  return WriteUpperCasedRendering(*decision.rule, value, out);
}

// The most bytes a rendering is written with: one fixed-size read of a value,
// which also holds a value and a rule's additions, or a rendering from the map
// of forms.
inline constexpr std::size_t kMaxRendering = std::max(WordList::Index::kValueReadSize, FormMap::kMaxWrite);
static_assert(kMaxRendering >= 2 * kAdditionRoom + kValueColumnWidth, "an affix rendering outgrows its room");

// Starts loading the slots that `probes` search first.
[[gnu::always_inline]] inline void PrefetchProbes(const RuleProbes& probes, const WordList::Index& index) {
  for (const RuleProbes::Probe& probe : probes) index.PrefetchSlot(probe.part, probe.hash);
}

// Starts loading the lines those slots lead to: best called a while after
// PrefetchProbes, when the slots have come in.
[[gnu::always_inline]] inline void PrefetchProbesLines(const RuleProbes& probes, const WordList::Index& index) {
  for (const RuleProbes::Probe& probe : probes) index.PrefetchSlotsLine(probe.part, probe.hash);
}

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_LOOK_UP_H_
