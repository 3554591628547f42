// The translation pass in one sweep over the source bytes, for texts that arrive
// in pieces: the bytes are classified a block at a time, on the widest vector
// path the processor has, and each token's are lower-cased and sorted into its
// word or punctuation as it is cut; the word is looked up and the upper-cased
// output written, with no normalised text and no separate upper-casing in between.
#ifndef TOLVARET_ENGINE_TRANSLATION_PASS_H_
#define TOLVARET_ENGINE_TRANSLATION_PASS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/byte_buffer.h"
#include "engine/vector_path.h"
#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

// Translates the tokens of a Windows-1252 text that is given a piece at a time.
class TranslationPass {
 public:
  // The NUL bytes the text must have after it: they end the last word, and the
  // pass reads a block of bytes past any place in the text.
  static constexpr std::size_t kTextRoom = 64;

  // Takes each word that no line matches and that the translation marks, as the
  // text's normalised word: never the empty word, nor one that "~" lets through.
  using UnknownWordTaker = std::function<void(std::string_view word)>;

  // `list` must outlive the pass and be ready for `direction` (see
  // WordList::IsReadyFor). `unknown` may be empty. The pass runs on the vector
  // path active when it is made (ActiveVectorPath).
  TranslationPass(const WordList& list, TranslationDirection direction, UnknownWordTaker unknown = {});

  // Translates `text`, the source bytes after those already given, and returns
  // the upper-cased output of the tokens that end in it, valid until the next
  // call. A token that it leaves unfinished is carried, never read again: its
  // output comes with the call that ends it, so that any token costs its length
  // once. `text` must be followed by kTextRoom readable NUL bytes.
  std::string_view Translate(std::string_view text);

 private:
  // One token cut from the text, waiting for its look-up.
  struct CutToken {
    bool plain = false;                 // a plain word and a space: only the word and hash are set
    std::string_view word;              // into the text or the arena
    std::size_t punctuationLength = 0;  // its run, next in the punctuation buffer
    bool openingQuote = false;
    bool closingQuote = false;
    std::uint64_t hash = 0;  // of the word
  };

  // The tokens of a batch, and what the look-up `LookUp` keeps for each from
  // its loads ahead.
  template <typename LookUp>
  struct Batch {
    std::array<CutToken, LookUp::kBatch> tokens;
    std::array<typename LookUp::Ahead, LookUp::kBatch> ahead;
    std::size_t count = 0;
  };

  // Translate on the vector path of `Kernels` (vector_kernels.h), with the
  // look-up that the list has for the direction.
  template <typename Kernels>
  void TranslateOn(std::string_view text);

  // Translate with the look-up `lookUp` (one of those in translation_pass.cpp),
  // one by one or in batches.
  template <typename Kernels, bool kOneByOne, typename LookUp>
  void TranslateWith(std::string_view text, const LookUp& lookUp);

  // The whole tokens at the front of `text`, one by one for a look-up that
  // stays in cache, else in batches whose look-ups are loaded ahead: returns
  // where the token that `text` leaves unfinished starts (its size when none).
  template <typename Kernels, typename LookUp>
  std::size_t TranslateOneByOne(std::string_view text, const LookUp& lookUp);
  template <typename Kernels, typename LookUp>
  std::size_t TranslateInBatches(std::string_view text, const LookUp& lookUp);

  // TranslateOneByOne, inlined into its path's Kernels::Run.
  template <typename Kernels, typename LookUp>
  std::size_t TranslateEach(std::string_view text, const LookUp& lookUp);

  // Cuts the tokens from `at` on into `batch`, until it is full or the text
  // ends, and starts loading their look-ups; moves `at` past them. `stops`
  // finds where plain words stop (vector_kernels.h). False when the text ends
  // with no other whole token.
  template <typename Kernels, typename LookUp>
  bool CutBatch(std::string_view text, std::size_t& at, typename Kernels::StopScanner& stops,
                Batch<LookUp>& batch, const LookUp& lookUp);

  // Goes past the removed characters from `at` on, after a token that the first
  // of them ended (only the first ends a token; each is a stop of its own), and
  // returns where they end. `inRejectedRun` tells whether they run on to the
  // end of `text`.
  template <typename StopScanner>
  static std::size_t PassRejectedRun(std::string_view text, std::size_t at, StopScanner& stops,
                                     bool& inRejectedRun);

  // Cuts the token at `at`, which is no plain word and a space, into `token`
  // when `Kernels::CutShort` can, and moves `at` past it; as CutGeneral does.
  template <typename Kernels>
  bool CutShort(std::string_view text, std::size_t& at, typename Kernels::StopScanner& stops, bool& inRejectedRun,
                char* word, char* punctuation, CutToken& token);

  // Writes the output of the tokens of `batch` at `out`; returns the end.
  template <typename LookUp>
  char* WriteBatch(const Batch<LookUp>& batch, char* out, const LookUp& lookUp);

  // Cuts the token at `at`, which is no plain word and a space, into `token`,
  // and moves `at` past it; `end` is the first stop (vector_kernels.h) at or
  // after `at`, and `stops` gives the rest. The word is put together at `word`,
  // the punctuation run at `punctuation`, each with room for the token's bytes
  // and a block. The bytes before the token must not end in a run of removed
  // characters (see PassRejectedRun); `inRejectedRun` tells whether the token
  // ends in one. False when the text ends first, with nothing cut.
  template <typename StopScanner>
  bool CutGeneral(std::string_view text, std::size_t& at, std::size_t end, StopScanner& stops,
                  bool& inRejectedRun, char* word, char* punctuation, CutToken& token);

  // Takes a double quote from each end of a word put together in the arena (no
  // other word can hold one).
  static void TakeQuotes(CutToken& token);

  // Writes the token's output at `out`, its word looked up by `lookUp` with what
  // was loaded ahead for it (`ahead`); its punctuation run starts at
  // `punctuation`. Returns the end. A token's output takes at most
  // kOutputBeyondToken bytes (translation_pass.cpp) more than the source bytes
  // it was cut from.
  template <typename LookUp, typename Ahead>
  char* WriteToken(const CutToken& token, const Ahead& ahead, const char* punctuation, char* out,
                   const LookUp& lookUp);

  // Writes at `out` the rendering of `word`, whose hash is `hash`: its line's,
  // or the unmatched marks; returns the end.
  template <typename LookUp, typename Ahead>
  char* WriteRendering(std::string_view word, std::uint64_t hash, const Ahead& ahead, char* out,
                       const LookUp& lookUp);

  // Writes the unmatched marks of `word`, which no line matches, and gives it
  // to the unknown-word taker; returns the end.
  char* WriteUnknown(std::string_view word, char* out);

  // Room in the output: where it starts and where it ends.
  struct OutputRoom {
    char* out;
    char* end;
  };

  // Keeps the output written up to `out`, in room that the output buffer made
  // last, and makes room for `needed` bytes more at least.
  OutputRoom MoreOutputRoom(char* out, std::size_t needed);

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
  VectorPath path_;
  CarriedToken carried_;
  bool inRejectedRun_ = false;  // the bytes taken end in a run of removed characters
  // The words of a batch that are no views into the text, each with room after
  // it, and the batch's punctuation runs: room for a whole text's worth is made
  // before its tokens are cut, so views into them hold.
  ByteBuffer arena_;
  ByteBuffer punctuation_;
  ByteBuffer output_;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_TRANSLATION_PASS_H_
