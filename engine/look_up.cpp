#include "engine/look_up.h"

#include <cstdint>
#include <optional>

#include "engine/affix_rules.h"

namespace tolvaret::internal {
namespace {

using By = WordIndex::By;

// The latest line so far that matches the word, and the form it matches by (none
// for the exact match). Every affix form fixes from the word alone the key it
// needs, so the lines it can match are exactly the lines holding that key; the
// latest line over all forms decides, as in the ordered scan.
class Probes {
 public:
  explicit Probes(const WordIndex& index) : index_(index) {}

  void Add(std::string_view text, By by, std::optional<AffixForm> form) {
    const std::optional<std::uint32_t> found = index_.Find(by, text);
    if (found && (!found_ || *found > place_)) {
      found_ = true;
      place_ = *found;
      form_ = form;
    }
  }

  bool Found() const { return found_; }
  std::uint32_t Place() const { return place_; }
  std::optional<AffixForm> Form() const { return form_; }

 private:
  const WordIndex& index_;
  bool found_ = false;
  std::uint32_t place_ = 0;
  std::optional<AffixForm> form_;
};

// `word` less `ending`, when it ends so.
std::optional<std::string_view> StemBefore(std::string_view word, std::string_view ending) {
  if (word.size() < ending.size()) return std::nullopt;
  const std::size_t stemLength = word.size() - ending.size();
  if (!SameText(word.substr(stemLength), ending)) return std::nullopt;
  return word.substr(0, stemLength);
}

// The key whose last character doubled gives `stem` ("hopp" from "hop"), if any. An
// empty key doubles to itself and is already the plain form's key.
std::optional<std::string_view> UndoubledKey(std::string_view stem) {
  const std::size_t n = stem.size();
  if (n < 2 || stem[n - 1] != stem[n - 2]) return std::nullopt;
  return stem.substr(0, n - 1);
}

// Key + ending, and key + last character + ending (the "ing" and "ed" rows).
void AddDoublingForm(Probes& probes, std::string_view word, std::string_view ending, AffixForm form) {
  const auto stem = StemBefore(word, ending);
  if (!stem) return;
  probes.Add(*stem, By::kKey, form);
  if (const auto key = UndoubledKey(*stem)) probes.Add(*key, By::kKey, form);
}

void AddPlainForm(Probes& probes, std::string_view word, std::string_view ending, AffixForm form) {
  if (const auto key = StemBefore(word, ending)) probes.Add(*key, By::kKey, form);
}

// The endings are told apart by their last character first.
void AddEnglishForms(Probes& probes, std::string_view word) {
  switch (word.empty() ? '\0' : word.back()) {
    case 'g': AddDoublingForm(probes, word, "ing", AffixForm::kIng); break;
    case 's':
      // An exempt or too short plural falls through to rows whose endings cannot hold.
      if (word.size() > kMinimumPluralKey && !IsPronounExempt(word)) {
        probes.Add(word.substr(0, word.size() - 1), By::kKey, AffixForm::kPlural);
      }
      AddPlainForm(probes, word, "ness", AffixForm::kNess);
      AddPlainForm(probes, word, "'s", AffixForm::kPossessive);
      break;
    case 'd': AddDoublingForm(probes, word, "ed", AffixForm::kPast); break;
    case 'y': AddPlainForm(probes, word, "ly", AffixForm::kLy); break;
    case '\'': AddPlainForm(probes, word, "s'", AffixForm::kPluralPossessive); break;
    default: break;
  }
}

void AddLapineForms(Probes& probes, std::string_view word) {
  if (const auto stem = StemBefore(word, "il")) {
    if (stem->size() >= kMinimumLapineKey) probes.Add(*stem, By::kKey, AffixForm::kLapinePlural);
    probes.Add(*stem, By::kShortenedKey, AffixForm::kLapinePlural);
  } else if (const auto stem = StemBefore(word, "alt")) {
    probes.Add(*stem, By::kShortenedKey, AffixForm::kLapineNess);
  }
}

}  // namespace

bool AppendLookUp(std::string_view word, TranslationDirection direction, const WordList& list,
                  std::string& out) {
  if (direction != EnglishToLapine && direction != LapineToEnglish) return false;
  Probes probes(list.Index());
  probes.Add(word, By::kKey, std::nullopt);
  if (direction == EnglishToLapine) {
    AddEnglishForms(probes, word);
  } else {
    AddLapineForms(probes, word);
  }
  if (!probes.Found()) return false;
  const std::string_view value = list.Index().ValueAt(probes.Place());
  if (const std::optional<AffixForm> form = probes.Form()) {
    AppendAffixRendering(*form, value, out);
  } else {
    out += value;
  }
  return true;
}

}  // namespace tolvaret::internal
