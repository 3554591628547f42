#include "cli/terminal_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "cli/shown_text.h"
#include "engine/error_display.h"
#include "engine/word_list.h"

namespace tolvaret::cli {
namespace {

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

[[noreturn]] void ThrowWriteError() {
  if (errno == EPIPE) throw BrokenPipe();
  throw SystemError(kCannotWrite);
}

}  // namespace

BrokenPipe::BrokenPipe() : std::runtime_error(std::string(kCannotWrite) + ": " + std::strerror(EPIPE)) {}

std::string ReadInput(const std::string& name) {
  return name == kStandardInput ? ReadStandardInput() : ReadFileBytes(name);
}

void WriteOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) ThrowWriteError();
  FlushOutput();
}

void ReportError(std::string_view message) {
  const std::string line = std::string(kProgramName) + ": " + WithFullStop(message) + "\n";
  std::fputs(line.c_str(), stderr);
}

void ReportError(const std::exception& error) {
  const auto* unopened = dynamic_cast<const FileOpenError*>(&error);
  if (unopened == nullptr) return ReportError(std::string_view(error.what()));
  std::string message = "Cannot open file " + ShownName(unopened->FileName());
  if (unopened->Reason()) message += ": " + unopened->Reason().message();
  ReportError(message);
}

void FlushOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) ThrowWriteError();
}

}  // namespace tolvaret::cli
