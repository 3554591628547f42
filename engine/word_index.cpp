#include "engine/word_index.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/look_up.h"
#include "tolvaret/affix_rules.h"

namespace tolvaret::internal {
namespace {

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
  static const std::size_t kShortestShortenedKey = ShortestShortenedKey();
  store_.reserve(lines.size() * (line_store::kHeader + kKeyColumnWidth / 2 + kValueColumnWidth) + kValueReadSize);
  std::vector<std::uint32_t> places;
  std::vector<std::uint32_t> shortenablePlaces;
  places.reserve(lines.size());
  for (const std::string& line : lines) {
    const std::string_view key = KeyColumn(line);
    // Places are 32 bits wide; a list beyond them is refused rather than misread.
    if (store_.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("Unable to insert a line");
    }
    const auto place = static_cast<std::uint32_t>(store_.size());
    line_store::Append(store_, key, ValueColumn(line));
    places.push_back(place);
    if (key.size() >= kShortestShortenedKey) shortenablePlaces.push_back(place);
  }
  store_.append(kValueReadSize, '\0');
  byKey_ = LineMap(0, store_, places);
  byShortenedKey_ = LineMap(1, store_, shortenablePlaces);
  std::vector<TranslationDirection> flagged;
  for (const TranslationDirection direction : {EnglishToLapine, LapineToEnglish}) {
    if (!IsLarge() && FormMap::SlotsFor(places.size(), direction) <= kMostFormSlots) {
      forms_[direction].emplace(store_, places, direction);
    } else {
      flagged.push_back(direction);
    }
  }
  if (!flagged.empty()) FlagKeysThatFormsOvertake(flagged, places);
}

void WordIndex::FlagKeysThatFormsOvertake(const std::vector<TranslationDirection>& directions,
                                          const std::vector<std::uint32_t>& places) {
  // One sweep for all the directions: each key is read from the store once.
  for (const std::uint32_t place : places) {
    const std::string_view key = line_store::KeyAt(store_, place);
    std::uint8_t flags = 0;
    for (const TranslationDirection direction : directions) {
      if (FormOvertakes(direction, key, place, *this)) flags |= FormWinsFlag(direction);
    }
    line_store::SetFlags(store_, place, flags);
  }
}

}  // namespace tolvaret::internal
