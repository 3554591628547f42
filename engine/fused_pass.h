// The translation pass in one sweep over the source bytes, for texts that arrive
// in pieces: each byte is classified, lower-cased and sorted into its token's word
// or punctuation as it is read, the word is looked up, and the upper-cased output
// written, with no normalised text and no separate upper-casing in between.
#ifndef TOLVARET_ENGINE_FUSED_PASS_H_
#define TOLVARET_ENGINE_FUSED_PASS_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

// Translates the tokens of a Windows-1252 text that is given a piece at a time.
class FusedPass {
 public:
  // The NUL bytes the text must have after it: they end the last word, and the
  // index reads a block past every word.
  static constexpr std::size_t kTextRoom = 16;

  // `list` must outlive the pass.
  FusedPass(const WordList& list, TranslationDirection direction) : list_(list), direction_(direction) {}

  // What one call did: how many bytes it took (the rest is a token that a later
  // byte ends), and the upper-cased output of their tokens, valid until the next call.
  struct Result {
    std::size_t taken;
    std::string_view output;
  };

  // Translates the whole tokens at the front of `text`, the source bytes after
  // those already taken. `text` must be followed by kTextRoom readable NUL bytes.
  Result TranslateWholeTokens(std::string_view text);

 private:
  // Room for `needed` more bytes of output after the `written` ones.
  char* RoomFor(std::size_t needed, std::size_t written);

  const WordList& list_;
  TranslationDirection direction_;
  bool inRejectedRun_ = false;  // the bytes taken end in a run of removed characters
  std::string word_;            // room for a word that is no view into the text
  std::string punctuation_;
  std::string scratch_;  // room for an affix rendering
  std::unique_ptr<char[]> output_;  // not std::string: growing it need not clear it
  std::size_t capacity_ = 0;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_FUSED_PASS_H_
