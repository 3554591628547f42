// The rendering that the line deciding a word gives it, before the pass
// upper-cases it: the line's value, or what the rule that took the word makes of it.
#ifndef TOLVARET_ENGINE_RENDERING_H_
#define TOLVARET_ENGINE_RENDERING_H_

#include <string>

#include "engine/deciding_line.h"
#include "engine/word_index.h"

namespace tolvaret::internal {

// Appends to `out` the rendering that `decision` (from Decide on `index`) gives.
void AppendRendering(const Decision& decision, const WordList::Index& index, std::string& out);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_RENDERING_H_
