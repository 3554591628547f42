// Normalisation: every run of characters outside AllowedCharacters becomes one
// space, letters become small, and the text ends with one more space. Done a
// piece at a time, for texts that arrive in pieces.
#ifndef TOLVARET_ENGINE_NORMALISE_H_
#define TOLVARET_ENGINE_NORMALISE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvaret::internal {

// Normalises the `size` bytes at `bytes` in place, without the final space, and
// returns the normalised length. `inRejectedRun` says whether the bytes before
// them ended in a run of characters that normalisation rejects; it is updated for
// the bytes after them, so that a text can be normalised a piece at a time.
std::size_t NormalisePiece(char* bytes, std::size_t size, bool& inRejectedRun);

// The whole normalised text of `source`, its final space included.
std::string NormaliseText(std::string_view source);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_NORMALISE_H_
