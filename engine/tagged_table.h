// An open-addressing hash table with linear probing, for the engine's maps from a
// short text to the lines that hold it. Every slot carries a one-byte tag from the
// top of its text's hash, 0 for a free slot: a probe compares tags and reads a
// slot's text only where they agree.
#ifndef TOLVARET_ENGINE_TAGGED_TABLE_H_
#define TOLVARET_ENGINE_TAGGED_TABLE_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvaret::internal {

// The tag of a free slot.
inline constexpr std::uint8_t kFreeTag = 0;

// The tag of a text whose hash is `hash`: never kFreeTag.
constexpr std::uint8_t TagOf(std::uint64_t hash) {
  const auto tag = static_cast<std::uint8_t>(hash >> 56);
  return tag == kFreeTag ? 1 : tag;
}

// The slots that hold `entries` entries with linear probing kept short: a power of
// two, at most three quarters used.
constexpr std::size_t SlotsFor(std::size_t entries) {
  std::size_t slots = 16;
  while (slots * 3 < entries * 4) slots *= 2;
  return slots;
}

// Calls `use(item)` with the items `make(element)` of the elements of `elements`
// in turn, each made `kAhead` items before its use, when `prefetch(item)` asks
// for the memory it will touch: a table far out of cache is filled with its
// loads overlapping instead of waiting one after the other.
template <std::size_t kAhead, typename Range, typename Make, typename Prefetch, typename Use>
void FillLoadingAhead(const Range& elements, Make make, Prefetch prefetch, Use use) {
  using Item = decltype(make(*elements.begin()));
  std::array<Item, kAhead> ring{};
  auto next = elements.begin();
  std::size_t ready = 0;
  for (; ready < kAhead && next != elements.end(); ++ready, ++next) {
    ring[ready] = make(*next);
    prefetch(ring[ready]);
  }
  for (std::size_t at = 0; ready > 0; at = (at + 1) % kAhead) {
    const Item item = ring[at];
    if (next != elements.end()) {
      ring[at] = make(*next);
      prefetch(ring[at]);
      ++next;
    } else {
      --ready;
    }
    use(item);
  }
}

// The table. `Slot` is the user's record, with a `std::uint8_t tag` member that
// a value-initialised Slot has as kFreeTag; which slot holds which text is
// settled by the `holds` test the user gives with each probe (on the look-up's
// path, a lambda marked always_inline, which GCC would otherwise call).
template <typename Slot>
class TaggedTable {
 public:
  // A table without slots: every search finds nothing.
  TaggedTable() = default;

  // A table with room for `entries` entries, all slots free.
  explicit TaggedTable(std::size_t entries) : slots_(SlotsFor(entries)), mask_(slots_.size() - 1) {}

  std::size_t Slots() const { return slots_.size(); }

  // The slot tagged as `hash` for which `holds(slot)` is true, or null.
  template <typename Holds>
  [[gnu::always_inline]] const Slot* Find(std::uint64_t hash, Holds holds) const {
    if (slots_.empty()) return nullptr;
    const std::uint8_t tag = TagOf(hash);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.tag == kFreeTag) return nullptr;
      if (slot.tag == tag && holds(slot)) return &slot;
    }
  }

  // The slot that Find would give, or else the free slot where such an entry
  // goes, given its tag; `added` says which. The table must have a free slot.
  template <typename Holds>
  Slot& Place(std::uint64_t hash, Holds holds, bool& added) {
    const std::uint8_t tag = TagOf(hash);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      added = slot.tag == kFreeTag;
      if (added) slot.tag = tag;
      if (added || (slot.tag == tag && holds(slot))) return slot;
    }
  }

  // The slot where a search for `hash` begins: what to load ahead of it.
  [[gnu::always_inline]] const Slot& FirstProbed(std::uint64_t hash) const { return slots_[hash & mask_]; }

  // Starts loading that slot.
  [[gnu::always_inline]] void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&FirstProbed(hash)); }

  // Calls `visit` with every slot in use.
  template <typename Visit>
  void ForEachUsed(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (slot.tag != kFreeTag) visit(slot);
    }
  }

  // Makes room for `entries` entries, placing every slot in use again by the
  // hash `hashOf(slot)` of its text.
  template <typename HashOf>
  void Reserve(std::size_t entries, HashOf hashOf) {
    if (SlotsFor(entries) <= slots_.size()) return;
    std::vector<Slot> old(SlotsFor(entries));
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.tag == kFreeTag) continue;
      for (std::size_t i = hashOf(slot) & mask_;; i = (i + 1) & mask_) {
        if (slots_[i].tag != kFreeTag) continue;
        slots_[i] = slot;
        break;
      }
    }
  }

 private:
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_TAGGED_TABLE_H_
