#include "engine/line_map.h"

#include "tolvaret/text.h"

namespace tolvaret {
namespace {

// The most a map fills its slots: below this, linear probing stays short.
constexpr std::size_t kMaxLoadNumerator = 3;
constexpr std::size_t kMaxLoadDenominator = 4;

}  // namespace

std::size_t SlotsFor(std::size_t texts) {
  std::size_t capacity = 16;
  while (capacity * kMaxLoadNumerator < texts * kMaxLoadDenominator) capacity *= 2;
  return capacity;
}

void line_store::Append(std::string& store, std::string_view key, std::string_view value) {
  store += static_cast<char>(key.size());
  store += static_cast<char>(value.size());
  store += '\0';
  store.append(key).append(value);
  const std::size_t upper = store.size();
  store.append(value);
  for (std::size_t i = upper; i < store.size(); ++i) {
    store[i] = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(store[i])]);
  }
}

LineMap::LineMap(std::size_t dropped, std::string_view store, const std::vector<std::uint32_t>& places)
    : dropped_(dropped),
      tags_(SlotsFor(places.size()), kEmpty),
      places_(tags_.size()),
      mask_(tags_.size() - 1) {
  // A large map lives far out of cache: each slot is asked for some entries ahead
  // of its use, so that the loads overlap.
  constexpr std::size_t kAhead = 16;
  std::vector<std::uint64_t> hashes(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) hashes[i] = Hash(TextAt(store, places[i]));
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i + kAhead < places.size()) Prefetch(hashes[i + kAhead]);
    Assign(store, places[i], hashes[i]);
  }
}

void LineMap::Assign(std::string_view store, std::uint32_t place, std::uint64_t hash) {
  const std::string_view text = TextAt(store, place);
  const std::uint8_t tag = TagOf(hash);
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    if (tags_[i] == kEmpty) {
      tags_[i] = tag;
      places_[i] = place;
      return;
    }
    if (tags_[i] == tag && SameRoomyText(TextAt(store, places_[i]), text)) {
      places_[i] = place;
      return;
    }
  }
}

}  // namespace tolvaret
