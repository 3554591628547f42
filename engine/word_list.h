// The word list: the lines of one word list file in file order, each held unchanged,
// and the loader that reads such a file.
#ifndef TOLVARET_ENGINE_WORD_LIST_H_
#define TOLVARET_ENGINE_WORD_LIST_H_

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/word_index.h"

namespace tolvaret {

// Columns of a word list line: the key is characters 1 to 20, the value 21 to 40,
// each trimmed; anything from column 41 on is ignored.
inline constexpr int kKeyColumnWidth = 20;
inline constexpr int kValueColumnWidth = 20;

// Thrown when a word list (or other input) file cannot be opened or read, a folder
// included. Its message is exactly "Cannot open file NAME", NAME as the caller gave
// it, as the window shows it; the system's reason comes apart, for the terminal.
class FileOpenError : public std::runtime_error {
 public:
  explicit FileOpenError(const std::string& fileName, std::error_code reason = {});

  // The file's name as the caller gave it.
  const std::string& FileName() const { return fileName_; }

  // Why the system refused the file; empty when it gave no reason.
  std::error_code Reason() const { return reason_; }

 private:
  std::string fileName_;
  std::error_code reason_;
};

// An ordered, read-only sequence of word list lines, indexed by key once when it
// is made so that a look-up need not visit every line.
class WordList {
 public:
  WordList() = default;

  // The list of `lines`, indexed. Throws std::length_error for a list too large
  // to index (keys and values beyond 4 GiB).
  explicit WordList(std::vector<std::string> lines);

  // The number of lines.
  std::size_t Count() const { return lines_.size(); }

  // The line at a 0-based index, exactly as loaded.
  const std::string& operator[](std::size_t index) const { return lines_[index]; }

  // All lines, in load order.
  const std::vector<std::string>& Lines() const { return lines_; }

  // The lines by key, for the look-up.
  const WordIndex& Index() const { return index_; }

 private:
  std::vector<std::string> lines_;
  WordIndex index_;
};

// The key of a line: its characters 1 to 20, trimmed.
std::string KeyOf(std::string_view line);

// The value of a line: its characters 21 to 40, trimmed.
std::string ValueOf(std::string_view line);

// KeyOf and ValueOf without a copy: views into `line`, for the index.
std::string_view KeyColumn(std::string_view line);
std::string_view ValueColumn(std::string_view line);

// Splits file contents into lines: CR LF, a lone CR and a lone LF each end a line
// (LF CR is two line ends); the first NUL ends the text; a line end at the very end
// adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// The whole contents of a file, read in binary. Throws FileOpenError.
std::string ReadFileBytes(const std::string& fileName);

// Replaces `list` with the lines of the named file. On failure it throws
// FileOpenError and leaves `list` as it was.
void LoadWordList(const std::string& fileName, WordList& list);

}  // namespace tolvaret

#endif  // TOLVARET_ENGINE_WORD_LIST_H_
