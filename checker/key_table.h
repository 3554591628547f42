// The keys of a word list as the checker keeps them: each text once, in one block,
// with the last line that holds it as its key and the last line whose key less its
// last character it is. Some 30 bytes a key, for lists of many millions of lines.
#ifndef TOLVARET_CHECKER_KEY_TABLE_H_
#define TOLVARET_CHECKER_KEY_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/deciding_line.h"
#include "engine/tagged_table.h"

namespace tolvaret::checker {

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

  // The last line that holds `text` as that part of its key; nothing for none.
  // What the search for the line that decides a word asks.
  std::optional<std::uint32_t> Find(internal::KeyPart part, std::string_view text) const;

  // Calls `visit(key, lines)` for every text that some line holds as its key.
  template <typename Visit>
  void ForEachKey(Visit visit) const {
    slots_.ForEachUsed([&](const Slot& slot) {
      if (slot.asKey != 0) visit(TextOf(slot), slot.GetLines());
    });
  }

 private:
  // 16 bytes a slot.
  struct Slot {
    std::uint32_t offset = 0;  // into block_
    std::uint32_t asKey = 0;
    std::uint32_t asKeyLessLast = 0;
    std::uint8_t length = 0;
    std::uint8_t tag = internal::kFreeTag;
    bool checked = false;

    Lines GetLines() const { return {asKey, asKeyLessLast, checked}; }
  };

  static std::uint64_t HashOf(std::string_view text);
  std::string_view TextOf(const Slot& slot) const { return std::string_view(block_).substr(slot.offset, slot.length); }
  const Slot* SlotOf(std::string_view text) const;

  // The slot of `text`, made with its bytes at `offset` when it is new.
  Slot& Insert(std::string_view text, std::uint32_t offset);

  std::string block_;  // the keys' bytes, one after the other
  internal::TaggedTable<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace tolvaret::checker

#endif  // TOLVARET_CHECKER_KEY_TABLE_H_
