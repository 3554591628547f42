#include "engine/affix_rules.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "engine/small_letters.h"
#include "engine/text.h"

namespace tolvaret::internal {
namespace {

using enum StemForm;
using enum ValueForm;

// English to Lapine, in the order the rows are tried.
constexpr std::array<AffixRule, 9> kEnglishToLapineRules = {{
    {"ing", kKey, 0, false, "", kIngValue, ""},
    {"ing", kKeyDoubled, 0, false, "", kIngValue, ""},
    {"s", kKey, 2, true, "", kElided, "il"},
    {"ed", kKey, 0, false, "laynt ", kWhole, ""},
    {"ed", kKeyDoubled, 0, false, "laynt ", kWhole, ""},
    {"ness", kKey, 0, false, "", kWhole, "alt"},
    {"ly", kKey, 0, false, "", kWhole, ""},
    {"'s", kKey, 0, false, "[", kWhole, "]"},
    {"s'", kKey, 0, false, "[", kElided, "il]"},
}};

// Lapine to English, in the order the rows are tried.
constexpr std::array<AffixRule, 3> kLapineToEnglishRules = {{
    {"il", kKey, 3, false, "", kWhole, "s"},
    {"il", kKeyLessLast, 3, false, "", kWhole, "s"},
    {"alt", kKeyLessLast, 3, false, "", kWhole, "ness"},
}};

// What the look-up's index and StemFor rely on: every ending has a last character,
// and a rule that drops the key's last character needs a key that has one.
constexpr bool IsIndexable(const AffixRule& rule) {
  return !rule.ending.empty() && (rule.stem != kKeyLessLast || rule.minimumKey >= 1);
}
static_assert(std::all_of(kEnglishToLapineRules.begin(), kEnglishToLapineRules.end(), IsIndexable));
static_assert(std::all_of(kLapineToEnglishRules.begin(), kLapineToEnglishRules.end(), IsIndexable));

// The value of the digging-like verbs, whose forms by kIngValue rows have a text
// of their own, kept in a room that can be read a block past it as values can.
constexpr std::string_view kHrayValue = "hray(ao)";
constexpr char kHrayIngFormRoom[16] = "HRAY";
constexpr std::string_view kHrayIngForm(kHrayIngFormRoom, 4);

// `text` upper-cased in its room.
constexpr TextInRoom UpperCasedInRoom(std::string_view text) {
  TextInRoom room;
  if (text.size() > kAdditionRoom) throw std::logic_error("an affix rule adds more than its room");
  for (std::size_t i = 0; i < text.size(); ++i) room.bytes[i] = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(text[i])]);
  room.length = static_cast<std::uint8_t>(text.size());
  return room;
}

// The additions of each rule of `rules`, in their order.
template <std::size_t kCount>
constexpr std::array<UpperCasedAdditions, kCount> AdditionsOfRules(const std::array<AffixRule, kCount>& rules) {
  std::array<UpperCasedAdditions, kCount> additions{};
  for (std::size_t i = 0; i < kCount; ++i) {
    additions[i] = {UpperCasedInRoom(rules[i].before), UpperCasedInRoom(rules[i].after)};
  }
  return additions;
}

constexpr auto kEnglishToLapineAdditions = AdditionsOfRules(kEnglishToLapineRules);
constexpr auto kLapineToEnglishAdditions = AdditionsOfRules(kLapineToEnglishRules);

bool IsVowel(char c) { return Vowels.find(c) != std::string_view::npos; }

// The length of `value` after vowel elision.
std::size_t ElidedLength(std::string_view value) {
  const std::size_t n = value.size();
  return n >= 2 && IsVowel(value[n - 1]) && !IsVowel(value[n - 2]) ? n - 1 : n;
}

}  // namespace

std::optional<std::size_t> WriteAffixForm(const AffixRule& rule, std::string_view key, char* out) {
  if (key.size() < rule.minimumKey) return std::nullopt;
  std::memcpy(out, key.data(), key.size());
  std::size_t length = key.size();
  // An empty key doubles to itself, and has no last character to drop.
  if (!key.empty() && rule.stem == kKeyDoubled) out[length++] = key.back();
  if (!key.empty() && rule.stem == kKeyLessLast) --length;
  std::memcpy(out + length, rule.ending.data(), rule.ending.size());
  length += rule.ending.size();
  if (rule.pronounExempt && IsPronounExempt(std::string_view(out, length))) return std::nullopt;
  return length;
}

std::optional<std::string> AffixFormOf(const AffixRule& rule, std::string_view key) {
  std::string word(key.size() + 1 + rule.ending.size(), '\0');
  const std::optional<std::size_t> length = WriteAffixForm(rule, key, word.data());
  if (!length) return std::nullopt;
  word.resize(*length);
  return word;
}

std::span<const AffixRule> AffixRulesOf(TranslationDirection direction) {
  switch (direction) {
    case EnglishToLapine: return kEnglishToLapineRules;
    case LapineToEnglish: return kLapineToEnglishRules;
    default: return {};
  }
}

std::size_t ShortestAffixedKey(TranslationDirection direction) {
  const std::span<const AffixRule> rules = AffixRulesOf(direction);
  std::size_t shortest = rules.empty() ? 0 : rules.front().minimumKey;
  for (const AffixRule& rule : rules) shortest = std::min(shortest, rule.minimumKey);
  return shortest;
}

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

const UpperCasedAdditions& AdditionsOf(const AffixRule& rule) {
  const std::less<const AffixRule*> precedes;
  const AffixRule* english = kEnglishToLapineRules.data();
  if (!precedes(&rule, english) && precedes(&rule, english + kEnglishToLapineRules.size())) {
    return kEnglishToLapineAdditions[static_cast<std::size_t>(&rule - english)];
  }
  return kLapineToEnglishAdditions[static_cast<std::size_t>(&rule - kLapineToEnglishRules.data())];
}

char* WriteUpperCasedRendering(const AffixRule& rule, std::string_view value, char* out) {
  const UpperCasedAdditions& additions = AdditionsOf(rule);
  std::memcpy(out, additions.before.bytes.data(), kAdditionRoom);
  out = WriteUpperCased(RenderedValue(rule, value), out + additions.before.length);
  std::memcpy(out, additions.after.bytes.data(), kAdditionRoom);
  return out + additions.after.length;
}

std::string_view RenderedValue(const AffixRule& rule, std::string_view value) {
  switch (rule.value) {
    case kWhole: return value;
    case kElided: return value.substr(0, ElidedLength(value));
    case kIngValue: return value == kHrayValue ? kHrayIngForm : value;
  }
  return value;
}

}  // namespace tolvaret::internal
