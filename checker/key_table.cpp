/*
 * Keeps key texts in one growing block and finds them through hashed slots that hold an offset and
 * a length instead of the text. Adding a key overwrites the line numbers stored for it, so lines
 * have to come in rising order for the last one to win. One slot serves a text both as a key and
 * as the front of a longer key.
 */
#include "checker/key_table.h"

#include <functional>
#include <stdexcept>

namespace tolvaret::checker {

KeyTable::Lines KeyTable::Add(std::string_view key, std::size_t line, bool checked) {
  if (line > kMostLines) throw std::length_error("too many lines to check");
  if (key.size() > kLongestKey || block_.size() + key.size() > UINT32_MAX) {
    throw std::length_error("keys too long to check");
  }
  // Room for the key and the key less its last character.
  slots_.Reserve(used_ + 2, [&](const Slot& slot) { return HashOf(TextOf(slot)); });
  const auto number = static_cast<std::uint32_t>(line);
  Slot& slot = Insert(key, static_cast<std::uint32_t>(block_.size()));
  // A new slot points just past the block until its bytes are appended here. A text already stored
  // adds none: after "hrair" at offset 0, "hrai" already has a slot at offset 0.
  if (slot.offset == block_.size()) block_.append(key);
  const Lines before = slot.GetLines();
  slot.asKey = number;
  slot.checked = checked;
  // The key less its last character is the front of the key's own bytes.
  if (!key.empty()) Insert(key.substr(0, key.size() - 1), slot.offset).asKeyLessLast = number;
  return before;
}

std::optional<std::uint32_t> KeyTable::Find(internal::KeyPart part, std::string_view text) const {
  const Slot* slot = SlotOf(text);
  if (slot == nullptr) return std::nullopt;
  const std::uint32_t line = part == internal::KeyPart::kWhole ? slot->asKey : slot->asKeyLessLast;
  // A text known only in the other role holds 0 here, which counts as not found.
  if (line == 0) return std::nullopt;
  return line;
}

std::uint64_t KeyTable::HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

const KeyTable::Slot* KeyTable::SlotOf(std::string_view text) const {
  return slots_.Find(HashOf(text), [&](const Slot& slot) { return TextOf(slot) == text; });
}

KeyTable::Slot& KeyTable::Insert(std::string_view text, std::uint32_t offset) {
  bool added = false;
  Slot& slot = slots_.Place(HashOf(text), [&](const Slot& s) { return TextOf(s) == text; }, added);
  if (added) {
    slot.offset = offset;
    slot.length = static_cast<std::uint8_t>(text.size());
    ++used_;
  }
  return slot;
}

}  // namespace tolvaret::checker
