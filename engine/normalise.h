// Normalisation a piece at a time, for the pass over a text that arrives in pieces.
#ifndef TOLVARET_ENGINE_NORMALISE_H_
#define TOLVARET_ENGINE_NORMALISE_H_

#include <cstddef>

#include "tolvaret/text.h"

namespace tolvaret::internal {

// For every byte: the byte normalisation keeps, lower-cased, or 0 when it does not
// pass the membership test (NUL never passes, so 0 is free to mean that).
const ByteTable& NormalisedBytes();

// Normalises the `size` bytes at `bytes` in place, as NormaliseText does but
// without the final space, and returns the normalised length. `inRejectedRun` says
// whether the bytes before them ended in a run of characters that normalisation
// rejects; it is updated for the bytes after them, so a text can be normalised a
// piece at a time.
std::size_t NormalisePiece(char* bytes, std::size_t size, bool& inRejectedRun);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_NORMALISE_H_
