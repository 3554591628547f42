#include "cli/terminal_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "cli/shown_text.h"
#include "tolvaret/error_display.h"
#include "tolvaret/file_reading.h"

namespace tolvaret::cli {
namespace {

constexpr const char* kCannotWrite = "Cannot write to standard output";

// The failure of `what` with the system's reason, read from errno.
std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

[[noreturn]] void ThrowWriteError() {
  if (errno == EPIPE) throw BrokenPipe();
  throw SystemError(kCannotWrite);
}

}  // namespace

BrokenPipe::BrokenPipe() : std::runtime_error(std::string(kCannotWrite) + ": " + std::strerror(EPIPE)) {}

void ReadInputInPieces(const std::string& name, const std::function<bool(std::string_view)>& take) {
  const bool standardInput = name == kStandardInput;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(standardInput ? nullptr : std::fopen(name.c_str(), "rb"),
                                                               &std::fclose);
  if (!standardInput && !opened) throw FileOpenError(name, {errno, std::generic_category()});
  std::FILE* const file = standardInput ? stdin : opened.get();
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (!take(std::string_view(buffer, got))) return;
  }
  if (!std::ferror(file)) return;
  if (standardInput) throw SystemError("Cannot read standard input");
  throw FileOpenError(name, {errno, std::generic_category()});
}

std::string ReadInput(const std::string& name) {
  if (name != kStandardInput) return ReadFileBytes(name);
  std::string bytes;
  ReadInputInPieces(name, [&](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  return bytes;
}

void BufferOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) ThrowWriteError();
}

void WriteOutput(std::string_view bytes) {
  BufferOutput(bytes);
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
