// The hint for a text written for the other direction: most of its words are
// unknown in the chosen one, and the other direction's word list knows many more
// of them. Judged on the text's start alone, so that the other list looks up no
// more than that, however long the text.
#ifndef TOLVARET_FRONTEND_DIRECTION_HINT_H_
#define TOLVARET_FRONTEND_DIRECTION_HINT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tolvaret/translation_stream.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

// The words of a text, and how many of them a list knows.
struct WordTally {
  std::size_t words = 0;  // as the pass reads them: the empty word and "~" words left out
  std::size_t known = 0;
};

// The words of `text`, read with `options` (its direction and encoding), and how
// many of them `list` knows.
WordTally TallyWords(std::string_view text, StreamOptions options, const WordList& list);

// True when `knownThere` of `words` is many more than `knownHere`: at least twice
// as many, and at least two, or a quarter of the words, more.
bool KnowsManyMore(std::size_t knownHere, std::size_t knownThere, std::size_t words);

// How the sample's words fare in both directions, when a hint is due.
struct DirectionHint {
  std::size_t words;
  std::size_t knownHere;
  std::size_t knownThere;
  bool sampled;  // the text went on past the sample
};

// The start of a text, kept for the hint.
class DirectionSample {
 public:
  // How much of the text's start is judged.
  static constexpr std::size_t kSampleBytes = std::size_t{16} << 10;

  // For a text read with `options`.
  explicit DirectionSample(const StreamOptions& options);

  // The text's next bytes; those past the sample are passed over.
  void Take(std::string_view bytes);

  // True when most of the sample's words (two or more) are unknown to `chosen`,
  // the list of the sample's direction: only then can a hint be due, and is the
  // other direction's list worth loading.
  bool MostlyUnknown(const WordList& chosen) const;

  // The hint, when most of the sample's words are unknown to `chosen` and `other`
  // (the other direction's list) knows many more of them; else nothing.
  std::optional<DirectionHint> Hint(const WordList& chosen, const WordList& other) const;

 private:
  // The sample without a word that its end cuts off.
  std::string_view Text() const;

  StreamOptions options_;
  std::string sample_;
  bool passedOver_ = false;  // the text went on past the sample
};

}  // namespace tolvaret

#endif  // TOLVARET_FRONTEND_DIRECTION_HINT_H_
