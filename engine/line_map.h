// An open-addressing hash map from a short text (a word list key, at most 20
// characters) to the last line that holds it. Built once per word list, then only read.
#ifndef TOLVARET_ENGINE_LINE_MAP_H_
#define TOLVARET_ENGINE_LINE_MAP_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaret {

class LineMap {
 public:
  // The longest text the map holds; longer texts are never found.
  static constexpr std::size_t kMaxKeyLength = 255;

  // Room for `keys` different texts without growing.
  explicit LineMap(std::size_t keys = 0);

  // Maps `key` (at most kMaxKeyLength characters) to `line`, replacing an earlier line.
  void Assign(std::string_view key, std::uint32_t line);

  // The line last assigned to `key`, if any.
  std::optional<std::uint32_t> Find(std::string_view key) const {
    if (key.size() > kMaxKeyLength || slots_.empty()) return std::nullopt;
    const std::uint64_t hash = Hash(key);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.length == kEmpty) return std::nullopt;
      if (slot.tag == tag && KeyAt(slot) == key) return slot.line;
    }
  }

  // The number of different texts held.
  std::size_t Size() const { return size_; }

 private:
  // A slot holds the hash's upper half as a tag, so that most probes of a full slot
  // are settled without touching the key bytes.
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t line = 0;
    std::uint32_t offset = 0;  // of the key in keys_
    std::uint16_t length = kEmpty;
  };
  static constexpr std::uint16_t kEmpty = 0xFFFF;

  // A short-string hash after wyhash's way of folding a 128-bit product.
  static std::uint64_t Hash(std::string_view key) {
    const auto* p = reinterpret_cast<const unsigned char*>(key.data());
    std::size_t n = key.size();
    std::uint64_t seed = 0x2d358dccaa6c78a5ull ^ n;
    for (; n > 16; n -= 16, p += 16) seed = Fold(Read8(p) ^ 0x8bb84b93962eacc9ull, Read8(p + 8) ^ seed);
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (n >= 8) {
      a = Read8(p);
      b = Read8(p + n - 8);
    } else if (n >= 4) {
      a = Read4(p);
      b = Read4(p + n - 4);
    } else if (n > 0) {
      a = (std::uint64_t{p[0]} << 16) | (std::uint64_t{p[n >> 1]} << 8) | p[n - 1];
    }
    return Fold(a ^ 0x8bb84b93962eacc9ull, b ^ seed ^ n);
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
  static std::uint64_t Read4(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  std::string_view KeyAt(const Slot& slot) const { return {keys_.data() + slot.offset, slot.length}; }
  void Grow();

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
  std::string keys_;  // the bytes of every key, one after the other
};

}  // namespace tolvaret

#endif  // TOLVARET_ENGINE_LINE_MAP_H_
