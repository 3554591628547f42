#include "tolvaret/unknown_words.h"

#include <algorithm>

#include "engine/look_up.h"
#include "tolvaret/token.h"
#include "tolvaret/translation.h"

namespace tolvaret {

void UnknownWordCounter::AddNormalisedText(std::string_view normalisedText) {
  std::string rendering;  // room the look-up writes to, reused
  TokenReader reader(normalisedText);
  while (!reader.Done()) {
    const std::string_view word = reader.Next().word;
    rendering.clear();
    // As the pass has it: a word no line matches is marked, unless "~" lets it through.
    if (word.empty() || internal::AppendLookUp(word, direction_, list_, rendering) || word.starts_with('~')) {
      continue;
    }
    ++counts_[std::string(word)];
  }
}

std::vector<WordCount> UnknownWordCounter::MostFrequentFirst() const {
  std::vector<WordCount> words;
  words.reserve(counts_.size());
  for (const auto& [word, count] : counts_) words.push_back({word, count});
  std::sort(words.begin(), words.end(), [](const WordCount& a, const WordCount& b) {
    return a.count != b.count ? a.count > b.count : a.word < b.word;
  });
  return words;
}

std::vector<WordCount> UnknownWords(std::string_view source, TranslationDirection direction,
                                    const WordList& list) {
  UnknownWordCounter counter(direction, list);
  counter.AddNormalisedText(NormaliseText(source));
  return counter.MostFrequentFirst();
}

}  // namespace tolvaret
