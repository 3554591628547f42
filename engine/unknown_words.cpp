/*
 * Tallies the unknown words that a translation stream reports and lists them by how often they
 * came.
 */
#include "tolvaret/unknown_words.h"

#include <algorithm>

#include "tolvaret/translation_stream.h"

namespace tolvaret {

void UnknownWordCounter::Add(std::string_view word) {
  if (const auto found = counts_.find(word); found != counts_.end()) {
    ++found->second;
  } else {
    counts_.emplace(word, 1);
  }
}

std::vector<WordCount> UnknownWordCounter::MostFrequentFirst() const {
  std::vector<WordCount> words;
  words.reserve(counts_.size());
  for (const auto& [word, count] : counts_) words.push_back({word, count});
  std::sort(words.begin(), words.end(), [](const WordCount& a, const WordCount& b) {
    // Equal counts fall back to the word, so the order is fixed: b 2, c 1, a 1 gives b, a, c.
    return a.count != b.count ? a.count > b.count : a.word < b.word;
  });
  return words;
}

// Throws std::invalid_argument when `list` is not ready for `direction`.
std::vector<WordCount> UnknownWords(std::string_view source, TranslationDirection direction,
                                    const WordList& list) {
  UnknownWordCounter counter;
  TranslationStream stream(list, {.direction = direction},
                           {.unknownWord = [&](std::string_view word) { counter.Add(word); }});
  stream.Feed(source);
  // Finish appends a space, which ends a last word that the text leaves open.
  stream.Finish();
  return counter.MostFrequentFirst();
}

}  // namespace tolvaret
