#include "engine/word_index.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/affix_rules.h"
#include "engine/line_columns.h"
#include "engine/line_splitter.h"

namespace tolvaret {
namespace {

using internal::KeyPart;

// True when some rule of `direction` drops a key's last character.
bool DropsLastCharacter(TranslationDirection direction) {
  const std::span<const internal::AffixRule> rules = internal::AffixRulesOf(direction);
  return std::any_of(rules.begin(), rules.end(),
                     [](const internal::AffixRule& rule) { return rule.stem == internal::StemForm::kKeyLessLast; });
}

// The shortest key that an affix rule dropping the key's last character takes:
// the by-shortened-key map holds only keys that long, of either direction.
std::size_t ShortestShortenedKey() {
  std::size_t shortest = std::numeric_limits<std::size_t>::max();
  for (const TranslationDirection direction : kTranslatingDirections) {
    for (const internal::AffixRule& rule : internal::AffixRulesOf(direction)) {
      if (rule.stem == internal::StemForm::kKeyLessLast) shortest = std::min(shortest, rule.minimumKey);
    }
  }
  return shortest;
}

}  // namespace

WordList::Index::Index(std::string_view contents, std::span<const TranslationDirection> directions) {
  AddLines(contents);
  byKey_ = internal::LineMap(0, store_, places_);
  for (const TranslationDirection direction : directions) {
    if (IsTranslating(direction) && !ready_[direction]) MakeReady(direction);
  }
}

void WordList::Index::AddLines(std::string_view contents) {
  // No entry is longer than its line and the few bytes of its header.
  store_.reserve(std::min(contents.size(), contents.find('\0')) * 2 + kValueReadSize);
  internal::LineSplitter splitter([this](std::string_view line, internal::LineEnd) {
    // Places are 32 bits wide; a list beyond them is refused rather than misread.
    if (store_.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("Unable to insert a line");
    places_.push_back(static_cast<std::uint32_t>(store_.size()));
    internal::line_store::Append(store_, internal::KeyColumn(line), internal::ValueColumn(line));
  });
  splitter.Add(contents);
  splitter.Finish();
  store_.append(kValueReadSize, '\0');
}

void WordList::Index::MakeReady(TranslationDirection direction) {
  if (DropsLastCharacter(direction) && byShortenedKey_.Slots() == 0) {
    static const std::size_t kShortestShortenedKey = ShortestShortenedKey();
    std::vector<std::uint32_t> shortenable;
    for (const std::uint32_t place : places_) {
      if (internal::line_store::KeyAt(store_, place).size() >= kShortestShortenedKey) shortenable.push_back(place);
    }
    byShortenedKey_ = internal::LineMap(1, store_, shortenable);
  }
  if (!IsLarge() &&
      internal::SlotsFor(internal::FormMap::MostFormsOf(places_.size(), direction)) <= kMostFormSlots) {
    forms_[direction].emplace(store_, places_, direction);
  } else {
    FlagKeysThatFormsOvertake(direction);
  }
  ready_[direction] = true;
}

void WordList::Index::FlagKeysThatFormsOvertake(TranslationDirection direction) {
  for (const std::uint32_t place : places_) {
    const std::string_view key = internal::line_store::KeyAt(store_, place);
    const auto decided = internal::DecideByRules(key, direction, *this, place);
    internal::line_store::SetFlags(store_, place, direction, decided->rule != nullptr ? kFormWins : 0);
  }
}

WordList::WordList() : WordList(std::string_view()) {}

WordList::WordList(std::string_view contents, std::span<const TranslationDirection> directions)
    : index_(std::make_shared<const Index>(contents, directions)) {}

std::size_t WordList::Count() const { return index_->Count(); }

bool WordList::IsReadyFor(TranslationDirection direction) const { return index_->IsReadyFor(direction); }

}  // namespace tolvaret
