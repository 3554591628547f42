// Reading the source text and writing results on the terminal side, with every
// failure reported instead of lost.
#ifndef TOLVARET_CLI_TERMINAL_IO_H_
#define TOLVARET_CLI_TERMINAL_IO_H_

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <optional>
#include <string_view>

#include "tolvaret/file_reading.h"
#include "tolvaret/translation_stream.h"

namespace tolvaret::cli {

// Thrown when standard output is a pipe whose reader has gone: the program then
// ends quietly, as text tools do, with its failure status.
class BrokenPipe : public std::runtime_error {
 public:
  BrokenPipe();
};

// The input name that stands for standard input.
inline constexpr std::string_view kStandardInput = "-";

// The program's name, which starts every message.
inline constexpr std::string_view kProgramName = "tolvaret-cli";

// The source text as it arrives, from a named file of `kinds` or from standard
// input for "-", read a block at a time so that no more than a block is held.
class InputStream {
 public:
  // Opens the named file. Throws FileOpenError.
  InputStream(const std::string& name, FileKinds kinds);

  // Large enough that the system calls cost nothing beside the translation, small
  // enough that a block and its output stay in a core's own cache on the way
  // through.
  static constexpr std::size_t kBlockSize = std::size_t{64} << 10;

  // The next bytes, at most a block, as soon as some are there: a pipe is not
  // waited on until the block is full. Empty at the end of the input. Throws
  // FileOpenError for a named file, std::runtime_error for standard input, when
  // the input cannot be read.
  std::string_view Read();

  // Read into the caller's `size` bytes at `into`: how many it put there.
  std::size_t ReadInto(char* into, std::size_t size);

  // The size of a named regular file; 0 for standard input and anything else.
  std::size_t RegularSize() const { return file_ ? file_->RegularSize() : 0; }

 private:
  std::optional<InputFile> file_;  // none for standard input
  std::string block_;
};

// Feeds all of `input` to `stream` and finishes it, calling `read`, when given,
// with each block as it is read, and `afterBlock`, when given, after the stream
// has taken it. Throws as InputStream does.
void FeedAll(InputStream& input, TranslationStream& stream, const std::function<void()>& afterBlock = {},
             const std::function<void(std::string_view block)>& read = {});

// The processors this program may run on.
unsigned ProcessorCount();

// Writes `bytes` to standard output's buffer, to go out at the next flush. Throws
// as WriteOutput does when a write fails.
void BufferOutput(std::string_view bytes);

// Writes all of `bytes` to the descriptor `fd`, again after an interruption;
// returns 0, or the errno of the write that failed (EIO for one that wrote nothing).
int WriteAllTo(int fd, std::string_view bytes);

// Writes `bytes` to standard output and flushes it. Throws BrokenPipe when the
// reader has gone, and std::runtime_error when the write fails otherwise (a full
// disk, a closed descriptor).
void WriteOutput(std::string_view bytes);

// Flushes what was written to standard output. Throws as WriteOutput does when
// that or any earlier write failed.
void FlushOutput();

// Writes "tolvaret-cli: MESSAGE" to standard error, with a full stop added as the
// window adds one.
void ReportError(std::string_view message);

// ReportError with the error's message; a FileOpenError names its file, escaped,
// and the system's reason.
void ReportError(const std::exception& error);

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_TERMINAL_IO_H_
