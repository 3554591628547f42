#include "engine/affix_rules.h"

#include <array>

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

std::optional<AffixForm> EnglishToLapineForm(std::string_view word, std::string_view key) {
  if (Is(word, key, "ing") || Is(word, Doubled(key), "ing")) return AffixForm::kIng;
  if (Is(word, key, "s") && key.size() >= kMinimumPluralKey && !IsPronounExempt(word)) {
    return AffixForm::kPlural;
  }
  if (Is(word, key, "ed") || Is(word, Doubled(key), "ed")) return AffixForm::kPast;
  if (Is(word, key, "ness")) return AffixForm::kNess;
  if (Is(word, key, "ly")) return AffixForm::kLy;
  if (Is(word, key, "'s")) return AffixForm::kPossessive;
  if (Is(word, key, "s'")) return AffixForm::kPluralPossessive;
  return std::nullopt;
}

std::optional<AffixForm> LapineToEnglishForm(std::string_view word, std::string_view key) {
  if (key.size() < kMinimumLapineKey) return std::nullopt;
  const std::string_view shortened = key.substr(0, key.size() - 1);
  if (Is(word, key, "il") || Is(word, shortened, "il")) return AffixForm::kLapinePlural;
  if (Is(word, shortened, "alt")) return AffixForm::kLapineNess;
  return std::nullopt;
}

// The length of `value` after vowel elision.
std::size_t ElidedLength(std::string_view value) {
  const std::size_t n = value.size();
  return n >= 2 && IsVowel(value[n - 1]) && !IsVowel(value[n - 2]) ? n - 1 : n;
}

std::string_view Elided(std::string_view value) { return value.substr(0, ElidedLength(value)); }

}  // namespace

// Only a word made of the characters of PossessivePronouns (up to a NUL, where the
// containment test stops reading) can occur in it: most words are settled by that.
bool IsPronounExempt(std::string_view word) {
  static constexpr std::array<bool, 256> kPronounCharacters = [] {
    std::array<bool, 256> set{};
    for (const char c : PossessivePronouns) set[static_cast<unsigned char>(c)] = true;
    return set;
  }();
  for (const char c : word) {
    if (c == '\0') break;
    if (!kPronounCharacters[static_cast<unsigned char>(c)]) return false;
  }
  return AnsiContainsStr(PossessivePronouns, word);
}

std::optional<AffixForm> MatchAffixForm(TranslationDirection direction, std::string_view word,
                                        std::string_view key) {
  switch (direction) {
    case EnglishToLapine: return EnglishToLapineForm(word, key);
    case LapineToEnglish: return LapineToEnglishForm(word, key);
    default: return std::nullopt;
  }
}

void AppendAffixRendering(AffixForm form, std::string_view value, std::string& out) {
  switch (form) {
    case AffixForm::kIng: out += value == kHrayValue ? std::string_view("HRAY") : value; break;
    case AffixForm::kPlural: out.append(Elided(value)).append("il"); break;
    case AffixForm::kPast: out.append("laynt ").append(value); break;
    case AffixForm::kNess: out.append(value).append("alt"); break;
    case AffixForm::kLy: out += value; break;
    case AffixForm::kPossessive: out.append("[").append(value).append("]"); break;
    case AffixForm::kPluralPossessive: out.append("[").append(Elided(value)).append("il]"); break;
    case AffixForm::kLapinePlural: out.append(value).append("s"); break;
    case AffixForm::kLapineNess: out.append(value).append("ness"); break;
  }
}

std::optional<std::string> ApplyAffixRules(TranslationDirection direction, std::string_view word,
                                           std::string_view key, std::string_view value) {
  const std::optional<AffixForm> form = MatchAffixForm(direction, word, key);
  if (!form) return std::nullopt;
  std::string rendering;
  AppendAffixRendering(*form, value, rendering);
  return rendering;
}

}  // namespace tolvaret
