// Every word that some word list line matches in one direction, exactly or by an
// affix rule, with the last line that matches it: the look-up of a word is then
// one probe. Built once from the lines in load order, then only read.
#ifndef TOLVARET_ENGINE_FORM_MAP_H_
#define TOLVARET_ENGINE_FORM_MAP_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/affix_rules.h"
#include "engine/line_map.h"
#include "engine/small_letters.h"
#include "engine/tagged_table.h"
#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

// Room for the longest word any rule makes of a key, and a block after it.
inline constexpr std::size_t kFormRoom = 64;
static_assert(kFormRoom <= 255, "a word's length is kept in a byte");

class FormMap {
 public:
  // A slot: what a word's last matching line gives it, the line's place in the
  // store, the form (0 for the exact match, else the rule's place in the table
  // plus one) and how much of the line's value the rendering holds;
  // its tag in the table; and the word's length. One slot is one read: a probe seldom needs a second cache line.
  struct Match {
    std::uint32_t place = 0;
    std::uint8_t form = 0;
    std::uint8_t valueLength = 0;
    std::uint8_t tag = kFreeTag;
    std::uint8_t length = 0;
  };

  // The room for what a rule writes before and after the value.
  static constexpr std::size_t kAddedSize = kAdditionRoom;
  static_assert(kAddedSize == sizeof(std::uint64_t), "an ending is compared as one word");

  // The most bytes WriteRendering writes past `out`: what comes before the value,
  // then the value upper-cased in blocks.
  static constexpr std::size_t kMaxWrite = kAddedSize + line_store::kValueReadSize;

  // The map of the entries at `places` in `store` (see line_store), in load order,
  // `lines` of them, for the rules of `direction`. The store must have
  // kValueReadSize bytes of room after its last entry.
  FormMap(std::string_view store, const line_store::EntryPlaces& places, std::size_t lines,
          TranslationDirection direction);

  // What decides `word` (whose hash is LineMap::Hash(word)); null when no line
  // matches it. `word` must have the room of a block after it.
  const Match* Find(std::string_view store, std::string_view word, std::uint64_t hash) const {
    return slots_.Find(hash, [&](const Match& slot) __attribute__((always_inline)) {
      return Holds(store, slot, word);
    });
  }

  // The number of words in the map.
  std::size_t Words() const { return words_; }

  // Calls `visit(match)` with what decides each word in the map.
  template <typename Visit>
  void ForEachMatch(Visit visit) const {
    slots_.ForEachUsed(visit);
  }

  // Writes the word that `match` decides at `out` (room for kFormRoom bytes)
  // and returns its length; the bytes after it are undefined. The word is made
  // again from its line's key in moves of fixed size: the map holds only words
  // that their forms take, so no rule's conditions need asking again.
  std::size_t WordOf(std::string_view store, const Match& match, char* out) const {
    const std::string_view key = line_store::KeyAt(store, match.place);
    const Recipe& recipe = recipes_[match.form];
    // A key and what follows it in the store, which keeps a value's read after
    // its last entry; then the ending's room after the stem.
    static_assert(line_store::kValueReadSize <= kFormRoom && kKeyColumnWidth + 1 + kAddedSize <= kFormRoom,
                  "a word's moves fit its room");
    std::memcpy(out, key.data(), line_store::kValueReadSize);
    std::size_t stem = key.size();
    // An empty key doubles to itself and keeps its last character.
    if (!key.empty() && recipe.stem == StemForm::kKeyDoubled) out[stem++] = key.back();
    if (!key.empty() && recipe.stem == StemForm::kKeyLessLast) --stem;
    std::memcpy(out + stem, &recipe.endingBytes, kAddedSize);
    return match.length;
  }

  // The most words that the lines of `lines` lines make in `direction`.
  static std::size_t MostFormsOf(std::size_t lines, TranslationDirection direction) {
    return lines * (AffixRulesOf(direction).size() + 1);
  }

  // The rule of `match`; null for the exact match.
  const AffixRule* RuleOf(const Match& match) const {
    return match.form == 0 ? nullptr : &rules_[match.form - 1];
  }

  // Writes the upper-cased rendering of `match`, a slot that Find gave, at `out`
  // (kMaxWrite bytes of room), in moves of fixed size; returns the end of the
  // rendering.
  char* WriteRendering(std::string_view store, const Match& match, char* out) const {
    const Recipe& recipe = recipes_[match.form];
    std::memcpy(out, recipe.before.bytes.data(), kAddedSize);
    out = WriteUpperCased({line_store::ValueAt(store, match.place).data(), match.valueLength},
                          out + recipe.before.length);
    std::memcpy(out, recipe.after.bytes.data(), kAddedSize);
    return out + recipe.after.length;
  }

 private:
  // How a form makes its word of a key, and what it adds around the value,
  // upper-cased; each text in a room of fixed size.
  struct Recipe {
    StemForm stem = StemForm::kKey;
    std::uint64_t endingBytes = 0;  // as read from memory, the bytes past the ending zero
    std::uint64_t endingMask = 0;   // ones over the ending's bytes
    std::uint8_t endingLength = 0;
    TextInRoom before;
    TextInRoom after;
  };

  // True when `form` makes `word` of `key`, a key in the store (which can be read
  // as far as a value from its start), given that `word` is as long as the
  // form's word: the word is the key, its last character doubled or dropped as
  // the form says, then the form's ending. Compared in place: a word put
  // together on the stack and read back at once waits on the processor's store
  // forwarding. Whether the form takes that key at all is FormOf's.
  [[gnu::always_inline]] bool Makes(std::uint8_t form, std::string_view key, std::string_view word) const {
    const Recipe& recipe = recipes_[form];
    // An empty key doubles to itself and keeps its last character.
    std::size_t fromKey = key.size();
    std::size_t stem = key.size();
    if (!key.empty() && recipe.stem == StemForm::kKeyDoubled) ++stem;
    if (!key.empty() && recipe.stem == StemForm::kKeyLessLast) fromKey = --stem;
    if (stem > fromKey && word[fromKey] != key.back()) return false;
    std::uint64_t ending;
    std::memcpy(&ending, word.data() + stem, sizeof ending);
    return (ending & recipe.endingMask) == recipe.endingBytes &&
           SameRoomyText({key.data(), fromKey}, {word.data(), fromKey});
  }

  // Writes the word that `form` makes of `key` at `out` (room for kFormRoom
  // bytes, zeros past the word) and its length in `length`; false when its rule
  // takes no word of that key (too short a key, an exempt plural). For the map's
  // building: Makes must agree on the words. (A length returned in an optional
  // was stored and read back whole, waiting on the store's forwarding.)
  bool FormOf(std::uint8_t form, std::string_view key, char* out, std::size_t& length) const;

  // True when the line of `slot` makes `word` by the slot's form. The word is
  // checked against the line's key, the same steps for every form, the exact
  // match too: which form a word comes by is no branch that the processor can
  // foresee.
  [[gnu::always_inline]] bool Holds(std::string_view store, const Match& slot, std::string_view word) const {
    return slot.length == word.size() && Makes(slot.form, line_store::KeyAt(store, slot.place), word);
  }

  // Starts loading the slot where a search for `hash` begins: in a large map
  // each is a wait on memory.
  void Prefetch(std::uint64_t hash) const { slots_.Prefetch(hash); }

  // A word that a form makes of a line's key, with its hash, on its way into the map.
  struct Word {
    std::array<char, kFormRoom> text{};
    std::size_t length = 0;
    std::uint64_t hash = 0;
    std::uint8_t form = 0;
  };

  // Adds to `words` each word that a form makes of the key at `place`, and starts
  // loading its slot.
  void MakeWords(std::string_view store, std::uint32_t place, std::vector<Word>& words) const;

  // Records that the entry at `place` makes the word `form` (hash `hash`) by `match`:
  // a later line replaces an earlier one, and a line keeps its first form.
  void Insert(std::string_view store, std::string_view form, std::uint64_t hash, Match match);

  // The Match of the line at `place` for `form`, with its rendering's value length.
  Match MatchOf(std::string_view store, std::uint32_t place, std::uint8_t form) const;

  std::span<const AffixRule> rules_;
  std::vector<Recipe> recipes_;  // by form
  TaggedTable<Match> slots_;
  std::size_t words_ = 0;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_FORM_MAP_H_
