// TranslateText for a source text that arrives in pieces (a pipe, a long file read
// a block at a time): each piece's output is given as soon as the piece completes
// it, so that memory stays bounded by the longest token rather than the text.
#ifndef TOLVARET_TRANSLATION_STREAM_H_
#define TOLVARET_TRANSLATION_STREAM_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tolvaret/byte_buffer.h"
#include "tolvaret/direction.h"
#include "tolvaret/encoding.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

namespace internal {
class FusedPass;  // the engine's pass over source bytes
}  // namespace internal

// How the pieces and the output are written.
enum class TextEncoding { kWindows1252, kUtf8 };

// Which of the pass's two texts a stream gives.
enum class StreamedText { kTranslation, kNormalisedText };

// What a stream translates with, and what it gives.
struct StreamOptions {
  TranslationDirection direction = NoDirection;
  bool twoPass = false;
  TextEncoding encoding = TextEncoding::kWindows1252;
  bool skipByteOrderMark = false;  // a UTF-8 signature at the start is no part of the text
  StreamedText text = StreamedText::kTranslation;
};

// Where a stream's output goes, a piece at a time.
using OutputSink = std::function<void(std::string_view)>;

// The output pieces of all the Feed calls and Finish, joined, are exactly
// TranslateText's translation (or normalised text) of all the pieces fed, joined,
// in the stream's encoding. The English redraft needs the whole translation: with
// it, the output comes at Finish.
class TranslationStream {
 public:
  // `list` must outlive the stream; every output piece goes to `write`.
  TranslationStream(const WordList& list, StreamOptions options, OutputSink write);
  ~TranslationStream();
  TranslationStream(TranslationStream&&) noexcept;

  // Writes the output of the tokens that `piece` completes.
  void Feed(std::string_view piece);

  // Writable room for the next `size` bytes of source text, so that a reader can
  // put them there without a copy: straight where the pass reads them, in
  // Windows-1252. Valid until the stream is next used.
  char* Room(std::size_t size);

  // Feed of the first `size` bytes written into the last Room (at most its size).
  void Commit(std::size_t size);

  // Ends the text (its final space, the last token, the redraft) and writes the
  // rest of the output.
  void Finish();

 private:
  // Decodes UTF-8 `piece` onto the end of `pending_`.
  void Decode(std::string_view piece);

  // Normalises what was added to `pending_` and writes the output of its whole tokens.
  void Process();

  // Writes Windows-1252 output in the stream's encoding.
  void Emit(std::string_view bytes);

  StreamOptions options_;
  OutputSink write_;
  ByteBuffer encoded_;  // room for output converted to UTF-8
  Utf8Decoder decoder_;
  std::unique_ptr<internal::FusedPass> pass_;
  ByteBuffer raw_;              // UTF-8 source text written into Room, still to decode
  ByteBuffer pending_;          // source text (Windows-1252) not yet taken
  bool inRejectedRun_ = false;  // the normalised text so far ends in a rejected run
  // The whole translation, when the redraft needs it: one buffer, that grows
  // without a copy of pieces to join at the end.
  ByteBuffer translated_;
};

}  // namespace tolvaret

#endif  // TOLVARET_TRANSLATION_STREAM_H_
