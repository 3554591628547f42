// Reading the source text and writing results on the terminal side, with every
// failure reported instead of lost.
#ifndef TOLVARET_CLI_TERMINAL_IO_H_
#define TOLVARET_CLI_TERMINAL_IO_H_

#include <string>
#include <string_view>

namespace tolvaret::cli {

// The whole named file, or all of standard input for "-". Throws FileOpenError for
// a file, and std::runtime_error when standard input cannot be read.
std::string ReadInput(const std::string& name);

// Writes `bytes` to standard output and flushes it. Throws std::runtime_error when
// the write fails (a closed pipe, a full disk).
void WriteOutput(std::string_view bytes);

// Flushes what was written to standard output. Throws std::runtime_error when
// that or any earlier write failed.
void FlushOutput();

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_TERMINAL_IO_H_
