#include "engine/word_index.h"

#include <limits>
#include <stdexcept>

#include "engine/affix_rules.h"
#include "engine/word_list.h"

namespace tolvaret {

WordIndex::WordIndex(const std::vector<std::string>& lines) {
  store_.reserve(lines.size() * (2 + (kKeyColumnWidth + kValueColumnWidth) / 2));
  std::vector<std::uint32_t> places;
  std::vector<std::uint32_t> longKeyPlaces;
  places.reserve(lines.size());
  for (const std::string& line : lines) {
    const std::string_view key = KeyColumn(line);
    // Places are 32 bits wide; a list beyond them is refused rather than misread.
    if (store_.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("Unable to insert a line");
    }
    const auto place = static_cast<std::uint32_t>(store_.size());
    line_store::Append(store_, key, ValueColumn(line));
    places.push_back(place);
    if (key.size() >= kMinimumLapineKey) longKeyPlaces.push_back(place);
  }
  byKey_ = LineMap(0, store_, places);
  byShortenedKey_ = LineMap(1, store_, longKeyPlaces);
}

}  // namespace tolvaret
