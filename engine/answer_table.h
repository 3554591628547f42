// The pass's answers in one direction, laid out for the cache: every word of 1 to
// 15 characters that the list's lines match, beside its upper-cased rendering as
// the translation writes it, in slots of 32 bytes, two to a cache line. A word is
// compared with a whole line at once, so that a look-up is mostly one line read
// and one copy. Made from the direction's form map, which decides every word and
// keeps what does not fit; then only read.
#ifndef TOLVARET_ENGINE_ANSWER_TABLE_H_
#define TOLVARET_ENGINE_ANSWER_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/form_map.h"
#include "engine/line_map.h"

namespace tolvaret::internal {

// One word and its answer.
struct AnswerSlot {
  // The longest word a slot holds, and the longest rendering.
  static constexpr std::size_t kLongestWord = 15;
  static constexpr std::size_t kLongestRendering = 16;
  // What `rendered` says of a rendering too long for the slot: the rendering
  // then holds where it lies among the table's long renderings (four bytes) and
  // its length (one).
  static constexpr std::uint8_t kLongRendering = 0xFF;

  std::array<char, kLongestWord> word{};  // zeros after it; all zeros in a free slot
  std::uint8_t rendered = 0;              // the rendering's length, or kLongRendering
  std::array<char, kLongestRendering> rendering{};  // zeros after it

  bool IsFree() const { return word[0] == '\0'; }
};
static_assert(sizeof(AnswerSlot) == 32, "two slots to a cache line");

// What one probe reads: a cache line of two slots. A line whose second slot is
// free ends a search (the first is taken before the second).
struct alignas(64) AnswerLine {
  std::array<AnswerSlot, 2> slots;
};

// The slot of `line` that holds a word, given which of the line's 64 bytes equal
// the word's block (the word, zeros after it, at the start of each slot); null
// for neither. A word of 1 to 15 characters equals a slot's word exactly when
// every one of the slot's compared bytes does. Which slot it is comes without a
// branch: the processor could not foresee it.
[[gnu::always_inline]] inline const AnswerSlot* SlotOfEqualBytes(const AnswerLine& line, std::uint64_t equal) {
  // A slot's fifteen ones and one more carry into its sixteenth bit.
  constexpr std::uint64_t kCompared = 0x00007FFF00007FFF;
  constexpr std::uint64_t kCarries = 0x0000800000008000;
  const std::uint64_t hits = ((equal & kCompared) + 0x0000000100000001) & kCarries;
  if (hits == 0) return nullptr;
  // The second slot's carry, 32 places up, is the offset of its slot.
  static_assert(sizeof(AnswerSlot) == 32);
  return reinterpret_cast<const AnswerSlot*>(reinterpret_cast<const char*>(&line) + ((hits >> 42) & 32));
}

// The lines of an answer table as a look-up reads them: held by value, so that
// the pass keeps them in registers while it writes its output.
class AnswerLines {
 public:
  AnswerLines(const AnswerLine* lines, std::size_t mask, const char* longRenderings)
      : lines_(lines), mask_(mask), longRenderings_(longRenderings) {}

  // Writes the long rendering of `slot` at `out`, in a move of kLongestRendering
  // bytes; returns its end.
  [[gnu::always_inline]] char* WriteLong(const AnswerSlot& slot, char* out) const {
    std::uint32_t at;
    std::memcpy(&at, slot.rendering.data(), sizeof at);
    std::memcpy(out, longRenderings_ + at, kLongestRendering);
    return out + static_cast<unsigned char>(slot.rendering[sizeof at]);
  }

  // The most bytes WriteLong writes.
  static constexpr std::size_t kLongestRendering = FormMap::kMaxWrite;

  // Starts loading the line where the search for a word with `hash` (LineMap::Hash) starts.
  [[gnu::always_inline]] void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&lines_[hash & mask_]); }

  // The slot of the word of `block` (a word of a length AnswerTable::Holds, in
  // the form of `Kernels`, vector_kernels.h), whose hash is `hash`; null when no
  // line matches it.
  template <typename Kernels>
  [[gnu::always_inline]] const AnswerSlot* Find(typename Kernels::Block block, std::uint64_t hash) const {
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const AnswerLine& line = lines_[i];
      if (const AnswerSlot* slot = Kernels::Hit(line, block)) return slot;
      if (line.slots[1].IsFree()) return nullptr;
    }
  }

 private:
  const AnswerLine* lines_;  // a power of two of them, never full
  std::size_t mask_;
  const char* longRenderings_;
};

class AnswerTable {
 public:
  // True for the lengths of the words the table holds: 1 to kLongestWord.
  static bool Holds(std::size_t length) { return length - 1 < AnswerSlot::kLongestWord; }

  // The answers of every word in `forms` of a length the table holds, with the
  // entries of `store` that the map's matches point into.
  AnswerTable(const FormMap& forms, std::string_view store);

  AnswerLines Lines() const { return {lines_.data(), lines_.size() - 1, longRenderings_.data()}; }

  // True when the table is small enough to stay in a core's caches, so that
  // loading its lines ahead of their use does not pay.
  bool StaysInCache() const { return lines_.size() <= kCachedLines; }

 private:
  // About the most lines that stay in a core's caches beside the text.
  static constexpr std::size_t kCachedLines = std::size_t{1} << 13;

  // A word of the table and its answer, on their way in.
  struct Answer {
    TextBlock word;
    std::size_t length = 0;
    TextBlock rendering;       // or where the long one lies, and its length
    std::uint8_t rendered = 0;  // as AnswerSlot::rendered
    std::uint64_t hash = 0;
  };

  // The answer of the word that `match`, of `forms` over `store`, decides; a
  // long rendering is added to the long ones.
  Answer AnswerOf(const FormMap& forms, std::string_view store, const FormMap::Match& match);

  // Puts `answer` in the first free slot of its word's search.
  void Insert(const Answer& answer);

  std::vector<AnswerLine> lines_;  // a power of two of them, never full
  // The renderings longer than a slot's, one after the other, and the room of
  // a move after the last.
  std::vector<char> longRenderings_;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_ANSWER_TABLE_H_
