// The word list lines by key: for a text, the last line whose key is that text,
// and the last line whose key less its last character is that text (for the keys
// long enough for the affix rules that drop it), and the values of the lines.
// Later lines override earlier ones, as in the full ordered scan. A list that is
// not too large also has, for each direction once it is prepared, every word
// that its lines match.
#ifndef TOLVARET_ENGINE_WORD_INDEX_H_
#define TOLVARET_ENGINE_WORD_INDEX_H_

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/form_map.h"
#include "engine/line_map.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

class WordIndex {
 public:
  // The two ways of finding a line.
  enum class By { kKey, kShortenedKey };

  // The flag of the last line of a key in a direction: the key itself, read as a
  // word, is an affixed form that matches a later line. Without it, a word equal
  // to the key takes that line's value whole.
  static constexpr std::uint8_t kFormWins = 1;

  // Every upper-cased value can be read this far from its start: a rendering is
  // copied in one move of this size.
  static constexpr std::size_t kValueReadSize = line_store::kValueReadSize;

  // Indexes `lines` (word list lines in load order) by key. Throws
  // std::length_error ("Unable to insert a line") when their keys and values
  // exceed 4 GiB.
  explicit WordIndex(const std::vector<std::string>& lines);

  // Readies what look-ups in `direction` read beside the map by key: the map by
  // shortened key when the direction's rules drop a key's last character, and
  // the direction's form map or key flags. Each direction is readied once, at
  // its first look-up, so that loading a list does only the work that every
  // direction shares. Safe to call from several threads at once.
  void Prepare(TranslationDirection direction) const {
    if (IsTranslating(direction) && !prepared_[direction].load(std::memory_order_acquire))
      PrepareOnce(direction);
  }

  // The hash by which `text` is found; `text` must have the room of a block after
  // it (see LineMap).
  static std::uint64_t Hash(std::string_view text) { return LineMap::Hash(text); }

  // The place of the last line whose key (by kKey), or whose key less its last
  // character (by kShortenedKey), is `text`, whose hash is `hash`; `text` must have
  // the room of a block after it. Later lines have larger places.
  std::optional<std::uint32_t> Find(By by, std::string_view text, std::uint64_t hash) const {
    if (text.size() > kKeyColumnWidth) return std::nullopt;
    return MapOf(by).Find(store_, text, hash);
  }
  std::optional<std::uint32_t> Find(By by, std::string_view text) const { return Find(by, text, Hash(text)); }

  // Starts loading what a search by key for `hash` reads first, then (called a
  // while later) the line it most likely leads to. The prefetches are inlined
  // always: GCC drops a prefetch from a function that it has judged free of
  // effects before inlining it, and with it the speed-up.
  [[gnu::always_inline]] void Prefetch(std::uint64_t hash) const { byKey_.Prefetch(hash); }
  [[gnu::always_inline]] void PrefetchLine(std::uint64_t hash) const { byKey_.PrefetchEntry(store_, hash); }

  // Starts loading the slot where Find(by, text) begins, and (called a while
  // later) the line it most likely leads to.
  [[gnu::always_inline]] void PrefetchSlot(By by, std::string_view text) const {
    if (text.size() <= kKeyColumnWidth) MapOf(by).Prefetch(Hash(text));
  }
  [[gnu::always_inline]] void PrefetchSlotsLine(By by, std::string_view text) const {
    if (text.size() <= kKeyColumnWidth) MapOf(by).PrefetchEntry(store_, Hash(text));
  }

  // True when the index is too large for the processor's caches, so that loading
  // slots ahead of their use pays.
  bool IsLarge() const { return byKey_.Slots() > kCachedSlots; }

  // The value of the line at `place`, as loaded and upper-cased.
  std::string_view ValueAt(std::uint32_t place) const { return line_store::ValueAt(store_, place); }
  std::string_view UpperCasedValueAt(std::uint32_t place) const {
    return line_store::UpperCasedValueAt(store_, place);
  }

  // The flags in `direction` of the line at `place`, when it is the last of its
  // key (set only for a direction without a form map, once it is prepared).
  std::uint8_t FlagsAt(std::uint32_t place, TranslationDirection direction) const {
    return line_store::FlagsAt(store_, place, direction);
  }

  // Every word the lines match in `direction`, with its deciding line, once the
  // direction is prepared; null for a direction that translates nothing, for a
  // large list, and where that map would outgrow kMostFormSlots, where the
  // probes by key cost less.
  const FormMap* FormsOf(TranslationDirection direction) const {
    if (!IsTranslating(direction)) return nullptr;
    return forms_[direction] ? &*forms_[direction] : nullptr;
  }

  // The lines' keys and values, for the places that FormsOf gives.
  std::string_view Store() const { return store_; }

 private:
  // About the most slots whose tags, places and lines stay in a core's caches.
  static constexpr std::size_t kCachedSlots = std::size_t{1} << 16;

  // The most slots of a form map that pays, as measured: a 20,000-line English
  // list's (4 MiB) still beats the probes by key; a million lines' take seconds
  // to fill.
  static constexpr std::size_t kMostFormSlots = std::size_t{1} << 19;

  const LineMap& MapOf(By by) const { return by == By::kKey ? byKey_ : byShortenedKey_; }

  // Prepare's work, under the lock, for a direction not yet prepared.
  void PrepareOnce(TranslationDirection direction) const;

  // Sets kFormWins in `direction` for every key that its own affixed forms overtake.
  void FlagKeysThatFormsOvertake(TranslationDirection direction) const;

  // What Prepare adds is written once, under the lock, before the direction is
  // marked prepared; a direction's readers never read another's additions.
  mutable std::string store_;          // every line's key and value, line after line
  std::vector<std::uint32_t> places_;  // of the lines in the store, in load order
  LineMap byKey_;
  mutable LineMap byShortenedKey_;
  mutable bool haveShortenedKeys_ = false;
  mutable std::array<std::optional<FormMap>, 2> forms_;  // by direction
  mutable std::array<std::atomic<bool>, 2> prepared_{};  // by direction
  mutable std::mutex preparing_;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_WORD_INDEX_H_
