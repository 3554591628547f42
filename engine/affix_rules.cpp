#include "engine/affix_rules.h"

#include "engine/text.h"

namespace tolvaret {
namespace {

// The value that marks a digging-like verb whose "ing" forms read "HRAY".
constexpr std::string_view kHrayValue = "hray(ao)";

bool IsVowel(char c) { return Vowels.find(c) != std::string_view::npos; }

bool Is(std::string_view word, std::string_view stem, std::string_view ending) {
  return word.size() == stem.size() + ending.size() && word.starts_with(stem) &&
         word.ends_with(ending);
}

// The key with its last character doubled, as in "hop" -> "hopp".
std::string Doubled(std::string_view key) { return std::string(key) + RightStr(key, 1); }

std::string IngRendering(std::string_view value) {
  return value == kHrayValue ? std::string("HRAY") : std::string(value);
}

bool IsExempt(std::string_view word) { return AnsiContainsStr(PossessivePronouns, word); }

std::optional<std::string> EnglishToLapineForm(std::string_view word, std::string_view key,
                                               std::string_view value) {
  const std::string v(value);
  if (Is(word, key, "ing") || Is(word, Doubled(key), "ing")) return IngRendering(value);
  if (Is(word, key, "s") && key.size() >= 2 && !IsExempt(word)) return ElideVowel(value) + "il";
  if (Is(word, key, "ed") || Is(word, Doubled(key), "ed")) return "laynt " + v;
  if (Is(word, key, "ness")) return v + "alt";
  if (Is(word, key, "ly")) return v;
  if (Is(word, key, "'s")) return "[" + v + "]";
  if (Is(word, key, "s'")) return "[" + ElideVowel(value) + "il]";
  return std::nullopt;
}

// Lapine keys shorter than this take no affix form.
constexpr std::size_t kMinimumLapineKey = 3;

std::optional<std::string> LapineToEnglishForm(std::string_view word, std::string_view key,
                                               std::string_view value) {
  if (key.size() < kMinimumLapineKey) return std::nullopt;
  const std::string_view shortened = key.substr(0, key.size() - 1);
  if (Is(word, key, "il") || Is(word, shortened, "il")) return std::string(value) + "s";
  if (Is(word, shortened, "alt")) return std::string(value) + "ness";
  return std::nullopt;
}

}  // namespace

std::string ElideVowel(std::string_view value) {
  const std::size_t n = value.size();
  if (n >= 2 && IsVowel(value[n - 1]) && !IsVowel(value[n - 2])) return std::string(value.substr(0, n - 1));
  return std::string(value);
}

std::optional<std::string> ApplyAffixRules(TranslationDirection direction, std::string_view word,
                                           std::string_view key, std::string_view value) {
  switch (direction) {
    case EnglishToLapine: return EnglishToLapineForm(word, key, value);
    case LapineToEnglish: return LapineToEnglishForm(word, key, value);
    default: return std::nullopt;
  }
}

}  // namespace tolvaret
