// The indexed look-up of one word: the same answer as the full ordered scan of the
// word list, from a handful of probes of the list's index.
#ifndef TOLVARET_ENGINE_LOOK_UP_H_
#define TOLVARET_ENGINE_LOOK_UP_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/word_index.h"
#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

// Appends to `out` the rendering of `word` by the last line of `list` that matches
// it, exactly or by an affix rule of `direction`, and returns true; returns false
// and leaves `out` alone when no line matches.
bool AppendLookUp(std::string_view word, TranslationDirection direction, const WordList& list,
                  std::string& out);

// The longest word that some line can match: a whole key and the most that an
// affix rule adds to it.
std::size_t LongestMatchingWord();

// The most bytes WriteUpperCasedLookUp writes: one fixed-size read of an
// upper-cased value, which also holds a value and a rule's additions, or a
// rendering from the form map.
inline constexpr std::size_t kMaxRendering = std::max(WordIndex::kValueReadSize, FormMap::kMaxWrite);

// The same answer upper-cased, written at `out` (room for kMaxRendering bytes),
// for a direction that the index has prepared (WordIndex::Prepare).
// `word` must have the room of a block after it (see LineMap), and `hash` is
// WordIndex::Hash(word). Returns the end of what it wrote, or nullptr when no line
// matches.
char* WriteUpperCasedLookUp(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                            const WordIndex& index, char* out);

// Starts loading the slots that the affix rules of `direction` probe for `word`.
void PrefetchRuleProbes(std::string_view word, TranslationDirection direction, const WordIndex& index);

// Starts loading the lines those slots lead to: best called a while after
// PrefetchRuleProbes, when the slots have come in.
void PrefetchRuleLines(std::string_view word, TranslationDirection direction, const WordIndex& index);

// True when an affixed form of `key`, read as a word in `direction`, matches a
// line later than `place`, the key's last line.
bool FormOvertakes(TranslationDirection direction, std::string_view key, std::uint32_t place,
                   const WordIndex& index);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_LOOK_UP_H_
