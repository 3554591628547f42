// The words of a text that a word list does not translate, counted: what a word
// list still lacks for that text.
#ifndef TOLVARET_UNKNOWN_WORDS_H_
#define TOLVARET_UNKNOWN_WORDS_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tolvaret/direction.h"
#include "tolvaret/export.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

// A word and how often it occurs.
struct WordCount {
  std::string word;  // normalised, as the translation pass reads it
  std::size_t count;

  bool operator==(const WordCount&) const = default;
};

// Counts words, such as those a TranslationStream gives as unknown.
class TOLVARET_EXPORT UnknownWordCounter {
 public:
  // Counts one more `word`.
  void Add(std::string_view word);

  // The words counted so far, the most frequent first, words of the same count in
  // byte order.
  std::vector<WordCount> MostFrequentFirst() const;

 private:
  // Finds a word without a copy of it: most words have been counted before.
  struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
  };

  std::unordered_map<std::string, std::size_t, WordHash, std::equal_to<>> counts_;
};

// The words of `source` (Windows-1252) that the translation with `list` marks as
// unknown, counted, the most frequent first.
TOLVARET_EXPORT std::vector<WordCount> UnknownWords(std::string_view source, TranslationDirection direction,
                                    const WordList& list);

}  // namespace tolvaret

#endif  // TOLVARET_UNKNOWN_WORDS_H_
