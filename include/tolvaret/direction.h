// The translation direction, and the word list file that belongs to each.
#ifndef TOLVARET_DIRECTION_H_
#define TOLVARET_DIRECTION_H_

#include <array>
#include <optional>
#include <string_view>

namespace tolvaret {

// The item index of the direction choice. Any other integer is a valid value too:
// it loads no file, lets no word list line match and skips the redraft.
enum TranslationDirection : int {
  NoDirection = -1,
  EnglishToLapine = 0,
  LapineToEnglish = 1,
};

// The word list file names, indexed by direction; they carry no folder.
inline constexpr std::array<std::string_view, 2> WordListFiles = {"englap.tvr", "lapeng.tvr"};

// The names of the files of a user's own words, in the same format, indexed by
// direction: their lines are read after the word list's, so that they win.
inline constexpr std::array<std::string_view, 2> OwnWordListFiles = {"englap.own.tvr", "lapeng.own.tvr"};

// True for the two directions that translate; any other loads and matches nothing.
constexpr bool IsTranslating(TranslationDirection direction) {
  return direction == EnglishToLapine || direction == LapineToEnglish;
}

// The other of the two directions that translate; `direction` must be one of them.
constexpr TranslationDirection OtherDirection(TranslationDirection direction) {
  return static_cast<TranslationDirection>(1 - direction);
}

// The word list file of `direction`, or nothing for a direction that has none.
constexpr std::optional<std::string_view> WordListFileFor(TranslationDirection direction) {
  if (IsTranslating(direction)) return WordListFiles[direction];
  return std::nullopt;
}

}  // namespace tolvaret

#endif  // TOLVARET_DIRECTION_H_
