// The affix rules: inflected forms of a word list key (plurals, possessives, past
// tenses, "ing", "ness", "ly"; Lapine plurals and "alt") and the renderings they
// give. Every rule is one row of a table; the look-up's probes, its map of
// forms and the word list checker all read the rules from it.
#ifndef TOLVARET_ENGINE_AFFIX_RULES_H_
#define TOLVARET_ENGINE_AFFIX_RULES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tolvaret/direction.h"

namespace tolvaret::internal {

// The small vowels that vowel elision looks at.
inline constexpr std::string_view Vowels = "aeiou";

// Words that contain none of these runs take an English plural; see the pronoun exemption.
inline constexpr std::string_view PossessivePronouns = "mine yours his hers its theirs";

// How a rule forms the text in front of its ending from a line's key.
enum class StemForm {
  kKey,          // the key itself
  kKeyDoubled,   // the key and its last character again, as "hop" gives "hopp"
  kKeyLessLast,  // the key less its last character
};

// What a rendering makes of the line's value.
enum class ValueForm {
  kWhole,     // the value as it stands
  kElided,    // the value after vowel elision
  kIngValue,  // the value, or the "ing" form's own text for the digging-like value
};

// One rule: the word is the stem (formed from the key) followed by `ending`, the
// key has at least `minimumKey` characters, and, when `pronounExempt`, the word
// does not occur in PossessivePronouns. Its rendering is `before`, the value in
// the given form, then `after`. Every ending has a character, and a kKeyLessLast
// rule takes keys of at least one (the engine's table is checked for both).
struct AffixRule {
  std::string_view ending;
  StemForm stem;
  std::size_t minimumKey;
  bool pronounExempt;
  std::string_view before;
  ValueForm value;
  std::string_view after;
};

// The rules of `direction` in the order they are tried; none for a direction
// other than EnglishToLapine and LapineToEnglish.
std::span<const AffixRule> AffixRulesOf(TranslationDirection direction);

// The fewest key characters that any rule of `direction` takes; a shorter key
// matches by no rule.
std::size_t ShortestAffixedKey(TranslationDirection direction);

// True when `word` takes no English plural because it occurs in PossessivePronouns.
bool IsPronounExempt(std::string_view word);

// The key a line needs for `rule` to take `word`: the key itself (`lessLast`
// false), or the key less its last character (`lessLast` true, for kKeyLessLast).
struct AffixStem {
  std::string_view text;
  bool lessLast;
};

// The stem that `rule` needs for `word`, a view into `word`; nothing when no key
// can give `word` by that rule (another ending, too short a key, an exempt word).
// Inline, as the look-up asks it of every rule for every word.
inline std::optional<AffixStem> StemFor(const AffixRule& rule, std::string_view word) {
  const std::string_view ending = rule.ending;
  if (word.size() < ending.size()) return std::nullopt;
  std::string_view stem = word.substr(0, word.size() - ending.size());
  // From the last character on, which tells most endings apart at once; endings
  // are too short for a call to memcmp to pay.
  for (std::size_t i = ending.size(); i-- > 0;) {
    if (word[stem.size() + i] != ending[i]) return std::nullopt;
  }
  std::size_t keyLength = stem.size();
  if (rule.stem == StemForm::kKeyDoubled && !stem.empty()) {
    // An empty key doubles to itself; any other key leaves its last character twice.
    if (stem.size() < 2 || stem[stem.size() - 1] != stem[stem.size() - 2]) return std::nullopt;
    stem.remove_suffix(1);
    keyLength = stem.size();
  }
  if (rule.stem == StemForm::kKeyLessLast) keyLength = stem.size() + 1;
  if (keyLength < rule.minimumKey) return std::nullopt;
  if (rule.pronounExempt && IsPronounExempt(word)) return std::nullopt;
  return AffixStem{stem, rule.stem == StemForm::kKeyLessLast};
}

// The word that `rule` makes of a line's trimmed `key`; nothing when the rule
// takes no such key (too short) or the word is exempt.
std::optional<std::string> AffixFormOf(const AffixRule& rule, std::string_view key);

// AffixFormOf written at `out`, which has room for the key, one character more
// and the rule's ending: the word's length, or nothing.
std::optional<std::size_t> WriteAffixForm(const AffixRule& rule, std::string_view key, char* out);

// What the rendering of `rule` holds between its `before` and `after`, from a
// line's trimmed `value`. It can be read seven bytes past its end, as the value
// in the word list's store can.
std::string_view RenderedValue(const AffixRule& rule, std::string_view value);

// The room for a rule's addition before or after the value, and for its ending:
// one word of memory, so that each is moved or compared in one.
inline constexpr std::size_t kAdditionRoom = 8;

// A rule's text in its room, zeros past its end.
struct TextInRoom {
  std::array<char, kAdditionRoom> bytes{};
  std::uint8_t length = 0;
};

// What a rule writes before and after the value, upper-cased.
struct UpperCasedAdditions {
  TextInRoom before;
  TextInRoom after;
};

// The additions of `rule`, one of the rules AffixRulesOf gives.
const UpperCasedAdditions& AdditionsOf(const AffixRule& rule);

// Writes at `out` the upper-cased rendering that `rule` builds from a line's
// trimmed `value` (which can be read seven bytes past its end); returns the end.
// Writes up to seven bytes past the rendering.
char* WriteUpperCasedRendering(const AffixRule& rule, std::string_view value, char* out);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_AFFIX_RULES_H_
