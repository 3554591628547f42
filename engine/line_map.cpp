#include "engine/line_map.h"

#include <algorithm>
#include <array>


namespace tolvaret::internal {

LineMap::LineMap(std::size_t dropped, std::string_view store, const std::vector<std::uint32_t>& places)
    : dropped_(dropped), slots_(places.size()) {
  // A large map lives far out of cache: each slot is asked for some entries ahead
  // of its use, so that the loads overlap. The hashes of the entries from i to
  // i + kAhead wait in a ring.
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
  bool added = false;
  Slot& slot = slots_.Place(
      hash, [&](const Slot& s) { return s.length == text.size() && SameRoomyText(TextAt(store, s.place), text); },
      added);
  slot.place = place;
  slot.length = static_cast<std::uint8_t>(text.size());
}

}  // namespace tolvaret::internal
