#include "engine/word_index.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/look_up.h"
#include "tolvaret/affix_rules.h"

namespace tolvaret::internal {
namespace {

// True when some rule of `direction` drops a key's last character.
bool DropsLastCharacter(TranslationDirection direction) {
  const std::span<const AffixRule> rules = AffixRulesOf(direction);
  return std::any_of(rules.begin(), rules.end(),
                     [](const AffixRule& rule) { return rule.stem == StemForm::kKeyLessLast; });
}

// The shortest key that an affix rule dropping the key's last character takes:
// the by-shortened-key map holds only keys that long, of either direction.
std::size_t ShortestShortenedKey() {
  std::size_t shortest = std::numeric_limits<std::size_t>::max();
  for (const TranslationDirection direction : {EnglishToLapine, LapineToEnglish}) {
    for (const AffixRule& rule : AffixRulesOf(direction)) {
      if (rule.stem == StemForm::kKeyLessLast) shortest = std::min(shortest, rule.minimumKey);
    }
  }
  return shortest;
}

}  // namespace

WordIndex::WordIndex(const std::vector<std::string>& lines) {
  store_.reserve(lines.size() * (line_store::kHeader + kKeyColumnWidth / 2 + kValueColumnWidth) +
                 kValueReadSize);
  places_.reserve(lines.size());
  for (const std::string& line : lines) {
    // Places are 32 bits wide; a list beyond them is refused rather than misread.
    if (store_.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("Unable to insert a line");
    }
    places_.push_back(static_cast<std::uint32_t>(store_.size()));
    line_store::Append(store_, KeyColumn(line), ValueColumn(line));
  }
  store_.append(kValueReadSize, '\0');
  byKey_ = LineMap(0, store_, places_);
}

void WordIndex::PrepareOnce(TranslationDirection direction) const {
  const std::lock_guard<std::mutex> lock(preparing_);
  if (prepared_[direction].load(std::memory_order_relaxed)) return;
  if (DropsLastCharacter(direction) && !haveShortenedKeys_) {
    static const std::size_t kShortestShortenedKey = ShortestShortenedKey();
    std::vector<std::uint32_t> shortenable;
    for (const std::uint32_t place : places_) {
      if (line_store::KeyAt(store_, place).size() >= kShortestShortenedKey) shortenable.push_back(place);
    }
    byShortenedKey_ = LineMap(1, store_, shortenable);
    haveShortenedKeys_ = true;
  }
  if (!IsLarge() && FormMap::SlotsFor(places_.size(), direction) <= kMostFormSlots) {
    forms_[direction].emplace(store_, places_, direction);
  } else {
    FlagKeysThatFormsOvertake(direction);
  }
  prepared_[direction].store(true, std::memory_order_release);
}

void WordIndex::FlagKeysThatFormsOvertake(TranslationDirection direction) const {
  for (const std::uint32_t place : places_) {
    const std::string_view key = line_store::KeyAt(store_, place);
    line_store::SetFlags(store_, place, direction,
                         FormOvertakes(direction, key, place, *this) ? kFormWins : 0);
  }
}

}  // namespace tolvaret::internal
