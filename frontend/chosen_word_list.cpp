/*
 * Decides whether a word list file can serve at all, and words the reason when it cannot. The
 * tests run from the coarsest fault to the finest: binary content, then one usable line, which
 * ends the search with nothing to report, then no written line, tabs, and last the first written
 * line's key. UsableKeys splits the file and tests its lines in the same way, but does not look
 * for binary content first.
 */
#include "frontend/chosen_word_list.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/line_columns.h"
#include "engine/line_splitter.h"
#include "frontend/shown_text.h"
#include "frontend/word_list_entry.h"

namespace tolvaret {
namespace {

// The lines of a word list file, as it is loaded.
std::vector<std::string> LinesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  internal::LineSplitter splitter([&](std::string_view line, internal::LineEnd) { lines.emplace_back(line); });
  splitter.Add(bytes);
  splitter.Finish();
  return lines;
}

bool IsUsable(std::string_view line) {
  const std::string_view key = internal::KeyColumn(line);
  return !key.empty() && !UnmatchableKeyReason(key);
}

bool IsBlank(std::string_view line) { return internal::TrimmedView(line).empty(); }

// True for bytes that text does not hold: a NUL first, or control characters
// other than tabs and line ends, NULs too, in more than one of ten of the file's
// first bytes (as in UTF-16, or a picture).
bool LooksBinary(std::string_view bytes) {
  if (bytes.starts_with('\0')) return true;
  const std::string_view start = bytes.substr(0, 4096);
  const auto controls = std::count_if(start.begin(), start.end(), [](char c) {
    // Unsigned, because where char is signed the accented letters above 0x7F would be negative and
    // count as controls.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < ' ' && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
  });
  // Multiplied out to avoid rounding: of 4096 bytes, 409 controls still pass as text and 410 do
  // not. An empty file gives 0 > 0, so it goes on to be reported as empty.
  return static_cast<std::size_t>(controls) * 10 > start.size();
}

}  // namespace

std::optional<std::string> UnusableWordListReason(std::string_view bytes) {
  if (LooksBinary(bytes)) return "it is not text: it holds NUL bytes or other control characters";
  const std::vector<std::string> lines = LinesOf(bytes);
  if (std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return IsUsable(line); })) {
    return std::nullopt;
  }
  // Views into `lines`, which must stay unchanged while they are in use.
  std::vector<std::string_view> written;
  for (const std::string& line : lines) {
    if (!IsBlank(line)) written.push_back(line);
  }
  if (written.empty()) return "it is empty";
  const auto tabbed = std::count_if(written.begin(), written.end(),
                                    [](std::string_view line) { return line.find('\t') != std::string_view::npos; });
  // More than half of the written lines: 3 of 4 is tab-separated, 2 of 4 is not.
  if (static_cast<std::size_t>(tabbed) * 2 > written.size()) {
    return "it is tab-separated, but a word list puts each word in columns 1 to 20 and its rendering from "
           "column 21 on, padded with spaces (tolvaret-cli make-word-list writes one from such a file)";
  }
  const std::string_view key = internal::KeyColumn(written.front());
  // No line was usable, so a key that is not blank has a reason here and the empty fallback is not
  // reached.
  const std::string why = key.empty() ? "its key column is blank" : "its key " + Shown(key) + " " +
                                                                       UnmatchableKeyReason(key).value_or("");
  return "no line has a key that a word can equal; the first, " + Shown(written.front()) + ", has none: " + why;
}

std::string UsableKeys(std::string_view bytes) {
  std::string keys;
  for (const std::string& line : LinesOf(bytes)) {
    if (IsUsable(line)) keys.append(internal::KeyColumn(line)).append(" ");
  }
  return keys;
}

}  // namespace tolvaret
