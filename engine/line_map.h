// An open-addressing hash map from a short text (a word list key, or a key less its
// last character) to the last line that holds it. The lines' keys and values lie in
// a store that the owner keeps, one entry a line in load order; the map gives the
// entry's place, so a later line has a larger place. Built once per word list, then
// only read.
#ifndef TOLVARET_ENGINE_LINE_MAP_H_
#define TOLVARET_ENGINE_LINE_MAP_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tagged_table.h"

namespace tolvaret::internal {

// The store: for each line its key length, its value length (one byte each), a
// byte of flags for its key in each of the two directions, its key and its
// value. Every entry takes at least four bytes, so places grow with lines.
namespace line_store {

// Bytes before an entry's key.
inline constexpr std::size_t kHeader = 4;

// Every value can be read this far from its start: the store keeps this much
// room after its last entry.
inline constexpr std::size_t kValueReadSize = 32;

// The bytes of the entry of a line with `key` and `value`.
constexpr std::size_t EntrySize(std::string_view key, std::string_view value) {
  return kHeader + key.size() + value.size();
}

// Writes at `out` the entry of a line with `key` and `value` (each at most 255
// characters), its flags clear; returns its end.
inline char* WriteEntry(char* out, std::string_view key, std::string_view value) {
  out[0] = static_cast<char>(key.size());
  out[1] = static_cast<char>(value.size());
  out[2] = 0;  // the flags
  out[3] = 0;
  // Copied as ranges: an empty key or value may have no data at all, which
  // memcpy must never be given.
  std::copy_n(key.data(), key.size(), out + kHeader);
  std::copy_n(value.data(), value.size(), out + kHeader + key.size());
  return out + EntrySize(key, value);
}

// The entry accessors take `place` from the store's own index, always an entry's
// start, so they make their views without substr's bounds checks, which cost the
// pass dearly. An entry may start just below 4 GiB and end beyond: offsets are
// counted in the store's own width, never in the place's.

// The key of the entry at `place`.
inline std::string_view KeyAt(std::string_view store, std::uint32_t place) {
  const char* entry = store.data() + place;
  return {entry + kHeader, static_cast<unsigned char>(entry[0])};
}

// The value of the entry at `place`.
inline std::string_view ValueAt(std::string_view store, std::uint32_t place) {
  const char* entry = store.data() + place;
  const auto keyLength = static_cast<unsigned char>(entry[0]);
  return {entry + kHeader + keyLength, static_cast<unsigned char>(entry[1])};
}

// The flags of the entry at `place` in the direction numbered `direction` (0 or
// 1): a byte each, so that setting one direction's never touches the other's.
inline std::uint8_t FlagsAt(std::string_view store, std::uint32_t place, int direction) {
  return static_cast<std::uint8_t>(store[std::size_t{place} + 2 + static_cast<std::size_t>(direction)]);
}

// Sets the flags of the entry at `place` of the store at `store` in the direction
// numbered `direction`.
inline void SetFlags(char* store, std::uint32_t place, int direction, std::uint8_t flags) {
  store[std::size_t{place} + 2 + static_cast<std::size_t>(direction)] = static_cast<char>(flags);
}

// The places of the entries of a store, in load order, whose keys have at least
// a given length: found by walking the store, which lays its entries one after
// another, so that no list of them is kept beside it.
class EntryPlaces {
 public:
  // The entries that fill the first `size` bytes of `store`, with keys of at
  // least `shortestKey` characters.
  EntryPlaces(std::string_view store, std::size_t size, std::size_t shortestKey = 0)
      : store_(store), size_(size), shortestKey_(shortestKey) {}

  class Iterator {
   public:
    Iterator(const EntryPlaces& places, std::size_t place) : places_(&places), place_(place) { SkipShort(); }
    std::uint32_t operator*() const { return static_cast<std::uint32_t>(place_); }
    Iterator& operator++() {
      Step();
      SkipShort();
      return *this;
    }
    bool operator==(const Iterator& other) const { return place_ == other.place_; }

   private:
    void Step() {
      const char* entry = places_->store_.data() + place_;
      place_ += kHeader + static_cast<unsigned char>(entry[0]) + static_cast<unsigned char>(entry[1]);
    }
    void SkipShort() {
      while (place_ < places_->size_ && KeyAt(places_->store_, **this).size() < places_->shortestKey_) Step();
    }

    const EntryPlaces* places_;
    std::size_t place_;
  };

  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size_}; }

 private:
  std::string_view store_;
  std::size_t size_;
  std::size_t shortestKey_;
};

}  // namespace line_store

// Equality of two short texts, a word at a time. The library's comparison calls
// memcmp, which costs more than the few bytes of a key.
inline bool SameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  // Compares one word of the type of `sample` at `x` and `y`.
  const auto same = []<typename Word>(const char* x, const char* y, Word sample) {
    Word u = sample;
    Word v = sample;
    std::memcpy(&u, x, sizeof u);
    std::memcpy(&v, y, sizeof v);
    return u == v;
  };
  constexpr std::uint64_t k8 = 0;
  constexpr std::uint32_t k4 = 0;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (!same(p + i, q + i, k8)) return false;
    }
    return same(p + n - 8, q + n - 8, k8);
  }
  if (n >= 4) return same(p, q, k4) && same(p + n - 4, q + n - 4, k4);
  return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

// A text of at most kBlockText characters is hashed and compared as one block of
// 16 bytes with the bytes past its end masked off, so that neither branches on its
// length. Such a text must have 16 readable bytes from its start: the store, and
// the words the pass looks up, keep that much room after every text.
inline constexpr std::size_t kBlockText = 16;

struct TextBlock {
  std::uint64_t low;
  std::uint64_t high;
  bool operator==(const TextBlock&) const = default;
};

// Sixteen bytes of ones, then sixteen of zeros: from kBlockText - n on, the mask
// of a block's first n bytes.
inline constexpr std::array<unsigned char, 2 * kBlockText> kBlockMasks = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The block of the `n` (at most kBlockText) characters at `p`.
[[gnu::always_inline]] inline TextBlock ReadBlock(const char* p, std::size_t n) {
  TextBlock block;
  TextBlock mask;
  std::memcpy(&block.low, p, 8);
  std::memcpy(&block.high, p + 8, 8);
  std::memcpy(&mask.low, kBlockMasks.data() + kBlockText - n, 8);
  std::memcpy(&mask.high, kBlockMasks.data() + kBlockText + 8 - n, 8);
  return {block.low & mask.low, block.high & mask.high};
}

// Equality of two texts that both have the room of a block after them.
[[gnu::always_inline]] inline bool SameRoomyText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > kBlockText) return SameText(a, b);
  return ReadBlock(a.data(), a.size()) == ReadBlock(b.data(), b.size());
}

class LineMap {
 public:
  // An empty map.
  LineMap() = default;

  // A map by the whole key (`dropped` 0), or by the key less its last `dropped`
  // characters, of the entries at `places` in `store`, given in load order (a
  // later entry replaces an earlier one with the same text), which are at most
  // `most`. Each entry's key must be longer than the dropped characters.
  LineMap(std::size_t dropped, std::string_view store, const line_store::EntryPlaces& places, std::size_t most);

  // The hash by which a text is stored; the text must have the room of a block
  // after it.
  static std::uint64_t Hash(std::string_view text) {
    const std::size_t n = text.size();
    if (n <= kBlockText) return HashOfBlock(ReadBlock(text.data(), n), n);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::uint64_t seed = 0x2d358dccaa6c78a5ull ^ n;
    std::size_t left = n;
    for (; left > 16; left -= 16, p += 16) seed = Fold(Read8(p) ^ 0x8bb84b93962eacc9ull, Read8(p + 8) ^ seed);
    return Fold(Read8(p + left - 16) ^ 0x8bb84b93962eacc9ull, Read8(p + left - 8) ^ seed ^ n);
  }

  // Hash of a text of `n` characters (at most kBlockText) whose block is `block`.
  [[gnu::always_inline]] static std::uint64_t HashOfBlock(TextBlock block, std::size_t n) {
    return Fold(block.low ^ 0x8bb84b93962eacc9ull, block.high ^ 0x2d358dccaa6c78a5ull ^ n);
  }

  // Starts loading the slot where a search for `hash` begins.
  [[gnu::always_inline]] void Prefetch(std::uint64_t hash) const { slots_.Prefetch(hash); }

  // Starts loading the entry of that slot, when its tag is the text's: best
  // called a while after Prefetch, when the slot has come in.
  [[gnu::always_inline]] void PrefetchEntry(std::string_view store, std::uint64_t hash) const {
    const Slot& slot = slots_.FirstProbed(hash);
    if (slot.tag == TagOf(hash)) __builtin_prefetch(store.data() + slot.place);
  }

  // The number of slots: a map of many does not stay in the processor's caches.
  std::size_t Slots() const { return slots_.Slots(); }

  // The place of the last entry whose text is `text` (whose hash is `hash`).
  [[gnu::always_inline]] std::optional<std::uint32_t> Find(std::string_view store, std::string_view text,
                                                         std::uint64_t hash) const {
    const Slot* slot = slots_.Find(hash, [&](const Slot& s) __attribute__((always_inline)) {
      return s.length == text.size() && SameRoomyText(TextAt(store, s.place), text);
    });
    if (slot == nullptr) return std::nullopt;
    return slot->place;
  }

 private:
  // A slot: the entry's place, and its text's length, which most texts that
  // share a tag differ in, so that the store is read only for a likely match.
  struct Slot {
    std::uint32_t place = 0;
    std::uint8_t tag = kFreeTag;
    std::uint8_t length = 0;
  };

  // The text of the entry at `place`: its key less the dropped characters, which
  // every key in the map has (no bounds check: the look-ups ask it per probe).
  std::string_view TextAt(std::string_view store, std::uint32_t place) const {
    const std::string_view key = line_store::KeyAt(store, place);
    return {key.data(), key.size() - dropped_};
  }
  static std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
  }
  static std::uint64_t Read8(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  }
  void Assign(std::string_view store, std::uint32_t place, std::uint64_t hash);

  std::size_t dropped_ = 0;
  TaggedTable<Slot> slots_;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_LINE_MAP_H_
