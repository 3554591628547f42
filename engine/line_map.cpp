#include "engine/line_map.h"

#include <algorithm>
#include <array>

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
  store.append(kHeader - 2, '\0');  // the flags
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
  // The hashes of the entries from i to i + kAhead wait in a ring.
  constexpr std::size_t kAhead = 16;
  std::array<std::uint64_t, kAhead> hashes{};
  const auto hashAt = [&](std::size_t i) { return Hash(TextAt(store, places[i])); };
  for (std::size_t i = 0; i < std::min(kAhead, places.size()); ++i) hashes[i] = hashAt(i);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::uint64_t hash = hashes[i % kAhead];
    if (i + kAhead < places.size()) {
      hashes[i % kAhead] = hashAt(i + kAhead);
      Prefetch(hashes[i % kAhead]);
    }
    Assign(store, places[i], hash);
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
