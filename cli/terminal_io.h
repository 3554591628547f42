// Reading the source text and writing results on the terminal side, with every
// failure reported instead of lost.
#ifndef TOLVARET_CLI_TERMINAL_IO_H_
#define TOLVARET_CLI_TERMINAL_IO_H_

#include <string>
#include <string_view>

namespace tolvaret::cli {

// The source text as it arrives, from a named file (a pipe or FIFO too) or from
// standard input for "-", read a block at a time so that no more than a block is held.
class InputStream {
 public:
  // Opens the named file. Throws FileOpenError.
  explicit InputStream(const std::string& name);
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // The next bytes, at most a block, as soon as some are there: a pipe is not
  // waited on until the block is full. Empty at the end of the input. Throws
  // FileOpenError for a named file, std::runtime_error for standard input, when
  // the input cannot be read.
  std::string_view Read();

 private:
  std::string name_;
  int descriptor_;
  std::string block_;
};

// Writes `bytes` to standard output and flushes it. Throws std::runtime_error when
// the write fails (a closed pipe, a full disk).
void WriteOutput(std::string_view bytes);

// Flushes what was written to standard output. Throws std::runtime_error when
// that or any earlier write failed.
void FlushOutput();

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_TERMINAL_IO_H_
