// The word list lines by key: for a text, the last line whose key is that text,
// and the last line whose key (of at least 3 characters) less its last character
// is that text. Later lines override earlier ones, as in the full ordered scan.
#ifndef TOLVARET_ENGINE_WORD_INDEX_H_
#define TOLVARET_ENGINE_WORD_INDEX_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_map.h"

namespace tolvaret {

class WordIndex {
 public:
  // Keys this short have no entry by their shortened form: no Lapine affix rule
  // applies to them.
  static constexpr std::size_t kMinimumShortenedKey = 3;

  WordIndex() = default;

  // Indexes `lines` (word list lines in load order).
  explicit WordIndex(const std::vector<std::string>& lines);

  // The last line whose key is `key`.
  std::optional<std::uint32_t> LastWithKey(std::string_view key) const { return byKey_.Find(key); }

  // The last line, among those with a key of at least kMinimumShortenedKey
  // characters, whose key less its last character is `stem`.
  std::optional<std::uint32_t> LastWithShortenedKey(std::string_view stem) const {
    return byShortenedKey_.Find(stem);
  }

 private:
  LineMap byKey_;
  LineMap byShortenedKey_;
};

}  // namespace tolvaret

#endif  // TOLVARET_ENGINE_WORD_INDEX_H_
