// The keys of a word list as the checker keeps them: each text once, in one block,
// with the last line that holds it as its key and the last line whose key less its
// last character it is. Some 30 bytes a key, for lists of many millions of lines.
#ifndef TOLVARET_CLI_KEY_TABLE_H_
#define TOLVARET_CLI_KEY_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaret::cli {

class KeyTable {
 public:
  // The lines recorded for a text; 0 for none.
  struct Lines {
    std::uint32_t asKey = 0;
    std::uint32_t asKeyLessLast = 0;
    bool checked = false;  // the line that holds it as its key may be reported
  };

  // The longest key and the most lines it takes.
  static constexpr std::size_t kLongestKey = 255;
  static constexpr std::size_t kMostLines = UINT32_MAX;

  // Records `line` as the last line of `key` (at most kLongestKey bytes) and of the
  // text that is `key` less its last character; returns what `key` had before.
  // Throws std::length_error past kMostLines lines or 4 GiB of keys.
  Lines Add(std::string_view key, std::size_t line, bool checked);

  // What `text` has; all 0 when nothing.
  Lines Find(std::string_view text) const;

  // Calls `visit(key, lines)` for every text that some line holds as its key.
  template <typename Visit>
  void ForEachKey(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (slot.tag != 0 && slot.asKey != 0) visit(TextOf(slot), slot.GetLines());
    }
  }

 private:
  // 16 bytes a slot.
  struct Slot {
    std::uint32_t offset = 0;  // into block_
    std::uint32_t asKey = 0;
    std::uint32_t asKeyLessLast = 0;
    std::uint8_t length = 0;
    std::uint8_t tag = 0;  // 0 for a free slot, else bits of the text's hash
    bool checked = false;

    Lines GetLines() const { return {asKey, asKeyLessLast, checked}; }
  };

  std::string_view TextOf(const Slot& slot) const { return std::string_view(block_).substr(slot.offset, slot.length); }
  std::size_t SlotOf(std::string_view text, std::size_t hash) const;
  std::size_t SlotOf(std::string_view text) const;
  Slot& Insert(std::string_view text, std::uint32_t offset);
  void Grow();

  std::string block_;         // the keys' bytes, one after the other
  std::vector<Slot> slots_;   // open addressing, a power of two of them
  std::size_t used_ = 0;
};

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_KEY_TABLE_H_
