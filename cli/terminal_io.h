// Reading the source text and writing results on the terminal side, with every
// failure reported instead of lost.
#ifndef TOLVARET_CLI_TERMINAL_IO_H_
#define TOLVARET_CLI_TERMINAL_IO_H_

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvaret::cli {

// Thrown when standard output is a pipe whose reader has gone: the program then
// ends quietly, as text tools do, with its failure status.
class BrokenPipe : public std::runtime_error {
 public:
  BrokenPipe();
};

// The input name that stands for standard input.
inline constexpr std::string_view kStandardInput = "-";

// The whole named file, or all of standard input for "-". Throws FileOpenError for
// a file, and std::runtime_error when standard input cannot be read.
std::string ReadInput(const std::string& name);

// Hands the named file, or standard input for "-", to `take` a piece at a time,
// until its end or until `take` returns false. Throws FileOpenError for a file,
// and std::runtime_error when standard input cannot be read.
void ReadInputInPieces(const std::string& name, const std::function<bool(std::string_view)>& take);

// Writes `bytes` to standard output's buffer, to go out at the next flush. Throws
// as WriteOutput does when a write fails.
void BufferOutput(std::string_view bytes);

// Writes `bytes` to standard output and flushes it. Throws BrokenPipe when the
// reader has gone, and std::runtime_error when the write fails otherwise (a full
// disk, a closed descriptor).
void WriteOutput(std::string_view bytes);

// The program's name, which starts every message.
inline constexpr std::string_view kProgramName = "tolvaret-cli";

// Writes "tolvaret-cli: MESSAGE" to standard error, with a full stop added as the
// window adds one.
void ReportError(std::string_view message);

// ReportError with the error's message; a FileOpenError names its file, escaped,
// and the system's reason.
void ReportError(const std::exception& error);

// Flushes what was written to standard output. Throws as WriteOutput does when
// that or any earlier write failed.
void FlushOutput();

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_TERMINAL_IO_H_
