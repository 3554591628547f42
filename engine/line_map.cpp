/*
 * Fills the table at construction: each entry's text is hashed, its slot starts loading, and its
 * place is assigned after that.
 */
#include "engine/line_map.h"

namespace tolvaret::internal {

LineMap::LineMap(std::size_t dropped, std::string_view store, const line_store::EntryPlaces& places,
                 std::size_t most)
    : dropped_(dropped), slots_(most) {
  struct Entry {
    std::uint32_t place;
    std::uint64_t hash;
  };
  FillLoadingAhead<16>(
      places, [&](std::uint32_t place) { return Entry{place, Hash(TextAt(store, place))}; },
      [&](const Entry& entry) { Prefetch(entry.hash); },
      [&](const Entry& entry) { Assign(store, entry.place, entry.hash); });
}

void LineMap::Assign(std::string_view store, std::uint32_t place, std::uint64_t hash) {
  const std::string_view text = TextAt(store, place);
  bool added = false;
  Slot& slot = slots_.Place(
      hash, [&](const Slot& s) { return s.length == text.size() && SameRoomyText(TextAt(store, s.place), text); },
      added);
  // Overwritten for a repeated text too, so the last assignment wins: with one character dropped,
  // "cats" then "catn" share the slot of "cat", which keeps the place of "catn".
  slot.place = place;
  // The cast loses nothing, as the store holds a key's length in one byte.
  slot.length = static_cast<std::uint8_t>(text.size());
}

}  // namespace tolvaret::internal
