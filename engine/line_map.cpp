#include "engine/line_map.h"

namespace tolvaret {
namespace {

// Slots per key at most: below this load, linear probing stays short.
constexpr std::size_t kMaxLoadNumerator = 3;
constexpr std::size_t kMaxLoadDenominator = 4;

std::size_t CapacityFor(std::size_t keys) {
  std::size_t capacity = 16;
  while (capacity * kMaxLoadNumerator < keys * kMaxLoadDenominator) capacity *= 2;
  return capacity;
}

}  // namespace

LineMap::LineMap(std::size_t keys) : slots_(CapacityFor(keys)), mask_(slots_.size() - 1) {}

void LineMap::Assign(std::string_view key, std::uint32_t line) {
  if ((size_ + 1) * kMaxLoadDenominator > slots_.size() * kMaxLoadNumerator) Grow();
  const std::uint64_t hash = Hash(key);
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.length == kEmpty) {
      slot = {tag, line, static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint16_t>(key.size())};
      keys_.append(key);
      ++size_;
      return;
    }
    if (slot.tag == tag && KeyAt(slot) == key) {
      slot.line = line;
      return;
    }
  }
}

void LineMap::Grow() {
  std::vector<Slot> old(CapacityFor(size_ * 2 + 1));
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.length == kEmpty) continue;
    std::size_t i = Hash(KeyAt(slot)) & mask_;
    while (slots_[i].length != kEmpty) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
}

}  // namespace tolvaret
