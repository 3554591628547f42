// The word list lines by key: for a text, the last line whose key is that text,
// and the last line whose key less its last character is that text (for the keys
// long enough for the affix rules that drop it), and the values of the lines.
// Later lines override earlier ones, as in the full ordered scan. A list that is
// not too large also has, for each direction, every word that its lines match.
#ifndef TOLVARET_ENGINE_WORD_INDEX_H_
#define TOLVARET_ENGINE_WORD_INDEX_H_

#include <array>
#include <cstdint>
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

  // Flags of the last line of a key: the key itself, read as a word, is an affixed
  // form that matches a later line, in English to Lapine or in Lapine to English.
  // Without the flag, a word equal to the key takes that line's value whole.
  enum KeyFlag : std::uint8_t { kEnglishFormWins = 1, kLapineFormWins = 2 };

  // The KeyFlag of `direction` (EnglishToLapine or LapineToEnglish).
  static std::uint8_t FormWinsFlag(TranslationDirection direction) {
    return direction == EnglishToLapine ? kEnglishFormWins : kLapineFormWins;
  }

  // Every upper-cased value can be read this far from its start: a rendering is
  // copied in one move of this size.
  static constexpr std::size_t kValueReadSize = line_store::kValueReadSize;

  // Indexes `lines` (word list lines in load order). Throws std::length_error
  // ("Unable to insert a line") when their keys and values exceed 4 GiB.
  explicit WordIndex(const std::vector<std::string>& lines);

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

  // Starts loading what a look-up in `direction` of a word whose hash is `hash`
  // reads first, then (called a while later) the line it most likely leads to.
  // The prefetches are inlined always: GCC drops a prefetch from a function that
  // it has judged free of effects before inlining it, and with it the speed-up.
  [[gnu::always_inline]] void Prefetch(TranslationDirection direction, std::uint64_t hash) const {
    if (const FormMap* forms = FormsOf(direction)) {
      forms->Prefetch(hash);
    } else {
      byKey_.Prefetch(hash);
    }
  }
  [[gnu::always_inline]] void PrefetchLine(TranslationDirection direction, std::uint64_t hash) const {
    if (const FormMap* forms = FormsOf(direction)) {
      forms->PrefetchLine(store_, hash);
    } else {
      byKey_.PrefetchEntry(store_, hash);
    }
  }

  // True when what the look-ups in `direction` read is too large for a core's
  // caches, so that loading it ahead of its use pays.
  bool PaysToPrefetch(TranslationDirection direction) const {
    const FormMap* forms = FormsOf(direction);
    return forms != nullptr ? !forms->StaysInCache() : IsLarge();
  }

  // The value of the line at `place`, as loaded and upper-cased.
  std::string_view ValueAt(std::uint32_t place) const { return line_store::ValueAt(store_, place); }
  std::string_view UpperCasedValueAt(std::uint32_t place) const {
    return line_store::UpperCasedValueAt(store_, place);
  }

  // The KeyFlag set of the line at `place`, when it is the last of its key (set
  // only for a direction without a form map).
  std::uint8_t FlagsAt(std::uint32_t place) const { return line_store::FlagsAt(store_, place); }

  // Every word the lines match in `direction`, with its deciding line; null for
  // a direction that translates nothing, for a large list, and where that map
  // would outgrow kMostFormSlots, where the probes by key cost less.
  const FormMap* FormsOf(TranslationDirection direction) const {
    if (direction != EnglishToLapine && direction != LapineToEnglish) return nullptr;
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

  // True when the index is too large for the processor's caches.
  bool IsLarge() const { return byKey_.Slots() > kCachedSlots; }

  const LineMap& MapOf(By by) const { return by == By::kKey ? byKey_ : byShortenedKey_; }

  // Sets, for each of `directions`, the KeyFlag of every key that its own affixed
  // forms overtake.
  void FlagKeysThatFormsOvertake(const std::vector<TranslationDirection>& directions,
                                 const std::vector<std::uint32_t>& places);

  std::string store_;  // every line's key and value, line after line
  LineMap byKey_;
  LineMap byShortenedKey_;
  std::array<std::optional<FormMap>, 2> forms_;  // by direction
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_WORD_INDEX_H_
