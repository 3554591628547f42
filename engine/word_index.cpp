#include "engine/word_index.h"

#include "engine/word_list.h"

namespace tolvaret {

WordIndex::WordIndex(const std::vector<std::string>& lines)
    : byKey_(0, lines.size()), byShortenedKey_(1, lines.size()) {
  store_.reserve(lines.size() * (2 + (kKeyColumnWidth + kValueColumnWidth) / 2));
  for (const std::string& line : lines) {
    const std::string_view key = KeyColumn(line);
    const auto place = static_cast<std::uint32_t>(store_.size());
    line_store::Append(store_, key, ValueColumn(line));
    byKey_.Assign(store_, place);
    if (key.size() >= kMinimumShortenedKey) byShortenedKey_.Assign(store_, place);
  }
}

}  // namespace tolvaret
