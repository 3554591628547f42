#include "engine/line_map.h"

namespace tolvaret {
namespace {

// The most a map fills its slots before it grows: below this, linear probing
// stays short.
constexpr std::size_t kMaxLoadNumerator = 3;
constexpr std::size_t kMaxLoadDenominator = 4;

std::size_t CapacityFor(std::size_t texts) {
  std::size_t capacity = 16;
  while (capacity * kMaxLoadNumerator < texts * kMaxLoadDenominator) capacity *= 2;
  return capacity;
}

}  // namespace

void line_store::Append(std::string& store, std::string_view key, std::string_view value) {
  store += static_cast<char>(key.size());
  store += static_cast<char>(value.size());
  store.append(key).append(value);
}

LineMap::LineMap(std::size_t dropped, std::size_t texts)
    : dropped_(dropped), slots_(CapacityFor(texts)), mask_(slots_.size() - 1) {}

void LineMap::Assign(std::string_view store, std::uint32_t place) {
  if ((size_ + 1) * kMaxLoadDenominator > slots_.size() * kMaxLoadNumerator) Grow(store);
  const std::string_view text = TextAt(store, place);
  const std::uint64_t hash = Hash(text);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.place == kNoPlace) {
      slot = {tag, place};
      ++size_;
      return;
    }
    if (slot.tag == tag && TextAt(store, slot.place) == text) {
      slot.place = place;
      return;
    }
  }
}

void LineMap::Grow(std::string_view store) {
  std::vector<Slot> old(CapacityFor(size_ * 2 + 1));
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.place == kNoPlace) continue;
    std::size_t i = Hash(TextAt(store, slot.place)) & mask_;
    while (slots_[i].place != kNoPlace) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
}

}  // namespace tolvaret
