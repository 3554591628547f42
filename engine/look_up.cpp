#include "engine/look_up.h"

#include <cstdint>
#include <optional>

#include "engine/affix_rules.h"

namespace tolvaret::internal {
namespace {

// How the deciding line matched: exactly, or by an affix form.
struct Match {
  std::uint32_t line;
  std::optional<AffixForm> form;
};

// Every affix form fixes from the word alone the key it needs, so the lines it can
// match are exactly the lines holding that key; the last of them is one probe away.
// The best match is the latest line over all forms, as in the ordered scan.
class MatchFinder {
 public:
  explicit MatchFinder(const WordIndex& index) : index_(index) {}

  void ByKey(std::string_view key, std::optional<AffixForm> form) {
    Keep(index_.LastWithKey(key), form);
  }

  void ByShortenedKey(std::string_view stem, AffixForm form) {
    Keep(index_.LastWithShortenedKey(stem), form);
  }

  const std::optional<Match>& Best() const { return best_; }

 private:
  void Keep(std::optional<std::uint32_t> line, std::optional<AffixForm> form) {
    if (line && (!best_ || *line > best_->line)) best_ = Match{*line, form};
  }

  const WordIndex& index_;
  std::optional<Match> best_;
};

// `word` less `ending`, when it ends so.
std::optional<std::string_view> StemBefore(std::string_view word, std::string_view ending) {
  if (!word.ends_with(ending)) return std::nullopt;
  return word.substr(0, word.size() - ending.size());
}

// The key whose last character doubled gives `stem` ("hopp" from "hop"), if any. An
// empty key doubles to itself and is already the plain form's key.
std::optional<std::string_view> UndoubledKey(std::string_view stem) {
  const std::size_t n = stem.size();
  if (n < 2 || stem[n - 1] != stem[n - 2]) return std::nullopt;
  return stem.substr(0, n - 1);
}

// Key + ending, and key + last character + ending (rows "ing" and "ed").
void FindDoublingForm(MatchFinder& finder, std::string_view word, std::string_view ending,
                      AffixForm form) {
  const auto stem = StemBefore(word, ending);
  if (!stem) return;
  finder.ByKey(*stem, form);
  if (const auto key = UndoubledKey(*stem)) finder.ByKey(*key, form);
}

void FindPlainForm(MatchFinder& finder, std::string_view word, std::string_view ending,
                   AffixForm form) {
  if (const auto key = StemBefore(word, ending)) finder.ByKey(*key, form);
}

void FindEnglishForms(MatchFinder& finder, std::string_view word) {
  FindDoublingForm(finder, word, "ing", AffixForm::kIng);
  // An exempt or too short plural falls through to rules whose endings cannot hold.
  if (const auto key = StemBefore(word, "s");
      key && key->size() >= kMinimumPluralKey && !IsPronounExempt(word)) {
    finder.ByKey(*key, AffixForm::kPlural);
  }
  FindDoublingForm(finder, word, "ed", AffixForm::kPast);
  FindPlainForm(finder, word, "ness", AffixForm::kNess);
  FindPlainForm(finder, word, "ly", AffixForm::kLy);
  FindPlainForm(finder, word, "'s", AffixForm::kPossessive);
  FindPlainForm(finder, word, "s'", AffixForm::kPluralPossessive);
}

void FindLapineForms(MatchFinder& finder, std::string_view word) {
  if (const auto stem = StemBefore(word, "il")) {
    if (stem->size() >= kMinimumLapineKey) finder.ByKey(*stem, AffixForm::kLapinePlural);
    finder.ByShortenedKey(*stem, AffixForm::kLapinePlural);
  }
  if (const auto stem = StemBefore(word, "alt")) finder.ByShortenedKey(*stem, AffixForm::kLapineNess);
}

}  // namespace

bool AppendLookUp(std::string_view word, TranslationDirection direction, const WordList& list,
                  std::string& out) {
  if (direction != EnglishToLapine && direction != LapineToEnglish) return false;
  MatchFinder finder(list.Index());
  finder.ByKey(word, std::nullopt);
  if (direction == EnglishToLapine) {
    FindEnglishForms(finder, word);
  } else {
    FindLapineForms(finder, word);
  }
  const std::optional<Match>& best = finder.Best();
  if (!best) return false;
  const std::string_view value = ValueColumn(list[best->line]);
  if (best->form) {
    AppendAffixRendering(*best->form, value, out);
  } else {
    out += value;
  }
  return true;
}

}  // namespace tolvaret::internal
