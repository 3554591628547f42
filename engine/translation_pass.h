// The translation pass in one sweep over the source bytes, for texts that arrive
// in pieces: each byte is classified, lower-cased and sorted into its token's word
// or punctuation as it is read, the word is looked up, and the upper-cased output
// written, with no normalised text and no separate upper-casing in between.
#ifndef TOLVARET_ENGINE_TRANSLATION_PASS_H_
#define TOLVARET_ENGINE_TRANSLATION_PASS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/byte_buffer.h"
#include "engine/look_up.h"
#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

// Translates the tokens of a Windows-1252 text that is given a piece at a time.
class TranslationPass {
 public:
  // The NUL bytes the text must have after it: they end the last word, and the
  // index reads a block past every word.
  static constexpr std::size_t kTextRoom = 16;

  // Takes each word that no line matches and that the translation marks, as the
  // text's normalised word: never the empty word, nor one that "~" lets through.
  using UnknownWordTaker = std::function<void(std::string_view word)>;

  // `list` must outlive the pass and be ready for `direction` (see
  // WordList::IsReadyFor). `unknown` may be empty.
  TranslationPass(const WordList& list, TranslationDirection direction, UnknownWordTaker unknown = {});

  // Translates `text`, the source bytes after those already given, and returns
  // the upper-cased output of the tokens that end in it, valid until the next
  // call. A token that it leaves unfinished is carried, never read again: its
  // output comes with the call that ends it, so that any token costs its length
  // once. `text` must be followed by kTextRoom readable NUL bytes.
  std::string_view Translate(std::string_view text);

 private:
  // Tokens cut and looked up together in a large list, their index slots loaded ahead.
  static constexpr std::size_t kBatch = 16;

  // One token cut from the text, waiting for its look-up.
  struct CutToken {
    bool plain = false;                 // a plain word and a space: only the word and hash are set
    std::string_view word;              // into the text or the arena
    bool wordInArena = false;           // the word was put together in the arena
    std::size_t punctuationLength = 0;  // its run, next in the punctuation buffer
    bool openingQuote = false;
    bool closingQuote = false;
    bool endsInRejected = false;  // a removed character ended it
    std::uint64_t hash = 0;       // of the word
    RuleProbes probes;            // of the word, when the look-up is loaded ahead
  };

  // Cuts the token at `at` into `token` and moves `at` past it; false, with
  // nothing cut, when the text ends first.
  bool Cut(std::string_view text, std::size_t& at, CutToken& token);

  // Takes a double quote from each end of a word put together in the arena (no
  // other word can hold one), then hashes the word.
  void Complete(CutToken& token);

  // Cut and Complete, the short way for a plain word and a space.
  bool CutNext(std::string_view text, std::size_t& at, CutToken& token);

  // Writes the token's output at `out`, its word looked up by `lookUp` (one of
  // the look-ups in translation_pass.cpp) with the token's probes when `probed`;
  // returns the end. A token's output takes at most kOutputBeyondToken bytes
  // (translation_pass.cpp) more than the source bytes it was cut from.
  template <typename LookUp>
  char* Write(const CutToken& token, bool probed, std::string_view punctuation, char* out, const LookUp& lookUp);

  // Write or WritePlainWord, as the token is; its punctuation run starts at
  // `punctuation`.
  template <typename LookUp>
  char* WriteToken(const CutToken& token, bool probed, const char* punctuation, char* out, const LookUp& lookUp);

  // Write for a token that is a plain word, as the text holds it, and a space.
  template <typename LookUp>
  char* WritePlainWord(const CutToken& token, bool probed, char* out, const LookUp& lookUp);

  // Writes at `out` the rendering of the token's word: its line's, or the
  // unmatched marks; returns the end.
  template <typename LookUp>
  char* WriteRendering(const CutToken& token, bool probed, char* out, const LookUp& lookUp);

  // Translate with the look-up `lookUp`.
  template <typename LookUp>
  void TranslateWith(std::string_view text, const LookUp& lookUp);

  // The whole tokens at the front of `text`, for a list that stays in cache and
  // for one that does not: returns where the token that `text` leaves
  // unfinished starts (its size when none).
  template <typename LookUp>
  std::size_t TranslateOneByOne(std::string_view text, const LookUp& lookUp);
  template <typename LookUp>
  std::size_t TranslateInBatches(std::string_view text, const LookUp& lookUp);

  // Takes the bytes of the carried token from the front of `text` (starting one
  // when none is carried), up to and with the byte that ends it, and writes the
  // token when it ends; returns how many bytes it took.
  template <typename LookUp>
  std::size_t Carry(std::string_view text, const LookUp& lookUp);

  // Adds a character to the carried token's word, normalised.
  void CarryWordCharacter(char c);

  // Writes what the carried word so far gives, as it is now too long for any line
  // to match, and writes the rest of it as it comes.
  void StreamCarriedWord();

  // Writes the carried token, ended.
  template <typename LookUp>
  void EndCarried(const LookUp& lookUp);

  // A token that the end of a text cut short.
  struct CarriedToken {
    bool open = false;
    bool streaming = false;    // its word is too long to match: written as it comes
    bool passThrough = false;  // streaming a word after "~"
    ByteBuffer word;           // its word so far; streaming, only for the unknown-word taker
    ByteBuffer punctuation;
    char last = 0;  // streaming: the word's last character, held back as a possible closing quote
  };

  const WordList& list_;
  TranslationDirection direction_;
  UnknownWordTaker unknown_;
  CarriedToken carried_;
  bool inRejectedRun_ = false;  // the bytes taken end in a run of removed characters
  // The words of a batch that are no views into the text, each with kTextRoom
  // NUL bytes after it, and the batch's punctuation runs: room for a whole
  // text's worth is made before its tokens are cut, so views into them hold.
  ByteBuffer arena_;
  ByteBuffer punctuation_;
  ByteBuffer output_;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_TRANSLATION_PASS_H_
