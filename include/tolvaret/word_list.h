// The word list: the lines of one word list file in file order, each held unchanged,
// the columns of a line, and the loader that reads such a file.
#ifndef TOLVARET_WORD_LIST_H_
#define TOLVARET_WORD_LIST_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaret {

namespace internal {
class WordIndex;  // the engine's index of the lines by key
}  // namespace internal

// Columns of a word list line: the key is characters 1 to 20, the value 21 to 40,
// each trimmed; anything from column 41 on is ignored.
inline constexpr std::size_t kKeyColumnWidth = 20;
inline constexpr std::size_t kValueColumnWidth = 20;

// An ordered, read-only sequence of word list lines, indexed by key once when it
// is made so that a look-up need not visit every line.
class WordList {
 public:
  // An empty list.
  WordList();

  // The list of `lines`, indexed. Throws std::length_error ("Unable to insert a
  // line") for a list too large to index (keys and values beyond 4 GiB).
  explicit WordList(std::vector<std::string> lines);

  // The number of lines.
  std::size_t Count() const { return lines_.size(); }

  // The line at a 0-based index, exactly as loaded.
  const std::string& operator[](std::size_t index) const { return lines_[index]; }

  // All lines, in load order.
  const std::vector<std::string>& Lines() const { return lines_; }

  // The lines by key, for the engine's look-up.
  const internal::WordIndex& Index() const { return *index_; }

 private:
  std::vector<std::string> lines_;
  std::shared_ptr<const internal::WordIndex> index_;  // never null; shared by copies
};

// The key of a line: its characters 1 to 20, trimmed.
std::string KeyOf(std::string_view line);

// The value of a line: its characters 21 to 40, trimmed.
std::string ValueOf(std::string_view line);

// KeyOf and ValueOf without a copy: views into `line`.
std::string_view KeyColumn(std::string_view line);
std::string_view ValueColumn(std::string_view line);

// What ends a line of a word list file.
enum class LineEnd { kNone, kCrLf, kCr, kLf };

// Cuts file contents into lines as they come, a piece at a time: CR LF, a lone CR
// and a lone LF each end a line (LF CR is two line ends); the first NUL ends the
// text; a line end at the very end adds no empty line, and a last line without one
// counts.
class LineSplitter {
 public:
  // Takes each line, without its end, as it is cut; the view lasts for the call.
  using LineTaker = std::function<void(std::string_view line, LineEnd end)>;

  explicit LineSplitter(LineTaker take) : take_(std::move(take)) {}

  // The next piece of the contents. Returns false once a NUL has ended the text;
  // nothing after it is read.
  bool Add(std::string_view piece);

  // The end of the contents.
  void Finish();

  // The 1-based line that the first NUL stands in (the line after the last when
  // it starts one); 0 while no NUL has been met.
  std::size_t NulLine() const { return nulLine_; }

 private:
  void EndLine(std::string_view line, LineEnd end);

  LineTaker take_;
  std::string partial_;     // the start of a line that the next piece goes on with
  bool crWaiting_ = false;  // a CR ended the last piece: is an LF next?
  bool ended_ = false;
  std::size_t lines_ = 0;
  std::size_t nulLine_ = 0;
};

// Splits whole file contents into lines by the rules of LineSplitter.
std::vector<std::string> SplitLines(std::string_view bytes);

// Replaces `list` with the lines of the named file. On failure it throws
// FileOpenError (see tolvaret/file_reading.h) and leaves `list` as it was.
void LoadWordList(const std::string& fileName, WordList& list);

}  // namespace tolvaret

#endif  // TOLVARET_WORD_LIST_H_
