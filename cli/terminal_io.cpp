#include "cli/terminal_io.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frontend/messages.h"
#include "frontend/shown_text.h"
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

bool IsStandardInput(const std::string& name) { return name == kStandardInput; }

}  // namespace

BrokenPipe::BrokenPipe() : std::runtime_error(std::string(kCannotWrite) + ": " + std::strerror(EPIPE)) {}

InputStream::InputStream(const std::string& name, FileKinds kinds) {
  if (!IsStandardInput(name)) {
    file_.emplace(name, kinds);
    return;
  }
  // A pipe of a mebibyte takes a fast writer's text in a few large reads rather
  // than many small ones; a pipe that cannot grow is read as it is.
#ifdef F_SETPIPE_SZ
  struct stat status {};
  if (fstat(STDIN_FILENO, &status) == 0 && S_ISFIFO(status.st_mode)) fcntl(STDIN_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
}

std::string_view InputStream::Read() {
  block_.resize(kBlockSize);
  return std::string_view(block_).substr(0, ReadInto(block_.data(), block_.size()));
}

std::size_t InputStream::ReadInto(char* into, std::size_t size) {
  if (file_) return file_->Read(into, size);
  ssize_t got;
  do {
    got = read(STDIN_FILENO, into, size);
  } while (got < 0 && errno == EINTR);
  if (got >= 0) return static_cast<std::size_t>(got);
  throw SystemError("Cannot read standard input");
}

void FeedAll(InputStream& input, TranslationStream& stream, const std::function<void()>& afterBlock,
             const std::function<void(std::string_view block)>& read) {
  // Read straight into the stream's room, which spares a copy of every byte.
  for (;;) {
    char* const room = stream.Room(InputStream::kBlockSize);
    const std::size_t got = input.ReadInto(room, InputStream::kBlockSize);
    if (got == 0) break;
    if (read) read(std::string_view(room, got));
    stream.Commit(got);
    if (afterBlock) afterBlock();
  }
  stream.Finish();
}

unsigned ProcessorCount() {
  cpu_set_t processors;
  if (sched_getaffinity(0, sizeof processors, &processors) != 0) return 1;
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&processors)));
}

void BufferOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) ThrowWriteError();
}

int WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
    } else if (put == 0) {
      return EIO;  // no progress, and no reason given for it
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

void WriteOutput(std::string_view bytes) {
  // Straight to the descriptor, after what is buffered: through the stream's
  // buffer, a large piece would be copied in part and take two system calls.
  FlushOutput();
  if (const int error = WriteAllTo(STDOUT_FILENO, bytes)) {
    errno = error;
    ThrowWriteError();
  }
}

void FlushOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) ThrowWriteError();
}

void ReportError(std::string_view message) {
  const std::string line = std::string(kProgramName) + ": " + WithFullStop(message) + "\n";
  std::fputs(line.c_str(), stderr);
}

void ReportError(const std::exception& error) {
  const auto* unopened = dynamic_cast<const FileOpenError*>(&error);
  ReportError(unopened == nullptr ? std::string(error.what()) : FileOpenErrorMessage(*unopened));
}

}  // namespace tolvaret::cli
