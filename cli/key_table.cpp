#include "cli/key_table.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tolvaret::cli {

KeyTable::Lines KeyTable::Add(std::string_view key, std::size_t line, bool checked) {
  if (line > kMostLines) throw std::length_error("too many lines to check");
  if (key.size() > kLongestKey || block_.size() + key.size() > UINT32_MAX) {
    throw std::length_error("keys too long to check");
  }
  if ((used_ + 2) * 10 > slots_.size() * 7) Grow();
  const auto number = static_cast<std::uint32_t>(line);
  Slot& slot = Insert(key, static_cast<std::uint32_t>(block_.size()));
  if (slot.offset == block_.size()) block_.append(key);
  const Lines before = slot.GetLines();
  slot.asKey = number;
  slot.checked = checked;
  // The key less its last character is the front of the key's own bytes.
  if (!key.empty()) Insert(key.substr(0, key.size() - 1), slot.offset).asKeyLessLast = number;
  return before;
}

KeyTable::Lines KeyTable::Find(std::string_view text) const {
  if (slots_.empty()) return {};
  const Slot& slot = slots_[SlotOf(text)];
  return slot.tag != 0 ? slot.GetLines() : Lines{};
}

namespace {

// The slot tag of a hash: its top bits, never 0. A tag that differs spares
// reading the text.
std::uint8_t TagOf(std::size_t hash) { return static_cast<std::uint8_t>((hash >> 56) | 1); }

}  // namespace

// The slot that holds `text`, or the free slot where it would go.
std::size_t KeyTable::SlotOf(std::string_view text, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint8_t tag = TagOf(hash);
  std::size_t index = hash & mask;
  while (slots_[index].tag != 0 && (slots_[index].tag != tag || TextOf(slots_[index]) != text)) {
    index = (index + 1) & mask;
  }
  return index;
}

std::size_t KeyTable::SlotOf(std::string_view text) const {
  return SlotOf(text, std::hash<std::string_view>{}(text));
}

// The slot of `text`, made with its bytes at `offset` when it is new.
KeyTable::Slot& KeyTable::Insert(std::string_view text, std::uint32_t offset) {
  const std::size_t hash = std::hash<std::string_view>{}(text);
  Slot& slot = slots_[SlotOf(text, hash)];
  if (slot.tag == 0) {
    slot = {offset, 0, 0, static_cast<std::uint8_t>(text.size()), TagOf(hash), false};
    ++used_;
  }
  return slot;
}

void KeyTable::Grow() {
  std::vector<Slot> old(std::max<std::size_t>(slots_.size() * 2, 1024));
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.tag != 0) slots_[SlotOf(TextOf(slot))] = slot;
  }
}

}  // namespace tolvaret::cli
