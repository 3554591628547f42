/*
 * Cuts word list text into lines, and lines into trimmed key and value columns. Loading reads the
 * whole file, splits it, and builds a new list, whose constructor indexes the lines.
 */
#include "tolvaret/word_list.h"

#include "engine/word_index.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/text.h"

namespace tolvaret {

WordList::WordList() : WordList(std::vector<std::string>()) {}

// The index reads lines_, not the parameter, which has been moved from by then; lines_ must
// therefore be declared before index_.
WordList::WordList(std::vector<std::string> lines)
    : lines_(std::move(lines)), index_(std::make_shared<const internal::WordIndex>(lines_)) {}

std::string KeyOf(std::string_view line) { return Trim(Copy(line, 1, kKeyColumnWidth)); }

std::string ValueOf(std::string_view line) {
  return Trim(Copy(line, kKeyColumnWidth + 1, kValueColumnWidth));
}

std::string_view KeyColumn(std::string_view line) {
  return TrimmedView(line.substr(0, kKeyColumnWidth));
}

std::string_view ValueColumn(std::string_view line) {
  // substr throws when its start is past the end, so a short line is answered here with an empty
  // value.
  if (line.size() <= kKeyColumnWidth) return {};
  return TrimmedView(line.substr(kKeyColumnWidth, kValueColumnWidth));
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    // CR LF counts as one end: "a\r\n\nb" gives "a", "" and "b".
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

void LoadWordList(const std::string& fileName, WordList& list) {
  list = WordList(SplitLines(ReadFileBytes(fileName)));
}

}  // namespace tolvaret
