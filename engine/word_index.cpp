#include "engine/word_index.h"

#include "engine/word_list.h"

namespace tolvaret {

WordIndex::WordIndex(const std::vector<std::string>& lines)
    : byKey_(lines.size()), byShortenedKey_(lines.size()) {
  for (std::uint32_t line = 0; line < lines.size(); ++line) {
    const std::string_view key = KeyColumn(lines[line]);
    byKey_.Assign(key, line);
    if (key.size() >= kMinimumShortenedKey) byShortenedKey_.Assign(key.substr(0, key.size() - 1), line);
  }
}

}  // namespace tolvaret
