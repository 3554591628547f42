// Cuts the contents of a word list file into lines as they come, a piece at a
// time: CR LF, a lone CR and a lone LF each end a line (LF CR is two line ends);
// the first NUL ends the text; a line end at the very end adds no empty line, and
// a last line without one counts.
#ifndef TOLVARET_ENGINE_LINE_SPLITTER_H_
#define TOLVARET_ENGINE_LINE_SPLITTER_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tolvaret::internal {

// What ends a line of a word list file.
enum class LineEnd { kNone, kCrLf, kCr, kLf };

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

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_LINE_SPLITTER_H_
