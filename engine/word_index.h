// The word list lines by key: for a text, the last line whose key is that text,
// and the last line whose key less its last character is that text (for the keys
// long enough for the affix rules that drop it), and the values of the lines.
// Later lines override earlier ones, as in the full ordered scan.
#ifndef TOLVARET_ENGINE_WORD_INDEX_H_
#define TOLVARET_ENGINE_WORD_INDEX_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_map.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

class WordIndex {
 public:
  // The two ways of finding a line.
  enum class By { kKey, kShortenedKey };

  // Indexes `lines` (word list lines in load order). Throws std::length_error
  // ("Unable to insert a line") when their keys and values exceed 4 GiB.
  explicit WordIndex(const std::vector<std::string>& lines);

  // The place of the last line whose key (by kKey), or whose key less its last
  // character (by kShortenedKey), is `text`. Later lines have larger places.
  std::optional<std::uint32_t> Find(By by, std::string_view text) const {
    if (text.size() > kKeyColumnWidth) return std::nullopt;
    return MapOf(by).Find(store_, text, LineMap::Hash(text));
  }

  // The value of the line at `place`.
  std::string_view ValueAt(std::uint32_t place) const { return line_store::ValueAt(store_, place); }

 private:
  const LineMap& MapOf(By by) const { return by == By::kKey ? byKey_ : byShortenedKey_; }

  std::string store_;  // every line's key and value, line after line
  LineMap byKey_;
  LineMap byShortenedKey_;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_WORD_INDEX_H_
