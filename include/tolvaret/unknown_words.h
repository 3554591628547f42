// The words of a text that a word list does not translate, counted: what a word
// list still lacks for that text.
#ifndef TOLVARET_UNKNOWN_WORDS_H_
#define TOLVARET_UNKNOWN_WORDS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

// A word and how often it occurs.
struct WordCount {
  std::string word;  // normalised, as the translation pass reads it
  std::size_t count;

  bool operator==(const WordCount&) const = default;
};

// Counts, over any number of texts, the words that the translation pass would mark
// as unmatched: no line of the list matches them exactly or by an affix rule, and
// they do not start with "~". The empty word that spaces and lone punctuation
// leave is no word here.
class UnknownWordCounter {
 public:
  UnknownWordCounter(TranslationDirection direction, const WordList& list)
      : direction_(direction), list_(list) {}

  // Adds the unknown words of `normalisedText`, a text that NormaliseText produced.
  void AddNormalisedText(std::string_view normalisedText);

  // The words counted so far, the most frequent first, words of the same count in
  // byte order.
  std::vector<WordCount> MostFrequentFirst() const;

 private:
  TranslationDirection direction_;
  const WordList& list_;
  std::unordered_map<std::string, std::size_t> counts_;
};

// The unknown words of `source` (normalised first), the most frequent first.
std::vector<WordCount> UnknownWords(std::string_view source, TranslationDirection direction,
                                    const WordList& list);

}  // namespace tolvaret

#endif  // TOLVARET_UNKNOWN_WORDS_H_
