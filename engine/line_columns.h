// The columns of a word list line: the key is characters 1 to 20, the value 21 to
// 40, each trimmed; anything from column 41 on is ignored.
#ifndef TOLVARET_ENGINE_LINE_COLUMNS_H_
#define TOLVARET_ENGINE_LINE_COLUMNS_H_

#include <string_view>

#include "engine/text.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

// The key of `line`, a view into it.
inline std::string_view KeyColumn(std::string_view line) { return TrimmedView(line.substr(0, kKeyColumnWidth)); }

// The value of `line`, a view into it.
inline std::string_view ValueColumn(std::string_view line) {
  if (line.size() <= kKeyColumnWidth) return {};
  return TrimmedView(line.substr(kKeyColumnWidth, kValueColumnWidth));
}

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_LINE_COLUMNS_H_
