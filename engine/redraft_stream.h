// The English redraft over a translation that comes in pieces, so that the
// redrafted text follows the translation at a bounded distance instead of
// waiting for all of it.
#ifndef TOLVARET_ENGINE_REDRAFT_STREAM_H_
#define TOLVARET_ENGINE_REDRAFT_STREAM_H_

#include <cstddef>
#include <string_view>

#include "engine/byte_buffer.h"
#include "engine/vector_path.h"
#include "tolvaret/direction.h"

namespace tolvaret::internal {

// Whether a translation in `direction` with `twoPass` is redrafted: only the
// English redraft changes the translation.
constexpr bool RedraftsTranslation(TranslationDirection direction, bool twoPass) {
  return twoPass && direction == LapineToEnglish;
}

// The pieces of a translation in, the redrafted text out: joined, what comes out
// of Redraft and Finish is RedraftEnglishOutput of the pieces joined. A position
// is scanned once the text from it on is known as far as any chain of rows there
// can read, and the number of positions (fixed by the length of the whole
// translation) is known to reach it; what lies beyond waits.
class RedraftStream {
 public:
  // The scan runs on `path`, one of RunnableVectorPaths(): AVX-512 has a scan
  // of its own, every narrower path the portable one (SSE2 where the build has it).
  explicit RedraftStream(VectorPath path = ActiveVectorPath());

  // Takes the next piece of the translation and gives the redrafted text that
  // no later piece can change. The view is valid until the next call.
  std::string_view Redraft(std::string_view piece);

  // Ends the translation and gives the rest of the redrafted text, the added
  // spaces included. The stream takes nothing after it.
  std::string_view Finish();

  // The most of a piece scanned at once, so that the text the scan works on
  // stays in the processor's cache.
  static constexpr std::size_t kSlice = std::size_t{64} << 10;

 private:
  // Scans the positions before `stop` (an index into `text_`) that the number
  // of positions allows, and moves the text before the first unscanned one to
  // `out_`.
  void Scan(std::size_t stop);

  // Puts `piece` behind the unscanned text, with the zeros after it; what was
  // given out before stays in `out_`.
  void Take(std::string_view piece);

  // Whatever precedes `scan_` is final and has gone to `out_`; from `scan_` to
  // the end is the text from the first unscanned position on, as the
  // replacements so far left it; bytes past the end are zeros.
  bool wide_;  // the AVX-512 scan
  ByteBuffer text_;
  std::size_t scan_;
  // How many positions from `scan_` on may be scanned, given the translation so far.
  std::size_t positionsLeft_;
  ByteBuffer out_;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_REDRAFT_STREAM_H_
