#include "cli/terminal_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "tolvaret/file_reading.h"

namespace tolvaret::cli {
namespace {

// The input name that stands for standard input.
constexpr const char* kStandardInput = "-";

constexpr const char* kCannotWrite = "Cannot write to standard output";

// The failure of `what` with the system's reason, read from errno.
std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

std::string ReadStandardInput() {
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, got);
  if (std::ferror(stdin)) throw SystemError("Cannot read standard input");
  return bytes;
}

}  // namespace

std::string ReadInput(const std::string& name) {
  return name == kStandardInput ? ReadStandardInput() : ReadFileBytes(name);
}

void WriteOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    throw SystemError(kCannotWrite);
  }
  FlushOutput();
}

void FlushOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw SystemError(kCannotWrite);
}

}  // namespace tolvaret::cli
