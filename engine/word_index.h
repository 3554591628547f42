// The word list's index, made whole when the list is: the lines' keys and values
// in one store, the last line of every key, the last line of every key less its
// last character (for the rules that drop it), and for each direction the list is
// made ready for, either every word that its lines match (a list that is not too
// large) or the keys whose own affixed forms a later line takes. Later lines
// override earlier ones, as in the full ordered scan. Only read once made.
#ifndef TOLVARET_ENGINE_WORD_INDEX_H_
#define TOLVARET_ENGINE_WORD_INDEX_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer_table.h"
#include "engine/byte_buffer.h"
#include "engine/deciding_line.h"
#include "engine/form_map.h"
#include "engine/line_map.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

class WordList::Index {
 public:
  // The flag of the last line of a key in a direction: the key itself, read as a
  // word, is an affixed form that matches a later line. Without it, a word equal
  // to the key takes that line's value whole.
  static constexpr std::uint8_t kFormWins = 1;

  // Every upper-cased value can be read this far from its start: a rendering is
  // copied in one move of this size.
  static constexpr std::size_t kValueReadSize = internal::line_store::kValueReadSize;

  // Indexes the lines of `contents` (see WordList) for `directions`.
  Index(std::string contents, std::span<const TranslationDirection> directions);

  // Indexes the lines of the text that `nextPiece` gives (see WordList) for `directions`.
  Index(const WordListPieces& nextPiece, std::size_t sizeHint, std::span<const TranslationDirection> directions);

  std::size_t Count() const { return lines_; }

  bool IsReadyFor(TranslationDirection direction) const { return !IsTranslating(direction) || ready_[direction]; }

  // The hash by which `text` is found; `text` must have the room of a block after
  // it (see LineMap).
  static std::uint64_t Hash(std::string_view text) { return internal::LineMap::Hash(text); }

  // The place of the last line whose key (kWhole), or whose key less its last
  // character (kLessLast), is `text`, whose hash is `hash`; `text` must have the
  // room of a block after it. Later lines have larger places.
  [[gnu::always_inline]] std::optional<std::uint32_t> Find(internal::KeyPart part, std::string_view text,
                                                          std::uint64_t hash) const {
    if (text.size() > kKeyColumnWidth) return std::nullopt;
    return MapOf(part).Find(Store(), text, hash);
  }
  std::optional<std::uint32_t> Find(internal::KeyPart part, std::string_view text) const {
    return Find(part, text, Hash(text));
  }

  // Starts loading what a search by key for `hash` reads first, then (called a
  // while later) the line it most likely leads to. Inlined always: GCC drops a
  // prefetch from a function that it has judged free of effects before inlining
  // it, and with it the speed-up.
  [[gnu::always_inline]] void Prefetch(std::uint64_t hash) const { byKey_.Prefetch(hash); }
  [[gnu::always_inline]] void PrefetchLine(std::uint64_t hash) const { byKey_.PrefetchEntry(Store(), hash); }

  // The same for the search Find(part, text, hash) makes.
  [[gnu::always_inline]] void PrefetchSlot(internal::KeyPart part, std::uint64_t hash) const {
    MapOf(part).Prefetch(hash);
  }
  [[gnu::always_inline]] void PrefetchSlotsLine(internal::KeyPart part, std::uint64_t hash) const {
    MapOf(part).PrefetchEntry(Store(), hash);
  }

  // True when the index is too large for the processor's caches, so that loading
  // slots ahead of their use pays.
  bool IsLarge() const { return byKey_.Slots() > kCachedSlots; }

  // The value of the line at `place`, as loaded; it can be read kValueReadSize
  // bytes from its start.
  std::string_view ValueAt(std::uint32_t place) const { return internal::line_store::ValueAt(Store(), place); }

  // The flags in `direction` of the line at `place`, when it is the last of its
  // key (set only for a direction without a form map).
  std::uint8_t FlagsAt(std::uint32_t place, TranslationDirection direction) const {
    return internal::line_store::FlagsAt(Store(), place, direction);
  }

  // Every word the lines match in `direction`, with its deciding line; null for
  // a direction that translates nothing or that the list is not ready for, for a
  // large list, and where that map would outgrow kMostFormSlots, where the probes
  // by key cost less.
  const internal::FormMap* FormsOf(TranslationDirection direction) const {
    if (!IsTranslating(direction)) return nullptr;
    return forms_[direction] ? &*forms_[direction] : nullptr;
  }

  // The answers of the words of the form map of `direction`, laid out for the
  // pass; null where FormsOf is.
  const internal::AnswerTable* AnswersOf(TranslationDirection direction) const {
    if (!IsTranslating(direction)) return nullptr;
    return answers_[direction] ? &*answers_[direction] : nullptr;
  }

  // The lines' keys and values, for the places that FormsOf gives.
  std::string_view Store() const { return store_.view(); }

 private:
  // About the most slots whose tags, places and lines stay in a core's caches.
  static constexpr std::size_t kCachedSlots = std::size_t{1} << 16;

  // The most slots of a form map that pays: up to there one probe a word beats
  // the probes by key; larger maps take too long to fill for what they save.
  static constexpr std::size_t kMostFormSlots = std::size_t{1} << 19;

  const internal::LineMap& MapOf(internal::KeyPart part) const {
    return part == internal::KeyPart::kWhole ? byKey_ : byShortenedKey_;
  }

  // Adds the lines of the text that `nextPiece` gives to the store, in room
  // made for a text of about `sizeHint` bytes.
  void AddLines(const WordListPieces& nextPiece, std::size_t sizeHint);

  // Makes the maps of the lines, and makes the list ready for `directions`.
  void MakeMaps(std::span<const TranslationDirection> directions);

  // The places of the lines in the store whose keys have at least `shortestKey`
  // characters, in load order.
  internal::line_store::EntryPlaces Places(std::size_t shortestKey = 0) const {
    return {Store(), entries_, shortestKey};
  }

  // Makes what look-ups in `direction` read beside the map by key.
  void MakeReady(TranslationDirection direction);

  // Sets kFormWins in `direction` for every key that its own affixed forms overtake.
  void FlagKeysThatFormsOvertake(TranslationDirection direction);

  internal::ByteBuffer store_;  // every line's key and value, line after line
  std::size_t lines_ = 0;
  std::size_t entries_ = 0;  // the store's bytes that hold them, without the room after
  internal::LineMap byKey_;
  internal::LineMap byShortenedKey_;  // made for a direction whose rules drop a key's last character
  std::array<std::optional<internal::FormMap>, 2> forms_;  // by direction
  std::array<std::optional<internal::AnswerTable>, 2> answers_;  // by direction, beside each form map
  std::array<bool, 2> ready_{};                            // by direction
};

}  // namespace tolvaret

#endif  // TOLVARET_ENGINE_WORD_INDEX_H_
