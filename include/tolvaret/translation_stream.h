// The translation pass over a source text that arrives in pieces (a pipe, a long
// file read a block at a time, a text box): each piece's results are given as soon
// as the piece completes them, so that memory stays bounded by the longest token
// rather than the text. One sweep gives the translation, the normalised text and
// the words the list lacks, each to its own sink.
#ifndef TOLVARET_TRANSLATION_STREAM_H_
#define TOLVARET_TRANSLATION_STREAM_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "tolvaret/direction.h"
#include "tolvaret/export.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

// How the pieces and the results are written.
enum class TextEncoding { kWindows1252, kUtf8 };

// What a stream translates with.
struct StreamOptions {
  TranslationDirection direction = NoDirection;
  bool twoPass = false;  // rewrite the stock phrases of English output
  TextEncoding encoding = TextEncoding::kWindows1252;
  bool skipByteOrderMark = false;  // a UTF-8 signature at the start is no part of the text
  // Lay the translation out as the text was typed: every character outside the
  // words stays as it came (a signature too), each word the list knows becomes
  // its rendering in the word's case shape (all small, a first capital, or all
  // capitals), an unknown word stays as typed and "~word" gives "word". Words
  // are cut and decided as in the pass. Not with twoPass (std::invalid_argument).
  bool asTyped = false;
};

// Where a piece of a result goes.
using OutputSink = std::function<void(std::string_view piece)>;

// Where a word goes.
using WordSink = std::function<void(std::string_view word)>;

// The results a stream gives; a result without a sink is not made.
struct StreamOutputs {
  // The translation, upper-cased and, when asked, redrafted (or laid out as
  // typed), in the stream's encoding. The English redraft holds back what a
  // stock phrase may still change, until more text or Finish: the last bytes of
  // the translation so far, and what lengthened phrases push beyond the length
  // of the text translated.
  OutputSink translation = {};
  // The source text as the pass reads it: every run of characters it does not
  // keep one space, letters small, one space added at the end.
  OutputSink normalisedText = {};
  // Each word that the translation marks as unknown (no line matches it and it
  // does not start with "~"; never the empty word), as the pass reads it, in
  // Windows-1252 whatever the stream's encoding.
  WordSink unknownWord = {};
};

// The results of all the Feed calls and Finish, joined, are exactly those of the
// whole text fed, joined.
class TOLVARET_EXPORT TranslationStream {
 public:
  // `list` must outlive the stream and be ready for the direction (see
  // WordList::IsReadyFor); throws std::invalid_argument when it is not.
  TranslationStream(const WordList& list, StreamOptions options, StreamOutputs outputs);
  ~TranslationStream();
  TranslationStream(TranslationStream&&) noexcept;
  TranslationStream& operator=(TranslationStream&&) noexcept;

  // Gives the results of the tokens that `piece` completes.
  void Feed(std::string_view piece);

  // Writable room for the next `size` bytes of source text, so that a reader can
  // put them there without a copy. Valid until the stream is next used.
  char* Room(std::size_t size);

  // Feed of the first `size` bytes written into the last Room (at most its size).
  void Commit(std::size_t size);

  // Ends the text (its final space, the last token, the redraft) and gives the
  // rest of the results.
  void Finish();

 private:
  class TOLVARET_HIDDEN Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tolvaret

#endif  // TOLVARET_TRANSLATION_STREAM_H_
