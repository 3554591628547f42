#include "cli/terminal_io.h"

#include <fcntl.h>
#include <unistd.h>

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

// Large enough that the system calls cost nothing beside the translation, small
// enough to stay in the processor's caches on the way through.
constexpr std::size_t kBlockSize = std::size_t{256} << 10;

bool IsStandardInput(const std::string& name) { return name == kStandardInput; }

}  // namespace

InputStream::InputStream(const std::string& name)
    : name_(name), descriptor_(IsStandardInput(name) ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (descriptor_ < 0) throw FileOpenError(name);
}

InputStream::~InputStream() {
  if (!IsStandardInput(name_)) close(descriptor_);
}

std::string_view InputStream::Read() {
  block_.resize(kBlockSize);
  ssize_t got;
  do {
    got = read(descriptor_, block_.data(), block_.size());
  } while (got < 0 && errno == EINTR);
  if (got >= 0) return std::string_view(block_).substr(0, static_cast<std::size_t>(got));
  // A folder opens and fails at the first read.
  if (!IsStandardInput(name_)) throw FileOpenError(name_);
  throw SystemError("Cannot read standard input");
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
