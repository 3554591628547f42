// The indexed look-up of one word: the same answer as the full ordered scan of the
// word list, from one probe of the direction's map of forms or a handful of
// probes of the list's index by key.
#ifndef TOLVARET_ENGINE_LOOK_UP_H_
#define TOLVARET_ENGINE_LOOK_UP_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/deciding_line.h"
#include "engine/word_index.h"
#include "tolvaret/direction.h"

namespace tolvaret::internal {

// The longest word that some line can match: a whole key and the most that an
// affix rule adds to it.
std::size_t LongestMatchingWord();

// The line that decides `word` in `direction` (a direction `index` is ready
// for), and the rule it matches by; nothing when no line matches. `word` must
// have the room of a block after it (see LineMap), and `hash` is
// WordList::Index::Hash(word).
std::optional<Decision> Decide(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                               const WordList::Index& index);

// The most bytes WriteUpperCasedLookUp writes: one fixed-size read of an
// upper-cased value, which also holds a value and a rule's additions, or a
// rendering from the map of forms.
inline constexpr std::size_t kMaxRendering = std::max(WordList::Index::kValueReadSize, FormMap::kMaxWrite);

// Writes at `out` (room for kMaxRendering bytes) the upper-cased rendering of
// `word` by the line that decides it, as Decide takes them; returns the end of
// what it wrote, or nullptr when no line matches.
char* WriteUpperCasedLookUp(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                            const WordList::Index& index, char* out);

// Starts loading the slots that the affix rules of `direction` probe for `word`.
void PrefetchRuleProbes(std::string_view word, TranslationDirection direction, const WordList::Index& index);

// Starts loading the lines those slots lead to: best called a while after
// PrefetchRuleProbes, when the slots have come in.
void PrefetchRuleLines(std::string_view word, TranslationDirection direction, const WordList::Index& index);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_LOOK_UP_H_
