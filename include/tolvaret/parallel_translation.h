// The translation of one long text on several processors at once: the text is cut
// after spaces, where no token goes on and the pass starts afresh, the pieces are
// translated side by side, and the results are written in order, byte for byte
// what one TranslationStream fed the whole text gives.
#ifndef TOLVARET_PARALLEL_TRANSLATION_H_
#define TOLVARET_PARALLEL_TRANSLATION_H_

#include <cstddef>
#include <functional>

#include "tolvaret/export.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

// Reads up to `size` bytes of the source text into `into`: how many it put there,
// 0 at the end of the text.
using SourceReader = std::function<std::size_t(char* into, std::size_t size)>;

// Which result a parallel translation writes.
enum class ParallelResult { kTranslation, kNormalisedText };

// The most source bytes a piece holds, unless a token runs on past them: each
// job holds about this and its result at once.
inline constexpr std::size_t kParallelPieceSize = std::size_t{2} << 20;

// Reads the whole source text with `read` and writes `which` result of it to
// `write`, a piece at a time and in order, with `jobs` threads translating at
// once (one when `jobs` is 0 or 1), each piece at least `pieceSize` bytes long
// but at the text's end. `list` must be ready for the direction, as for
// TranslationStream. An exception thrown by `read`, `write` or a
// translation stops every job and is thrown again here.
TOLVARET_EXPORT void TranslateInParallel(const WordList& list, const StreamOptions& options, ParallelResult which,
                         const SourceReader& read, const OutputSink& write, unsigned jobs,
                         std::size_t pieceSize = kParallelPieceSize);

}  // namespace tolvaret

#endif  // TOLVARET_PARALLEL_TRANSLATION_H_
