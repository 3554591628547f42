// The affix rules: inflected forms of a word list key (plurals, possessives, past
// tenses, "ing", "ness", "ly"; Lapine "il" and "alt") and the renderings they give.
#ifndef TOLVARET_ENGINE_AFFIX_RULES_H_
#define TOLVARET_ENGINE_AFFIX_RULES_H_

#include <optional>
#include <string>
#include <string_view>

#include "engine/direction.h"

namespace tolvaret {

// The small vowels that vowel elision looks at.
inline constexpr std::string_view Vowels = "aeiou";

// Words that contain none of these runs take an English plural; see the pronoun exemption.
inline constexpr std::string_view PossessivePronouns = "mine yours his hers its theirs";

// The forms the affix rules recognise, named by their ending; each builds its
// rendering from the line's value in its own way.
enum class AffixForm {
  kIng,               // key + "ing", or key + its last character + "ing"
  kPlural,            // key + "s"
  kPast,              // key + "ed", or key + its last character + "ed"
  kNess,              // key + "ness"
  kLy,                // key + "ly"
  kPossessive,        // key + "'s"
  kPluralPossessive,  // key + "s'"
  kLapinePlural,      // key + "il", or key less its last character + "il"
  kLapineNess,        // key less its last character + "alt"
};

// The form by which `word` is an affixed form of `key` (a line's trimmed key, not
// equal to the word) in `direction`; nothing when the line does not match.
std::optional<AffixForm> MatchAffixForm(TranslationDirection direction, std::string_view word,
                                        std::string_view key);

// Appends to `out` the rendering that `form` builds from a line's trimmed `value`.
void AppendAffixRendering(AffixForm form, std::string_view value, std::string& out);

// True when `word` takes no English plural because it occurs in PossessivePronouns.
bool IsPronounExempt(std::string_view word);

// English keys shorter than this take no plural "s".
inline constexpr std::size_t kMinimumPluralKey = 2;

// Lapine keys shorter than this take no affix form.
inline constexpr std::size_t kMinimumLapineKey = 3;

// The rendering of `word` when it is an affixed form of `key` (a line's trimmed key,
// not equal to the word) in `direction`, built from the line's trimmed `value`;
// nothing when the line does not match.
std::optional<std::string> ApplyAffixRules(TranslationDirection direction, std::string_view word,
                                           std::string_view key, std::string_view value);

}  // namespace tolvaret

#endif  // TOLVARET_ENGINE_AFFIX_RULES_H_
